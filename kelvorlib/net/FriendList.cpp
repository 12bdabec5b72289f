/*
 * Holds the friend list and sends the requests that change it. Pages gather in m_Incoming and
 * replace m_Friends only once the last one is in, so readers keep the previous list while a fetch
 * runs. Add, AddById, AddByEmail and Remove share RequestFriend, which passes the server's code on
 * as an event and starts a new fetch when that code reports the change as made.
 */
#include "kelvorlib/net/FriendList.h"

#include "kelvorlib/net/MessageFields.h"
#include "kelvorlib/net/ServerSession.h"

#include "protocol/MessageTypes.h"

#include <algorithm>

namespace kelvorlib::net {

namespace msg = protocol::msg;
using engine::records::EUpdateFriendReply;
using engine::records::FriendInfo;
using EventType = ServerSession::EventType;

namespace {

constexpr int32_t k_MaxFriends = 2048;

}

void FriendList::OnLogin(bool otherUser)
{
    if (otherUser)
        m_Friends.clear();
    Fetch();
}

void FriendList::FetchFrom(int64_t first)
{
    // Only a start from 0 opens a new generation; later pages keep the current one, so they pass
    // the check in the reply and add to the same m_Incoming.
    if (first == 0) {
        ++m_Generation;
        m_Incoming.clear();
    }
    const uint32_t generation = m_Generation;
    m_Session.Request(msg::k_Friends, { { "first", first } }, [this, generation](const nlohmann::json& reply) {
        if (generation != m_Generation)
            return;
        const auto page = ReplyRecords<FriendInfo>(reply, "entries");
        m_Incoming.insert(m_Incoming.end(), page.begin(), page.end());
        // With a total of 250 and pages of 100, next runs 100, 200, 250, and the third page ends
        // the fetch. An empty page ends it too, whatever the total says.
        const auto next = reply["first"].get<int64_t>() + static_cast<int64_t>(page.size());
        if (!page.empty() && next < reply["total"].get<int64_t>()
            && m_Incoming.size() < static_cast<std::size_t>(k_MaxFriends))
            return FetchFrom(next);
        // The last page may run past the limit, so the surplus is cut off.
        if (m_Incoming.size() > static_cast<std::size_t>(k_MaxFriends))
            m_Incoming.resize(k_MaxFriends);
        m_Friends = std::move(m_Incoming);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        m_Incoming.clear();
        m_Session.Push(EventType::Event_UpdatedFriendsList);
    });
}

int32_t FriendList::Add(std::string_view userName)
{
    if (!m_Session.IsConnected())
        return static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED);
    if (userName.empty() || userName.size() > static_cast<std::size_t>(protocol::k_MaxUserNameBytes))
        return static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND);
    // Compares exact bytes against the last complete list; a friend added elsewhere since then is
    // left for the server to judge.
    if (std::any_of(m_Friends.begin(), m_Friends.end(), [&](const FriendInfo& f) { return f.displayName == userName; }))
        return static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_DUPLICATE);
    RequestFriend(msg::k_AddFriend, { { "username", userName } }, EUpdateFriendReply::E_UPDATE_FRIEND_ADDED);
    return 0;
}

bool FriendList::AddById(uint32_t userId)
{
    // A bad id stops before anything is sent. Either failure gives the caller both false and a
    // failure event.
    if (!IsServerId(userId)
        || !RequestFriend(msg::k_AddFriendById, { { "user_id", userId } }, EUpdateFriendReply::E_UPDATE_FRIEND_ADDED)) {
        PushFailed();
        return false;
    }
    return true;
}

void FriendList::AddByEmail(std::string_view email)
{
    if (email.empty() || email.size() > static_cast<std::size_t>(protocol::k_MaxEmailBytes))
        return m_Session.Push(EventType::Event_FriendRequestReply,
                              static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND));
    if (!RequestFriend(msg::k_AddFriendByEmail, { { "email", email } }, EUpdateFriendReply::E_UPDATE_FRIEND_ADDED))
        PushFailed();
}

bool FriendList::Remove(uint32_t userId)
{
    if (!IsServerId(userId)
        || !RequestFriend(msg::k_RemoveFriend, { { "user_id", userId } },
                          EUpdateFriendReply::E_UPDATE_FRIEND_REMOVED)) {
        PushFailed();
        return false;
    }
    return true;
}

bool FriendList::RequestFriend(std::string_view type, nlohmann::json body, EUpdateFriendReply refetchOn)
{
    return m_Session.Request(type, std::move(body), [this, refetchOn](const nlohmann::json& reply) {
        m_Session.Push(EventType::Event_FriendRequestReply, ReplyCode(reply));
        // Other codes leave the list as it is, so they cost no fetch.
        if (ReplyCode(reply) == static_cast<int32_t>(refetchOn))
            Fetch();
    });
}

void FriendList::PushFailed()
{
    m_Session.Push(EventType::Event_FriendRequestReply,
                   static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED));
}

}
