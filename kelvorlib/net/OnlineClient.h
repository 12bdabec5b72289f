#pragma once

#include "kelvorlib/net/ChatChannels.h"
#include "kelvorlib/net/FriendList.h"
#include "kelvorlib/net/GameLists.h"
#include "kelvorlib/net/GameMonitor.h"
#include "kelvorlib/net/MatchRequests.h"
#include "kelvorlib/net/NetSettings.h"
#include "kelvorlib/net/NotificationSettings.h"
#include "kelvorlib/net/PlayerDirectory.h"
#include "kelvorlib/net/ServerSession.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>

namespace kelvorlib::net {

// The library's online client behind the online entry points: the session with the server and
// one part per area of what the server serves, wired to each other here. Every request goes out
// at once and returns; the answers arrive while Update polls the link and become the network
// events and the lists, profiles, chat and settings that the list calls copy out.
class OnlineClient
{
public:
    explicit OnlineClient(NetSettings settings);
    OnlineClient(const OnlineClient&) = delete;
    OnlineClient& operator=(const OnlineClient&) = delete;

    // Polls the link, keeps the heartbeat and hands out at most maxEvents events.
    int32_t Update(std::span<std::byte> buffer, int32_t maxEvents);

    ServerSession& Session() { return m_Session; }
    GameLists& Games() { return m_Games; }
    GameMonitor& Monitor() { return m_Monitor; }
    MatchRequests& Matches() { return m_Matches; }
    FriendList& Friends() { return m_Friends; }
    PlayerDirectory& Players() { return m_Players; }
    ChatChannels& Chat() { return m_Chat; }
    NotificationSettings& Notifications() { return m_Notifications; }

private:
    void OnLogin(bool otherUser);
    void OnDrop();
    void OnPush(const nlohmann::json& body);

    // Declared first: built before the parts that hold on to it, and gone only after them.
    ServerSession m_Session;
    GameLists m_Games { m_Session };
    PlayerDirectory m_Players { m_Session };
    GameMonitor m_Monitor { m_Session, m_Games, m_Players };
    MatchRequests m_Matches { m_Session, m_Games };
    FriendList m_Friends { m_Session };
    ChatChannels m_Chat { m_Session };
    NotificationSettings m_Notifications { m_Session };
};

}
