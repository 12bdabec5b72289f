/*
 * Sends matchmaking requests and keeps the list of those still standing. The answer to a new
 * request clears the pending flag, goes out as an event and then renews both this list and the
 * game lists. Values that fail the shared settings check are refused before sending, while spread
 * and wait are brought into range instead.
 */
#include "kelvorlib/net/MatchRequests.h"

#include "kelvorlib/net/GameLists.h"
#include "kelvorlib/net/MessageFields.h"
#include "kelvorlib/net/ServerSession.h"

#include "engine/records/ECreateMatchmakingError.h"
#include "protocol/MessageTypes.h"

#include <algorithm>

namespace kelvorlib::net {

namespace msg = protocol::msg;
using engine::records::ECreateMatchmakingError;
using EventType = ServerSession::EventType;

void MatchRequests::OnLogin(bool otherUser)
{
    if (otherUser)
        m_Requests.clear();
    Fetch();
}

void MatchRequests::Fetch()
{
    m_Session.Request(msg::k_MatchList, nlohmann::json::object(), [this](const nlohmann::json& reply) {
        m_Requests = ReplyRecords<engine::records::ShortSaveStruct>(reply, "requests");
        m_Session.Push(EventType::Event_UpdatedMatchmakingList);
    });
}

bool MatchRequests::Request(uint32_t seconds, uint32_t spread, uint32_t wait,
                            const engine::records::GameParameters& parameters)
{
    // Also covers the time between sending and the answer; OnDrop clears the flag if the
    // connection ends first.
    if (m_bPending) {
        m_Session.Push(EventType::Event_MatchmakingReply,
                       static_cast<int32_t>(ECreateMatchmakingError::NETMSG_MATCHMAKING_PENDING));
        return false;
    }
    auto body = GameSettings(seconds, parameters);
    if (!m_Session.IsConnected() || !body) {
        m_Session.Push(EventType::Event_MatchmakingReply,
                       static_cast<int32_t>(ECreateMatchmakingError::NETMSG_MATCHMAKING_FAILED));
        return false;
    }
    (*body)["spread"] = std::min<int64_t>(spread, protocol::k_MaxRatingSpread);
    (*body)["wait"] = std::clamp<int64_t>(wait, protocol::k_MinMatchWaitSeconds, protocol::k_MaxMatchWaitSeconds);
    m_bPending = m_Session.Request(msg::k_RequestMatch, std::move(*body), [this](const nlohmann::json& reply) {
        m_bPending = false;
        m_Session.Push(EventType::Event_MatchmakingReply, ReplyCode(reply));
        Fetch();
        // A match made at once would appear among the games, so both lists are needed to show the
        // outcome.
        m_Games.Fetch();
    });
    return m_bPending;
}

bool MatchRequests::Delete(uint32_t requestId)
{
    // A bad id returns false without sending. The list is fetched again whatever code the deletion
    // gets.
    return IsServerId(requestId)
        && m_Session.Request(msg::k_DeleteMatch, { { "request_id", requestId } },
                             [this](const nlohmann::json&) { Fetch(); });
}

}
