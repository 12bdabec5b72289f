#pragma once

#include "kelvorlib/net/NetSettings.h"
#include "protocol/SeatViewMessage.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>

namespace kelvorlib::net {

class GameLists;
class PlayerDirectory;
class ServerSession;

// The one game the local seat plays online: the server pushes its updates while it is monitored,
// a resume brings the seat's whole view, and the seat's moves go out from here. Each view also
// brings the game's timers and the opponent's presence, which is asked for now and then besides.
class GameMonitor
{
public:
    // How often the monitored opponent's presence is asked for.
    static constexpr std::chrono::seconds k_StatusRefresh { 15 };

    GameMonitor(ServerSession& session, GameLists& games, PlayerDirectory& players);

    std::function<void(const protocol::SeatViewMessage& view, bool whole)> OnSeatView;
    std::function<void(uint32_t gameId)> OnMoveRefused;

    // Monitoring a game brings its game_update pushes to OnSeatView.
    void Monitor(uint32_t gameId);
    void Clear();
    // Asks for the seat's whole view; it comes to OnSeatView (whole), and its updates follow.
    bool Resume(uint32_t gameId);
    // The seat's choice in the monitored game; a refusal reaches OnMoveRefused, then a fresh view.
    bool SendMove(uint32_t gameId, int32_t position, uint32_t data);

    // A game_update push.
    void OnUpdate(const nlohmann::json& body) { OnView(body, false); }
    // Asks for the monitored opponent's presence when the last ask is old enough.
    void RefreshOpponentStatus();
    // The server forgets what a dropped connection monitored.
    void OnDrop() { m_Monitored = 0; }

private:
    void OnView(const nlohmann::json& body, bool whole);

    ServerSession& m_Session;
    GameLists& m_Games;
    PlayerDirectory& m_Players;
    // The game whose updates come in, and its opponent.
    uint32_t m_Monitored { 0 };
    uint32_t m_MonitoredOpponent { 0 };
    NetSettings::Clock::time_point m_StatusAsked;
};

}
