/*
 * Mirrors the server's game lists and sends the requests that change them. Fetch is the centre:
 * its reply replaces the active and completed lists and the timers, drops the stored results, asks
 * anew for the next active games and then announces the update. Join, Create, Action and Forfeit
 * each call it when their answer arrives. The pending and fetching flags take the return value of
 * the session's Request, so a request that could not go out leaves them false, and they are reset
 * by the reply or by OnDrop.
 */
#include "kelvorlib/net/GameLists.h"

#include "kelvorlib/net/MessageFields.h"
#include "kelvorlib/net/ServerSession.h"

#include "engine/records/ECreateGameError.h"
#include "engine/records/EJoinGameError.h"
#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

namespace kelvorlib::net {

namespace msg = protocol::msg;
using engine::records::ECreateGameError;
using engine::records::EJoinGameError;
using engine::records::ShortSaveStruct;
using EventType = ServerSession::EventType;

void GameLists::Fetch()
{
    // Three calls during a running fetch set the same flag and lead to a single further fetch,
    // which sees the changes behind all three.
    if (m_bFetching) {
        m_bDirty = true;
        return;
    }
    m_bFetching = m_Session.Request(msg::k_GameLists, nlohmann::json::object(), [this](const nlohmann::json& reply) {
        m_bFetching = false;
        m_Active = ReplyRecords<ShortSaveStruct>(reply, "active");
        m_Completed = ReplyRecords<ShortSaveStruct>(reply, "completed");
        const auto timers = ReplyRecords<engine::records::GamePlayerTimer>(reply, "timers");
        m_Timers.clear();
        // Timers arrive as one flat row, two for each active game in list order: game 0 has 0 and
        // 1, game 1 has 2 and 3. With three games but five timers, game 2 would need index 5 and
        // gets no entry.
        for (std::size_t i = 0; i < m_Active.size() && 2 * i + 1 < timers.size(); ++i)
            m_Timers[static_cast<uint32_t>(m_Active[i].gameID)] = { timers[2 * i], timers[2 * i + 1] };
        // A finished game's result is asked for again at the next read.
        m_Results.clear();
        // Seeds one pair without touching an answer already held, so the loop asks at least once
        // and m_Waiting, which comes with those answers, is renewed by each fetch.
        m_NextActive.try_emplace({ ~0u, ~0u }, 0);
        for (const auto& [kinds, game] : m_NextActive)
            AskNextActive(kinds);
        m_Session.Push(EventType::Event_UpdatedGameList);
        if (m_bDirty) {
            m_bDirty = false;
            Fetch();
        }
    });
}

void GameLists::OnDeleted()
{
    m_Session.Push(EventType::Event_DeletedActiveGame);
    Fetch();
}

void GameLists::OnLogin(bool otherUser)
{
    // The same user keeps the old lists to read until the fetch replaces them.
    if (otherUser) {
        m_Active.clear();
        m_Completed.clear();
        m_Timers.clear();
        m_Available.clear();
        m_Results.clear();
        m_NextActive.clear();
        m_Waiting = 0;
    }
    Fetch();
}

void GameLists::OnDrop()
{
    // Left set, these would outlive the connection: Fetch would only mark itself dirty, and Join
    // and Create would keep answering that a request is pending.
    m_bRefreshingAvailable = false;
    m_bFetching = false;
    m_bDirty = false;
    m_bCreatePending = false;
    m_bJoinPending = false;
}

int32_t GameLists::StartingSeconds(uint32_t gameId) const
{
    for (const auto* list : { &m_Active, &m_Completed })
        for (const ShortSaveStruct& game : *list)
            if (static_cast<uint32_t>(game.gameID) == gameId)
                return static_cast<int32_t>(game.updateTime);
    return 0;
}

std::vector<engine::records::GamePlayerTimer> GameLists::PlayerTimers(uint32_t gameId) const
{
    const auto it = m_Timers.find(gameId);
    return it == m_Timers.end() ? std::vector<engine::records::GamePlayerTimer> {} : it->second;
}

void GameLists::SetPlayerTimers(uint32_t gameId, std::vector<engine::records::GamePlayerTimer> timers)
{
    // Holds until the next list fetch, which rebuilds the whole map.
    m_Timers[gameId] = std::move(timers);
}

bool GameLists::Result(uint32_t gameId, engine::records::NetworkGameResultData& result)
{
    const auto it = m_Results.find(gameId);
    // An entry without a value means the result was asked for and is not here yet, so repeated
    // reads send nothing more. The caller's result is left untouched in that case.
    if (it != m_Results.end()) {
        if (it->second)
            result = *it->second;
        return it->second.has_value();
    }
    if (!IsServerId(gameId))
        return false;
    // The empty entry is stored only when the request went out, so a failed send is tried again at
    // the next read. A refused request keeps its empty entry until a list fetch clears the map.
    if (m_Session.Request(msg::k_GameResult, { { "game_id", gameId } }, [this, gameId](const nlohmann::json& reply) {
            const auto records = ReplyRecords<engine::records::NetworkGameResultData>(reply, "result");
            if (ReplyCode(reply) != 0 || records.empty())
                return;
            m_Results[gameId] = records.front();
            m_Session.Push(EventType::Event_UpdatedGameList);
        }))
        m_Results[gameId] = std::nullopt;
    return false;
}

bool GameLists::HasLocalMoves(uint32_t gameId) const
{
    const auto user = static_cast<int32_t>(m_Session.LocalId());
    for (const ShortSaveStruct& game : m_Active)
        if (static_cast<uint32_t>(game.gameID) == gameId)
            return (game.player1ID == user && (game.decisionPlayerFlags & 1) != 0)
                || (game.player2ID == user && (game.decisionPlayerFlags & 2) != 0);
    return false;
}

uint32_t GameLists::NextActive(uint32_t scenarioFlags, uint32_t cardFlags)
{
    const Kinds kinds { scenarioFlags, cardFlags };
    if (const auto it = m_NextActive.find(kinds); it != m_NextActive.end())
        return it->second;
    // Stored before the answer so that later reads do not ask again; it also enters the pair among
    // those each list fetch renews.
    m_NextActive[kinds] = 0;
    AskNextActive(kinds);
    return 0;
}

void GameLists::AskNextActive(Kinds kinds)
{
    m_Session.Request(msg::k_NextGame, { { "scenario_flags", kinds.first }, { "card_flags", kinds.second } },
                      [this, kinds](const nlohmann::json& next) {
                          m_NextActive[kinds] = next["game_id"].get<uint32_t>();
                          m_Waiting = next["waiting"].get<int32_t>();
                      });
}

void GameLists::RefreshAvailable()
{
    m_bRefreshingAvailable
        = m_Session.Request(msg::k_OpenGames, nlohmann::json::object(), [this](const nlohmann::json& reply) {
              m_bRefreshingAvailable = false;
              m_Available = ReplyRecords<ShortSaveStruct>(reply, "games");
              m_Session.Push(EventType::Event_AvailableGamesRefreshed);
          });
}

void GameLists::Join(int32_t gameId)
{
    // The checks run in this order, so a second join during a pending one reports pending even
    // when the connection is gone.
    if (m_bJoinPending)
        return m_Session.Push(EventType::Event_JoinGameReply,
                              static_cast<int32_t>(EJoinGameError::NETMSG_JOIN_GAME_PENDING));
    if (!m_Session.IsConnected())
        return m_Session.Push(EventType::Event_JoinGameReply,
                              static_cast<int32_t>(EJoinGameError::NETMSG_JOIN_GAME_DISCONNECTED));
    if (gameId <= 0)
        return m_Session.Push(EventType::Event_JoinGameReply,
                              static_cast<int32_t>(EJoinGameError::NETMSG_JOIN_GAME_MISSING));
    m_bJoinPending = m_Session.Request(msg::k_JoinGame, { { "game_id", gameId } }, [this](const nlohmann::json& reply) {
        m_bJoinPending = false;
        m_Session.Push(EventType::Event_JoinGameReply, ReplyCode(reply));
        Fetch();
    });
}

bool GameLists::Create(uint32_t invitedUser, uint32_t seconds, const engine::records::GameParameters& parameters)
{
    if (m_bCreatePending) {
        m_Session.Push(EventType::Event_CreateGameReply,
                       static_cast<int32_t>(ECreateGameError::NETMSG_CREATE_GAME_PENDING));
        return false;
    }
    auto body = GameSettings(seconds, parameters);
    // The body is empty when a setting is out of range, so this test must come before the fields
    // are added.
    if (!m_Session.IsConnected() || !body || invitedUser > static_cast<uint32_t>(INT32_MAX)) {
        m_Session.Push(EventType::Event_CreateGameReply,
                       static_cast<int32_t>(ECreateGameError::NETMSG_CREATE_GAME_FAILED));
        return false;
    }
    (*body)["max_players"] = 2;
    (*body)["invite"] = invitedUser;
    m_bCreatePending = m_Session.Request(msg::k_CreateGame, std::move(*body), [this](const nlohmann::json& reply) {
        m_bCreatePending = false;
        m_Session.Push(EventType::Event_CreateGameReply, ReplyCode(reply));
        Fetch();
    });
    return m_bCreatePending;
}

bool GameLists::Action(std::string_view type, uint32_t gameId)
{
    if (!IsServerId(gameId))
        return false;
    // The reply comes after this call has returned, when the text behind the view may be gone, so
    // the name is copied for the log.
    const std::string name(type);
    return m_Session.Request(type, { { "game_id", gameId } }, [this, name](const nlohmann::json& reply) {
        if (ReplyCode(reply) != 0)
            platform::log::Warning("KelvorLib: {} refused with code {}", name, ReplyCode(reply));
        // Runs after a refusal too, which may mean that the local lists are out of date.
        Fetch();
    });
}

bool GameLists::Forfeit(uint32_t gameId, bool lastPlayer)
{
    if (!IsServerId(gameId))
        return false;
    // The reply's code is not looked at; the fetched lists show the outcome.
    return m_Session.Request(msg::k_ForfeitGame, { { "game_id", gameId }, { "last_player", lastPlayer } },
                             [this](const nlohmann::json&) { Fetch(); });
}

}
