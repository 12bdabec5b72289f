#pragma once

#include "engine/records/GameParameters.h"
#include "engine/records/ShortSaveStruct.h"

#include <cstdint>
#include <vector>

namespace kelvorlib::net {

class GameLists;
class ServerSession;

// The local user's standing requests to be matched with an opponent; one request may be on its
// way at a time. A match the server makes shows up in the game lists.
class MatchRequests
{
public:
    MatchRequests(ServerSession& session, GameLists& games) : m_Session(session), m_Games(games) { }

    const std::vector<engine::records::ShortSaveStruct>& Requests() const { return m_Requests; }
    // The answer comes as Event_MatchmakingReply, also when the request is refused before it goes out.
    bool Request(uint32_t seconds, uint32_t spread, uint32_t wait, const engine::records::GameParameters& parameters);
    bool Delete(uint32_t requestId);

    void Fetch();
    void OnLogin(bool otherUser);
    void OnDrop() { m_bPending = false; }

private:
    ServerSession& m_Session;
    GameLists& m_Games;
    std::vector<engine::records::ShortSaveStruct> m_Requests;
    bool m_bPending { false };
};

}
