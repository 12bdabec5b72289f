/*
 * Wires the session's three callbacks to the parts and passes logins, drops and pushed messages on
 * to them. Everything starts from Update: polling the session runs the reply handlers and these
 * callbacks, and what they push into the session's queue is drained at the end.
 */
#include "kelvorlib/net/OnlineClient.h"

#include "protocol/MessageTypes.h"

namespace kelvorlib::net {

namespace msg = protocol::msg;

OnlineClient::OnlineClient(NetSettings settings) : m_Session(std::move(settings))
{
    m_Session.OnLogin = [this](bool otherUser) { OnLogin(otherUser); };
    m_Session.OnDrop = [this] { OnDrop(); };
    m_Session.OnPush = [this](const nlohmann::json& body) { OnPush(body); };
}

int32_t OnlineClient::Update(std::span<std::byte> buffer, int32_t maxEvents)
{
    // Polling comes before the drain so that events from replies handled now can go out in this
    // same call.
    m_Session.Poll();
    m_Monitor.RefreshOpponentStatus();
    return m_Session.Drain(buffer, maxEvents);
}

// The first lists of a login go out in this order.
void OnlineClient::OnLogin(bool otherUser)
{
    m_Players.OnLogin(otherUser);
    m_Games.OnLogin(otherUser);
    m_Matches.OnLogin(otherUser);
    m_Friends.OnLogin(otherUser);
    m_Notifications.OnLogin();
    m_Chat.OnLogin(otherUser);
}

void OnlineClient::OnDrop()
{
    // The player directory is not told of a drop: its statuses and profiles stay readable until
    // another account logs in.
    m_Games.OnDrop();
    m_Matches.OnDrop();
    m_Monitor.OnDrop();
    m_Friends.OnDrop();
    m_Chat.OnDrop();
}

void OnlineClient::OnPush(const nlohmann::json& body)
{
    // ServerSession has checked the body against the schema before this call; a type without a
    // branch here is ignored.
    const auto& type = body["type"].get_ref<const std::string&>();
    if (type == msg::k_GameUpdate)
        m_Monitor.OnUpdate(body);
    else if (type == msg::k_GameListChanged)
        m_Games.Fetch();
    else if (type == msg::k_GameDeleted)
        m_Games.OnDeleted();
    else if (type == msg::k_MatchListChanged)
        m_Matches.Fetch();
    else if (type == msg::k_FriendsChanged)
        m_Friends.Fetch();
    else if (type == msg::k_ChatNew)
        m_Chat.OnNew(body["channel"].get<uint32_t>(), body["last"].get<uint32_t>());
}

}
