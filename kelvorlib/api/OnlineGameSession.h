#pragma once

#include "engine/records/GamePlayerRecords.h"
#include "kelvorlib/api/EventQueue.h"
#include "kelvorlib/api/GameSession.h"
#include "protocol/SeatViewMessage.h"

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kelvorlib::api {

// The library's current game when it is an online one. The server runs the game; this holds what
// the local seat receives: a mirror of the seat's view (a GameSession resumed from it, which every
// state query reads as it reads a local game), the events still to hand out and the seat's option
// list. It keeps the local game's protocol for the front end: a selection is only recorded and goes
// to the server at the next UpdateGame or ForceUpdateStateMachineInput, a list goes out once per
// view, the load completes before the first batch of play, a finished game repeats its result.
// Every move is final on the server, so there is no temporary move buffer to commit or undo.
class OnlineGameSession
{
public:
    using Clock = std::chrono::steady_clock;

    // How the session reaches the server; owned by the online client's glue.
    struct Transport
    {
        // Sends the seat's choice; false when it cannot go out (no connection).
        std::function<bool(uint32_t gameId, int32_t position, uint32_t data)> m_SendMove;
        // Pumps the connection until done() holds or a short deadline passes.
        std::function<void(const std::function<bool()>& done)> m_Await;
    };

    OnlineGameSession(const rules::RulesDatabase& db, uint32_t gameId, int32_t localUserId, Transport transport);

    // A view from the server: whole (a resume, no events) or an update with the events since the
    // last one. A view of another game or one that does not read back as a sound game is dropped.
    void Receive(const protocol::SeatViewMessage& view, bool whole, Clock::time_point now = Clock::now());
    // The server refused the last move; the next view (asked for by the caller) replaces the list.
    void MoveRefused();

    int32_t Update(std::span<std::byte> buffer, const GameSession::Callbacks& callbacks);
    void ForceUpdate(const GameSession::Callbacks& callbacks);
    void Select(int32_t position, uint32_t data);
    void Resend(const GameSession::Callbacks& callbacks);

    uint32_t GameId() const { return m_GameId; }
    int32_t LocalPlayerId() const { return m_LocalPlayer; }
    int32_t OpponentPlayerId() const;
    int32_t PlayerInstanceId(int32_t playerId) const;
    // The mirror every state query reads; null until the first view has arrived.
    GameSession* Mirror() { return m_Mirror.get(); }
    bool IsAwaitingServer() const { return m_bAwaitingServer; }

    // The player records that differ from a local game's.
    int32_t PlayerInfo(int32_t playerId, engine::records::ByteSpan out) const;
    int32_t PlayerTimer(int32_t playerId, engine::records::ByteSpan out, Clock::time_point now = Clock::now()) const;
    int32_t AIState(int32_t playerId, engine::records::ByteSpan out) const;

private:
    // Rebuilds the mirror from the view; false while there is none to read from.
    bool Mirror(const protocol::SeatViewMessage& view);
    void ApplySelection();
    void Deliver(const GameSession::Callbacks& callbacks, bool force);
    void QueueEvents(std::span<const std::byte> events);
    bool IsFinished() const;
    // The player who gave the game up, -1 when nobody did.
    int32_t ForfeitedPlayer() const;

    const rules::RulesDatabase& m_Db;
    uint32_t m_GameId { 0 };
    int32_t m_LocalPlayer { -1 };
    Transport m_Transport;
    std::unique_ptr<GameSession> m_Mirror;
    EventQueue m_Queue;
    bool m_bLoaded { false };

    std::string m_Prompt;
    std::vector<std::byte> m_Options;
    uint64_t m_ListRevision { 0 };
    uint64_t m_DeliveredRevision { 0 };
    bool m_bHasDelivered { false };
    bool m_bHasSelection { false };
    int32_t m_SelectedPosition { 0 };
    uint32_t m_SelectedData { 0 };
    bool m_bAwaitingServer { false };
    bool m_bOver { false };

    std::vector<engine::records::GamePlayerTimer> m_Timers;
    Clock::time_point m_TimersAt {};

    // Which roll results the last batch showed, carried over to each new mirror.
    bool m_bCoupShown { false };
    bool m_bRealignShown { false };
    bool m_bWarShown { false };
};

}
