/*
 * Follows one online game and sends the seat's moves. Pushed updates and resume replies both end
 * in OnView, which hands timers to the game lists and presence to the player directory before the
 * view goes to OnSeatView. The server's acceptance sets m_Monitored, so a refused Monitor or
 * Resume leaves the previous game in place.
 */
#include "kelvorlib/net/GameMonitor.h"

#include "kelvorlib/net/GameLists.h"
#include "kelvorlib/net/MessageFields.h"
#include "kelvorlib/net/PlayerDirectory.h"
#include "kelvorlib/net/ServerSession.h"

#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

namespace kelvorlib::net {

namespace msg = protocol::msg;

GameMonitor::GameMonitor(ServerSession& session, GameLists& games, PlayerDirectory& players)
    : m_Session(session), m_Games(games), m_Players(players), m_StatusAsked(session.Now())
{ }

void GameMonitor::Monitor(uint32_t gameId)
{
    if (!IsServerId(gameId))
        return;
    m_Session.Request(msg::k_MonitorGame, { { "game_id", gameId } }, [this, gameId](const nlohmann::json& reply) {
        if (ReplyCode(reply) == 0)
            m_Monitored = gameId;
    });
}

void GameMonitor::Clear()
{
    // Takes effect without waiting for the server, which also stops the presence requests.
    m_Monitored = 0;
    m_Session.Request(msg::k_ClearMonitor, nlohmann::json::object());
}

bool GameMonitor::Resume(uint32_t gameId)
{
    if (!IsServerId(gameId))
        return false;
    return m_Session.Request(msg::k_ResumeGame, { { "game_id", gameId } }, [this, gameId](const nlohmann::json& reply) {
        if (ReplyCode(reply) != 0)
            return platform::log::Warning("KelvorLib: game {} cannot be resumed (code {})", gameId, ReplyCode(reply));
        // Must precede OnView, which notes the opponent as the monitored one only when the view's
        // game matches m_Monitored.
        m_Monitored = gameId;
        OnView(reply, true);
    });
}

bool GameMonitor::SendMove(uint32_t gameId, int32_t position, uint32_t data)
{
    // Valid positions run from 0 to k_MaxOptions - 1.
    if (!IsServerId(gameId) || position < 0 || position >= protocol::k_MaxOptions)
        return false;
    return m_Session.Request(msg::k_Move, { { "game_id", gameId }, { "position", position }, { "data", data } },
                             [this, gameId](const nlohmann::json& reply) {
                                 if (ReplyCode(reply) == 0)
                                     return;
                                 platform::log::Warning("KelvorLib: move in game {} refused with code {}", gameId,
                                                        ReplyCode(reply));
                                 if (OnMoveRefused)
                                     OnMoveRefused(gameId);
                                 // The whole view replaces whatever the seat showed on the
                                 // strength of the refused move.
                                 Resume(gameId);
                             });
}

void GameMonitor::RefreshOpponentStatus()
{
    const auto now = m_Session.Now();
    if (m_Monitored == 0 || m_MonitoredOpponent == 0 || now - m_StatusAsked < k_StatusRefresh)
        return;
    m_StatusAsked = now;
    m_Players.RequestOnlineStatus(std::span(&m_MonitoredOpponent, 1));
}

void GameMonitor::OnView(const nlohmann::json& body, bool whole)
{
    const protocol::SeatViewMessage view = protocol::SeatViewMessage::FromJson(body);
    const auto gameId = static_cast<uint32_t>(view.m_GameId);
    // With any other number of timers, those already held stay.
    if (view.m_Timers.size() == 2)
        m_Games.SetPlayerTimers(gameId, view.m_Timers);
    if (view.m_Opponent > 0) {
        const auto opponent = static_cast<uint32_t>(view.m_Opponent);
        m_Players.NoteOnlineStatus(opponent, static_cast<engine::records::PlayerOnlineStatus>(view.m_OpponentStatus));
        // A view of another game still updates its opponent's presence, but does not change whose
        // presence is asked for.
        if (gameId == m_Monitored)
            m_MonitoredOpponent = opponent;
    }
    if (OnSeatView)
        OnSeatView(view, whole);
}

}
