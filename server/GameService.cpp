/*
 * Carries a two-seat game from staging through play to completion, with its clocks, ratings and
 * messages to the players. Requests from a seated player go through WithSeat, which loads the row
 * and finds the seat; the handler then checks the state, changes and stores the row, and notifies.
 * The stored row and its moves are the lasting record, while m_Hosts only caches running hosts
 * that Host can rebuild. Move, ForfeitGame and Tick share one order: charge the clocks, store the
 * outcome in a transaction, then push views, because a view is built from the changed row and
 * host.
 */
#include "server/GameService.h"

#include "server/Glicko2.h"
#include "server/Reply.h"

#include "protocol/EActionResult.h"
#include "protocol/MessageTypes.h"
#include "protocol/RecordText.h"
#include "protocol/SeatViewMessage.h"

#include "engine/records/ECreateGameError.h"
#include "engine/records/EJoinGameError.h"
#include "engine/records/ENetworkUserState.h"
#include "engine/records/PlayerOnlineStatus.h"

#include <sodium.h>

#include <algorithm>
#include <cmath>

namespace server {

using engine::records::EChooseSidesMethod;
using engine::records::ECreateGameError;
using engine::records::EJoinGameError;
using engine::records::ENetworkGameState;
using engine::records::ENetworkUserState;
using engine::records::EPlayerSide;
using engine::records::EScenario;
using engine::records::PlayerOnlineStatus;
using protocol::EActionResult;

namespace {

uint16_t State(ENetworkUserState state)
{
    return static_cast<uint16_t>(state);
}

// Statistics are kept per kind: STANDARD has its own, and the other scenarios share one.
Storage::EGameKind KindOf(EScenario scenario)
{
    return scenario == EScenario::STANDARD ? Storage::EGameKind::Standard : Storage::EGameKind::Other;
}

// The sides the creator's choice fixes; a random or bid choice leaves both open.
std::array<EPlayerSide, 2> FixedSides(EChooseSidesMethod method)
{
    if (method == EChooseSidesMethod::CREATORUSSR)
        return { EPlayerSide::E_PLAYERSIDE_USSR, EPlayerSide::E_PLAYERSIDE_US };
    if (method == EChooseSidesMethod::CREATORUS)
        return { EPlayerSide::E_PLAYERSIDE_US, EPlayerSide::E_PLAYERSIDE_USSR };
    // A random choice is settled in Launch, a bid when the host reports the sides to AfterChange.
    return { EPlayerSide::E_PLAYERSIDE_UNKNOWN, EPlayerSide::E_PLAYERSIDE_UNKNOWN };
}

// A game not yet stored: its settings, its players, the sides their choice fixes and both clocks full.
Storage::Game NewGame(const engine::records::GameParameters& parameters, uint32_t seconds,
                      const std::array<int32_t, 2>& players, int64_t now)
{
    Storage::Game game;
    game.m_Parameters = parameters;
    game.m_Seconds = seconds;
    game.m_Players = players;
    game.m_Sides = FixedSides(parameters.chooseSidesMethod);
    // Widened before multiplying, because milliseconds outgrow 32 bits: 5,000,000 seconds are
    // 5,000,000,000 ms.
    game.m_ClockMs = { int64_t { seconds } * 1000, int64_t { seconds } * 1000 };
    game.m_Created = now;
    return game;
}

engine::records::GameParameters ParametersOf(const nlohmann::json& body)
{
    engine::records::GameParameters parameters;
    parameters.additionalCardFlags = static_cast<engine::records::EAdditionalCardFlags>(body["flags"].get<int32_t>());
    parameters.scenario = static_cast<EScenario>(body["scenario"].get<int32_t>());
    parameters.chooseSidesMethod = static_cast<EChooseSidesMethod>(body["sides"].get<int32_t>());
    // A bid game starts without extra influence, so the request's value is ignored then.
    parameters.additionalInfluence
        = parameters.chooseSidesMethod == EChooseSidesMethod::BID ? 0 : body["influence"].get<int32_t>();
    return parameters;
}

// Staging counts as active, so a game still waiting for its second player shows in the active list
// of GameLists.
bool IsActive(const Storage::Game& game)
{
    return game.m_State == ENetworkGameState::E_GAMESTATE_STAGING
        || game.m_State == ENetworkGameState::E_GAMESTATE_PLAYING;
}

}

GameService::GameService(ServerContext& context, GameHostFactory& factory) : m_Context(context), m_Factory(factory)
{ }

// Takes 64 bits so that the number is checked as it was sent, before CreateGame narrows it to 32
// bits.
bool GameService::IsOfferedTime(int64_t seconds)
{
    return std::find(k_OfferedSeconds.begin(), k_OfferedSeconds.end(), seconds) != k_OfferedSeconds.end();
}

uint16_t GameService::RecordRating(double rating)
{
    // Rounded, then held to the 16-bit range of the field: 1499.6 becomes 1500, and a value below
    // zero becomes 0 instead of wrapping round.
    return static_cast<uint16_t>(std::clamp(std::lround(rating), 0L, 65535L));
}

uint16_t GameService::RatingOf(int32_t user, EScenario scenario)
{
    return RecordRating(m_Context.m_Storage.StatsOf(user, KindOf(scenario)).m_Rating);
}

// Loads the game named in the body, finds the user's seat and hands both to the action. A missing
// game or a user without a seat gets the refusal object with a code added, so callers whose reply
// has more fields pass those in with neutral values. The action works on a local copy of the row:
// a change is lost unless the action stores it.
template <typename Action>
nlohmann::json GameService::WithSeat(int32_t user, const nlohmann::json& body, Action&& action, nlohmann::json refusal)
{
    auto game = m_Context.m_Storage.GameById(body["game_id"].get<int32_t>());
    const auto it = game ? std::find(game->m_Players.begin(), game->m_Players.end(), user) : nullptr;
    if (!game || it == game->m_Players.end()) {
        refusal["code"]
            = static_cast<int32_t>(game ? EActionResult::E_ACTION_NOT_YOURS : EActionResult::E_ACTION_MISSING);
        return refusal;
    }
    return action(*game, static_cast<int>(it - game->m_Players.begin()));
}

// Stores a game that is not yet launched, with its owner ready. Invite 0 leaves the second seat
// open for JoinGame; any other value seats that user at once, but LaunchGame refuses to start
// until they have accepted.
int32_t GameService::InsertStaged(int32_t owner, int32_t invite, const engine::records::GameParameters& parameters,
                                  uint32_t seconds)
{
    Storage::Game game = NewGame(parameters, seconds, { owner, invite }, m_Context.m_Now());
    game.m_UserStates
        = { State(ENetworkUserState::E_USERSTATE_READY),
            invite ? State(ENetworkUserState::E_USERSTATE_INVITED) : State(ENetworkUserState::E_USERSTATE_OFFLINE) };
    game.m_Id = m_Context.m_Storage.InsertGame(game);
    NotifyPlayers(game);
    return game.m_Id;
}

nlohmann::json GameService::CreateGame(int32_t user, const nlohmann::json& body)
{
    const auto failed = [](ECreateGameError code) {
        return nlohmann::json { { "code", static_cast<int32_t>(code) }, { "game_id", 0 } };
    };
    const auto seconds = body["seconds"].get<int64_t>();
    const auto invite = body["invite"].get<int32_t>();
    // Invite 0 means no invitation, so only another value must name an existing user. Inviting
    // oneself is refused, since a user in both seats would be resolved to seat 0 by WithSeat and
    // could not act for seat 1.
    if (!IsOfferedTime(seconds) || invite == user || (invite != 0 && !m_Context.m_Storage.UserById(invite)))
        return failed(ECreateGameError::NETMSG_CREATE_GAME_FAILED);
    if (HasTooManyStaged(user))
        return failed(ECreateGameError::NETMSG_CREATE_TOO_MANY_OPEN);
    const int32_t id = InsertStaged(user, invite, ParametersOf(body), static_cast<uint32_t>(seconds));
    return { { "code", static_cast<int32_t>(ECreateGameError::NETMSG_CREATE_GAME_SUCCESS) }, { "game_id", id } };
}

// Counts the staged games the user created, not those they joined or were invited to. Callers ask
// before inserting, so the game that reaches k_MaxStagedGames is still allowed and the next one is
// refused.
bool GameService::HasTooManyStaged(int32_t user)
{
    const auto games = m_Context.m_Storage.GamesOf(user);
    const auto staged = std::count_if(games.begin(), games.end(), [&](const Storage::Game& g) {
        return g.m_State == ENetworkGameState::E_GAMESTATE_STAGING && g.m_Players[0] == user;
    });
    return staged >= k_MaxStagedGames;
}

nlohmann::json GameService::OpenGames(int32_t user)
{
    std::vector<engine::records::ShortSaveStruct> headers;
    for (const Storage::ListedGame& listed : m_Context.m_Storage.ListedOpenGames(user, protocol::k_MaxAvailableGames)) {
        engine::records::ShortSaveStruct header = Header(listed);
        // In this list the field holds no time: 1 says that the creator is online, 0 that they are
        // not.
        header.player1Timer = m_Context.m_Connections.IsOnline(listed.m_Game.m_Players[0]) ? 1 : 0;
        headers.push_back(header);
    }
    return { { "games", protocol::EncodeRecords<engine::records::ShortSaveStruct>(headers) } };
}

nlohmann::json GameService::JoinGame(int32_t user, const nlohmann::json& body)
{
    const auto reply = [](EJoinGameError code) { return nlohmann::json { { "code", static_cast<int32_t>(code) } }; };
    auto game = m_Context.m_Storage.GameById(body["game_id"].get<int32_t>());
    if (!game)
        return reply(EJoinGameError::NETMSG_JOIN_GAME_MISSING);
    // An invited user already fills seat 1, so a game with an open invitation counts as full here,
    // even for the invited user, who must use AcceptInvite. The creator gets the same answer for
    // their own game.
    if (game->m_State != ENetworkGameState::E_GAMESTATE_STAGING || game->m_Players[1] != 0
        || game->m_Players[0] == user)
        return reply(EJoinGameError::NETMSG_JOIN_GAME_FULL);
    game->m_Players[1] = user;
    game->m_UserStates[1] = State(ENetworkUserState::E_USERSTATE_READY);
    m_Context.m_Storage.UpdateGame(*game);
    NotifyPlayers(*game);
    return reply(EJoinGameError::NETMSG_JOIN_GAME_SUCCESS);
}

nlohmann::json GameService::AcceptInvite(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int seat) -> nlohmann::json {
        // Accepting turns INVITED into READY, so a second accept, or one from the creator, is
        // refused as a wrong state.
        if (game.m_State != ENetworkGameState::E_GAMESTATE_STAGING
            || game.m_UserStates[seat] != State(ENetworkUserState::E_USERSTATE_INVITED))
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        game.m_UserStates[seat] = State(ENetworkUserState::E_USERSTATE_READY);
        m_Context.m_Storage.UpdateGame(game);
        NotifyPlayers(game);
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

nlohmann::json GameService::WithdrawGame(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int seat) -> nlohmann::json {
        // The owner ends a staged game by deleting it; only the second seat can be left.
        if (game.m_State != ENetworkGameState::E_GAMESTATE_STAGING || seat != 1)
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        // The copy still names the leaving player, so both players hear of the change; the changed
        // row would reach only the owner.
        const Storage::Game before = game;
        game.m_Players[1] = 0;
        // Seat 1 now looks as it does in a game created without an invitation, so JoinGame can
        // fill it again.
        game.m_UserStates[1] = State(ENetworkUserState::E_USERSTATE_OFFLINE);
        m_Context.m_Storage.UpdateGame(game);
        NotifyPlayers(before);
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

// What happens depends on the state. A staged game is removed, and only by its owner; a completed
// game is just hidden from the caller's own list; a game in play is refused and has to end first.
nlohmann::json GameService::DeleteGame(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int seat) -> nlohmann::json {
        if (game.m_State == ENetworkGameState::E_GAMESTATE_STAGING) {
            if (seat != 0)
                return CodeReply(EActionResult::E_ACTION_NOT_YOURS);
            m_Context.m_Storage.DeleteGame(game.m_Id);
            m_Context.m_Connections.StopMonitoring(game.m_Id);
            m_Hosts.erase(game.m_Id);
            // The loaded copy outlives the deleted row, so the players can still be told which
            // game went away.
            for (int32_t player : game.m_Players)
                if (player != 0)
                    m_Context.m_Connections.SendToUser(player,
                                                       { { "type", "game_deleted" }, { "game_id", game.m_Id } });
            NotifyPlayers(game);
            return CodeReply(EActionResult::E_ACTION_OK);
        }
        if (game.m_State != ENetworkGameState::E_GAMESTATE_COMPLETED)
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        // A finished game stays for the statistics and the other player's list.
        game.m_Hidden[seat] = true;
        m_Context.m_Storage.UpdateGame(game);
        m_Context.m_Connections.SendToUser(user, { { "type", "game_list_changed" } });
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

nlohmann::json GameService::LaunchGame(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int seat) -> nlohmann::json {
        if (seat != 0)
            return CodeReply(EActionResult::E_ACTION_NOT_YOURS);
        // An invited player is seated before they accept, so a filled seat is not enough: it must
        // also be READY.
        if (game.m_State != ENetworkGameState::E_GAMESTATE_STAGING || game.m_Players[1] == 0
            || game.m_UserStates[1] != State(ENetworkUserState::E_USERSTATE_READY))
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        Launch(game);
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

// Turns a stored row into a running game. The row needs its id first, and the sides and seed must
// be set before Host is called, because the host is built from them. The row is stored last, once
// the host has told who decides first and in which round.
void GameService::Launch(Storage::Game& game)
{
    // The draw is kept in m_Sides while the method stays RANDOM, so Host can read the outcome
    // there and a rebuilt game keeps the same sides.
    if (game.m_Parameters.chooseSidesMethod == EChooseSidesMethod::RANDOM)
        game.m_Sides = randombytes_uniform(2) == 0 ? FixedSides(EChooseSidesMethod::CREATORUSSR)
                                                   : FixedSides(EChooseSidesMethod::CREATORUS);
    // The bound itself is excluded, so seeds run from 0 to 2147483646 and also fit a signed 32-bit
    // integer.
    game.m_Seed = randombytes_uniform(2147483647u);
    game.m_State = ENetworkGameState::E_GAMESTATE_PLAYING;
    game.m_UserStates
        = { State(ENetworkUserState::E_USERSTATE_PLAYING), State(ENetworkUserState::E_USERSTATE_PLAYING) };
    // The clocks of the deciding seats run from this moment; ChargeClocks moves the mark forward
    // each time it books the elapsed time.
    game.m_ClockSince = m_Context.m_Now();
    // Host returns a cached entry as it is, so an old one would ignore the seed and sides just
    // chosen.
    m_Hosts.erase(game.m_Id);
    GameHost* host = Host(game);
    game.m_DecisionFlags = host->DecisionSeats();
    game.m_RoundNumber = host->PackedRound();
    m_Context.m_Storage.UpdateGame(game);
    NotifyPlayers(game);
}

// The row is inserted first only to get an id, then launched at once. The readiness check of
// LaunchGame does not apply, as both players are already known and neither has to accept.
int32_t GameService::StartMatchedGame(const std::array<int32_t, 2>& users,
                                      const engine::records::GameParameters& parameters, uint32_t seconds)
{
    Storage::Game game = NewGame(parameters, seconds, users, m_Context.m_Now());
    game.m_Id = m_Context.m_Storage.InsertGame(game);
    Launch(game);
    return game.m_Id;
}

// Returns the cached host or rebuilds it: the same parameters and seed, then the stored moves in
// their order, then the forfeit, which is not stored as a move and would otherwise be lost.
// m_Hosts keeps ownership, so the pointer is good only until the entry is erased, as ReleaseIfOver
// does for a finished game.
GameHost* GameService::Host(const Storage::Game& game)
{
    if (auto it = m_Hosts.find(game.m_Id); it != m_Hosts.end())
        return it->second.get();
    std::array<GameHost::Player, 2> players;
    for (int seat = 0; seat < 2; ++seat) {
        const auto user = m_Context.m_Storage.UserById(game.m_Players[seat]);
        players[seat].m_UserId = game.m_Players[seat];
        // A user who is not found leaves the name and avatars at their defaults and does not stop
        // the rebuild.
        if (user) {
            players[seat].m_Name = user->m_Name;
            players[seat].m_Avatars = { user->m_Avatar0, user->m_Avatar1 };
        }
        players[seat].m_Rating = RatingOf(game.m_Players[seat], game.m_Parameters.scenario);
    }
    engine::records::GameParameters parameters = game.m_Parameters;
    // The factory is given the side drawn in Launch as if the creator had chosen it: RANDOM with
    // seat 0 on USSR is passed as CREATORUSSR. Only this copy changes; the row keeps RANDOM.
    if (parameters.chooseSidesMethod == EChooseSidesMethod::RANDOM)
        parameters.chooseSidesMethod = game.m_Sides[0] == EPlayerSide::E_PLAYERSIDE_USSR
            ? EChooseSidesMethod::CREATORUSSR
            : EChooseSidesMethod::CREATORUS;
    std::unique_ptr<GameHost> host = m_Factory.Create(parameters, players, game.m_Seed);
    for (const Storage::Move& move : m_Context.m_Storage.Moves(game.m_Id))
        host->Apply(move.m_Seat, move.m_Position, move.m_Data);
    if (game.m_ForfeitSeat >= 0)
        host->Forfeit(game.m_ForfeitSeat);
    // A rebuilt game starts each seat from its full view, not from the replay's events.
    for (int seat = 0; seat < 2; ++seat)
        host->TakeView(seat);
    return m_Hosts.emplace(game.m_Id, std::move(host)).first->second.get();
}

// Books the time since m_ClockSince on the seats that had to decide. It must run before
// AfterChange or Settle, which overwrite the decision flags. With 60000 ms left and 2500 ms
// elapsed, a deciding seat keeps 57500; when both decide together, both pay. A system clock that
// went backwards counts as no time, and an overrun stops at 0.
void GameService::ChargeClocks(Storage::Game& game, int64_t now)
{
    const int64_t elapsed = std::max<int64_t>(0, now - game.m_ClockSince);
    for (int seat = 0; seat < 2; ++seat)
        if (game.m_DecisionFlags & (1 << seat))
            game.m_ClockMs[seat] = std::max<int64_t>(0, game.m_ClockMs[seat] - elapsed);
    game.m_ClockSince = now;
}

nlohmann::json GameService::Move(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int seat) -> nlohmann::json {
        // Bit 0 stands for seat 0 and bit 1 for seat 1, so flags of 3 let either seat move. A late
        // or repeated move is turned away here, before the host is touched.
        if (game.m_State != ENetworkGameState::E_GAMESTATE_PLAYING || !(game.m_DecisionFlags & (1 << seat)))
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        GameHost* host = Host(game);
        const Storage::Move move { seat, body["position"].get<int32_t>(), body["data"].get<uint32_t>() };
        if (!host->Apply(move.m_Seat, move.m_Position, move.m_Data))
            return CodeReply(EActionResult::E_ACTION_REFUSED);
        // Only an accepted move books time; after a refused one the clock goes on running from the
        // old mark.
        ChargeClocks(game, m_Context.m_Now());
        try {
            // The move, the row and, at the end of a game, both players' statistics belong to one
            // transaction, so that replaying the moves leads to the state the row describes.
            m_Context.m_Storage.Transaction([&] {
                m_Context.m_Storage.AddMove(game.m_Id, move);
                AfterChange(game, *host);
            });
        } catch (...) {
            // The host ran ahead of what is stored; rebuild it from the stored moves next time.
            m_Hosts.erase(game.m_Id);
            throw;
        }
        // Reached only when the transaction did not throw, so the players are not told of a move
        // that failed to be stored.
        NotifyPlayers(game);
        PushViews(game);
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

// Writes what the host's state says into the row (inside the caller's transaction).
void GameService::AfterChange(Storage::Game& game, GameHost& host)
{
    // A finished game waits for nobody, whatever the host may still report.
    game.m_DecisionFlags = host.IsOver() ? 0 : host.DecisionSeats();
    game.m_RoundNumber = host.PackedRound();
    // Sides left open at the start, as in a bid game, are filled in once the host knows them. An
    // unknown side does not overwrite a stored one.
    for (int seat = 0; seat < 2; ++seat)
        if (host.SideOf(seat) != EPlayerSide::E_PLAYERSIDE_UNKNOWN)
            game.m_Sides[seat] = host.SideOf(seat);
    // Settle stores the row itself, so only the other branch needs UpdateGame.
    if (host.IsOver())
        Settle(game, host.WinnerSeat());
    else
        m_Context.m_Storage.UpdateGame(game);
}

// Closes the game: rates both seats, updates their statistics and stores the row. The winner is a
// seat, or negative for a draw. The forfeiting seat must be set in the row beforehand, because it
// decides the forfeit count and the final user state. Three writes are made here, so callers run
// it inside a transaction.
void GameService::Settle(Storage::Game& game, int winnerSeat)
{
    const Storage::EGameKind kind = KindOf(game.m_Parameters.scenario);
    // Both are read before either is written: seat 1 has to be rated against the rating seat 0 had
    // during the game, not against the one just computed.
    std::array<Storage::Stats, 2> stats { m_Context.m_Storage.StatsOf(game.m_Players[0], kind),
                                          m_Context.m_Storage.StatsOf(game.m_Players[1], kind) };
    for (int seat = 0; seat < 2; ++seat) {
        const Storage::Stats& own = stats[seat];
        const Storage::Stats& other = stats[1 - seat];
        // With winner 1, seat 0 scores 0.0 and seat 1 scores 1.0; a draw gives each 0.5.
        const double score = winnerSeat < 0 ? 0.5 : (winnerSeat == seat ? 1.0 : 0.0);
        const Glicko2::Result result { { other.m_Rating, other.m_Deviation, other.m_Volatility }, score };
        const Glicko2::Rating updated
            = Glicko2::Update({ own.m_Rating, own.m_Deviation, own.m_Volatility }, std::span(&result, 1));
        // The row keeps rounded ratings for Result, while the statistics go on with the exact
        // values, so rounding does not build up from game to game.
        game.m_RatingBefore[seat] = RecordRating(own.m_Rating);
        game.m_RatingAfter[seat] = RecordRating(updated.m_Rating);
        Storage::Stats next = own;
        next.m_Rating = updated.m_Rating;
        next.m_Deviation = updated.m_Deviation;
        next.m_Volatility = updated.m_Volatility;
        next.m_Completed++;
        if (game.m_ForfeitSeat == seat)
            next.m_Forfeits++;
        const bool us = game.m_Sides[seat] == EPlayerSide::E_PLAYERSIDE_US;
        // A draw raises neither wins nor losses, though it has counted in m_Completed above.
        if (winnerSeat == seat)
            (us ? next.m_WinsUs : next.m_WinsUssr)++;
        else if (winnerSeat >= 0)
            (us ? next.m_LossesUs : next.m_LossesUssr)++;
        m_Context.m_Storage.PutStats(game.m_Players[seat], kind, next);
    }
    game.m_Winner = winnerSeat;
    game.m_State = ENetworkGameState::E_GAMESTATE_COMPLETED;
    game.m_DecisionFlags = 0;
    // In a completed game PLAYING means that the player has not yet confirmed the end; FinishGame
    // turns it into FINISHED. The seat that forfeited gets its final state here.
    for (int seat = 0; seat < 2; ++seat)
        game.m_UserStates[seat] = game.m_ForfeitSeat == seat ? State(ENetworkUserState::E_USERSTATE_FORFEIT)
                                                             : State(ENetworkUserState::E_USERSTATE_PLAYING);
    m_Context.m_Storage.UpdateGame(game);
}

nlohmann::json GameService::ForfeitGame(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int seat) -> nlohmann::json {
        // The game may have ended before this request came in. With last_player set, it then
        // counts as confirming the end and goes to FinishGame, which loads the row again.
        if (game.m_State == ENetworkGameState::E_GAMESTATE_COMPLETED && body["last_player"].get<bool>())
            return FinishGame(user, body);
        if (game.m_State != ENetworkGameState::E_GAMESTATE_PLAYING)
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        // The host is fetched before m_ForfeitSeat is set. In the other order, a rebuild inside
        // Host would already forfeit the seat and the call below would do so a second time.
        GameHost* host = Host(game);
        host->Forfeit(seat);
        ChargeClocks(game, m_Context.m_Now());
        game.m_ForfeitSeat = seat;
        m_Context.m_Storage.Transaction([&] { Settle(game, 1 - seat); });
        NotifyPlayers(game);
        PushViews(game);
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

nlohmann::json GameService::FinishGame(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int seat) -> nlohmann::json {
        if (game.m_State != ENetworkGameState::E_GAMESTATE_COMPLETED)
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        // Only PLAYING changes, so a repeated request writes nothing, a forfeit stays visible as
        // one, and both still get an OK.
        if (game.m_UserStates[seat] == State(ENetworkUserState::E_USERSTATE_PLAYING)) {
            game.m_UserStates[seat] = State(ENetworkUserState::E_USERSTATE_FINISHED);
            m_Context.m_Storage.UpdateGame(game);
            NotifyPlayers(game);
        }
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

// Stages a new game with the settings of the finished one. The caller becomes its creator in seat
// 0 and the opponent is invited to seat 1, whichever seats they had. With CREATORUSSR, a caller
// who played US in seat 1 therefore gets USSR this time.
nlohmann::json GameService::RematchGame(int32_t user, const nlohmann::json& body)
{
    return WithSeat(
        user, body,
        [&](Storage::Game& game, int seat) -> nlohmann::json {
            if (game.m_State != ENetworkGameState::E_GAMESTATE_COMPLETED)
                return { { "code", static_cast<int32_t>(EActionResult::E_ACTION_WRONG_STATE) }, { "game_id", 0 } };
            if (HasTooManyStaged(user))
                return { { "code", static_cast<int32_t>(ECreateGameError::NETMSG_CREATE_TOO_MANY_OPEN) },
                         { "game_id", 0 } };
            const int32_t id = InsertStaged(user, game.m_Players[1 - seat], game.m_Parameters, game.m_Seconds);
            // The code is an ECreateGameError once creation is decided, while refusals about the
            // old game use EActionResult. The game id is 0 unless a game was made.
            return { { "code", static_cast<int32_t>(ECreateGameError::NETMSG_CREATE_GAME_SUCCESS) },
                     { "game_id", id } };
        },
        nlohmann::json { { "game_id", 0 } });
}

nlohmann::json GameService::GameLists(int32_t user)
{
    const int64_t now = m_Context.m_Now();
    std::vector<engine::records::ShortSaveStruct> active;
    std::vector<engine::records::ShortSaveStruct> completed;
    std::vector<engine::records::GamePlayerTimer> timers;
    for (const Storage::ListedGame& listed : m_Context.m_Storage.ListedGamesOf(user)) {
        const Storage::Game& game = listed.m_Game;
        const int seat = game.m_Players[0] == user ? 0 : 1;
        // Each list stops at k_MaxActiveGames and drops the rest. Timers are added only with a
        // listed game, seat 0 first, so the active game at index i owns the timers at 2i and 2i +
        // 1.
        if (IsActive(game) && active.size() < protocol::k_MaxActiveGames) {
            active.push_back(Header(listed));
            for (const auto& timer : Timers(game, now))
                timers.push_back(timer);
        } else if (game.m_State == ENetworkGameState::E_GAMESTATE_COMPLETED && !game.m_Hidden[seat]
                   && completed.size() < protocol::k_MaxActiveGames)
            completed.push_back(Header(listed));
    }
    return { { "active", protocol::EncodeRecords<engine::records::ShortSaveStruct>(active) },
             { "completed", protocol::EncodeRecords<engine::records::ShortSaveStruct>(completed) },
             { "timers", protocol::EncodeRecords<engine::records::GamePlayerTimer>(timers) } };
}

nlohmann::json GameService::NextGame(int32_t user, const nlohmann::json& body)
{
    const auto scenarios = body["scenario_flags"].get<uint32_t>();
    const auto cards = body["card_flags"].get<uint32_t>();
    int32_t waiting = 0;
    int32_t next = 0;
    auto games = m_Context.m_Storage.GamesOf(user);
    // Oldest first, so the game waiting longest comes up next.
    std::reverse(games.begin(), games.end());
    for (const Storage::Game& game : games) {
        const int seat = game.m_Players[0] == user ? 0 : 1;
        if (game.m_State != ENetworkGameState::E_GAMESTATE_PLAYING || !(game.m_DecisionFlags & (1 << seat)))
            continue;
        // Counted before the filters below, so the reply can report waiting games and still have
        // game id 0 when none of them matches.
        ++waiting;
        const auto flags = static_cast<uint32_t>(game.m_Parameters.additionalCardFlags);
        // The scenario's value is used as a bit position: value 2 is tested against mask 4.
        const uint32_t scenarioBit = 1u << static_cast<uint32_t>(game.m_Parameters.scenario);
        // A game passes only if each of its card flags is among those the client sent: flags 1
        // pass against 3, flags 4 do not, and a game without flags passes against anything. The
        // first match is kept while the loop goes on counting.
        if (next == 0 && (scenarios & scenarioBit) && (flags & cards) == flags)
            next = game.m_Id;
    }
    return { { "game_id", next }, { "waiting", waiting } };
}

nlohmann::json GameService::GameTimers(int32_t user, const nlohmann::json& body)
{
    return WithSeat(
        user, body,
        [&](Storage::Game& game, int) -> nlohmann::json {
            // The game's state is not checked: outside play no clock runs, and the stored times
            // are returned as they stand.
            const auto timers = Timers(game, m_Context.m_Now());
            return { { "code", 0 },
                     { "seconds", game.m_Seconds },
                     { "timers", protocol::EncodeRecords<engine::records::GamePlayerTimer>(timers) } };
        },
        nlohmann::json { { "seconds", 0 }, { "timers", "" } });
}

nlohmann::json GameService::GameResult(int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int) -> nlohmann::json {
        // The winner and the ratings before and after are filled in by Settle, so there is no
        // result to give earlier.
        if (game.m_State != ENetworkGameState::E_GAMESTATE_COMPLETED)
            return CodeReply(EActionResult::E_ACTION_WRONG_STATE);
        return { { "code", 0 }, { "result", protocol::EncodeRecord(Result(game)) } };
    });
}

nlohmann::json GameService::ResumeGame(uint64_t connection, int32_t user, const nlohmann::json& body)
{
    // A refusal is built from the same message type as a real view, with only the game id set, so
    // the client can read both in the same way.
    protocol::SeatViewMessage refused;
    refused.m_GameId = body["game_id"].get<int32_t>();
    const nlohmann::json noView = refused.ToJson();
    return WithSeat(
        user, body,
        [&](Storage::Game& game, int seat) -> nlohmann::json {
            if (game.m_State != ENetworkGameState::E_GAMESTATE_PLAYING
                && game.m_State != ENetworkGameState::E_GAMESTATE_COMPLETED) {
                nlohmann::json refusal = noView;
                refusal["code"] = static_cast<int32_t>(EActionResult::E_ACTION_WRONG_STATE);
                return refusal;
            }
            // From now on PushViews reaches this connection when the game changes.
            m_Context.m_Connections.Monitor(connection, game.m_Id);
            // The view already holds everything that happened; the events waiting for the seat
            // would replay it a second time.
            nlohmann::json reply = SeatView(game, seat);
            reply["events"] = "";
            reply["code"] = 0;
            // For a finished game the view above may have rebuilt the host, which is not needed
            // any longer.
            ReleaseIfOver(game);
            return reply;
        },
        noView);
}

// Subscribes the connection without sending it a view. Unlike ResumeGame it accepts a game in any
// state, staging included, but the user must still hold a seat.
nlohmann::json GameService::MonitorGame(uint64_t connection, int32_t user, const nlohmann::json& body)
{
    return WithSeat(user, body, [&](Storage::Game& game, int) -> nlohmann::json {
        m_Context.m_Connections.Monitor(connection, game.m_Id);
        return CodeReply(EActionResult::E_ACTION_OK);
    });
}

// Ends the games in which a deciding seat has run out of time, treating that as a forfeit by the
// seat. It acts only when called, so a clock can stand at zero until the next call.
void GameService::Tick()
{
    const int64_t now = m_Context.m_Now();
    for (Storage::Game& game : m_Context.m_Storage.GamesInState(ENetworkGameState::E_GAMESTATE_PLAYING)) {
        const auto timers = Timers(game, now);
        for (int seat = 0; seat < 2; ++seat) {
            const auto& t = timers[seat];
            // The parts come from a time rounded up and are not negative, so their sum is 0 only
            // when nothing is left: with 1 ms remaining, the seconds are still 1.
            if (!t.timerIsActive || t.timerHours + t.timerMinutes + t.timerSeconds > 0)
                continue;
            // Brings the stored clock down to zero while the flags still name this seat; Settle
            // clears them.
            ChargeClocks(game, now);
            Host(game)->Forfeit(seat);
            game.m_ForfeitSeat = seat;
            m_Context.m_Storage.Transaction([&] { Settle(game, 1 - seat); });
            NotifyPlayers(game);
            PushViews(game);
            // One forfeit ends the game, so it must not be settled again for the other seat. If
            // both clocks have run out, seat 0 is looked at first and loses.
            break;
        }
    }
}

// Only says that the list changed and carries no game data. Player 0 marks an open seat and is
// skipped.
void GameService::NotifyPlayers(const Storage::Game& game)
{
    for (int32_t player : game.m_Players)
        if (player != 0)
            m_Context.m_Connections.SendToUser(player, { { "type", "game_list_changed" } });
}

void GameService::PushViews(const Storage::Game& game)
{
    // Each seat's view is taken once per change and goes to every connection watching that seat,
    // so a player on two devices gets the same events on both.
    std::array<std::optional<nlohmann::json>, 2> bodies;
    m_Context.m_Connections.SendToMonitors(game.m_Id, [&](uint64_t connection, int32_t user) {
        // A seat's view holds its hand: it goes only to a connection whose user holds that seat.
        const auto it = std::find(game.m_Players.begin(), game.m_Players.end(), user);
        // User 0 has to be ruled out separately, because an open seat also holds 0 and the search
        // would match it.
        if (user == 0 || it == game.m_Players.end())
            return;
        auto& body = bodies[static_cast<std::size_t>(it - game.m_Players.begin())];
        if (!body) {
            body = SeatView(game, static_cast<int>(it - game.m_Players.begin()));
            (*body)["type"] = "game_update";
        }
        m_Context.m_Connections.Send(connection, *body);
    });
    // A seat nobody watches gets its whole view at its next resume; its events would only pile up.
    for (int seat = 0; seat < 2; ++seat)
        if (!bodies[seat])
            Host(game)->TakeView(seat);
    // Comes last, because the calls to Host above would rebuild a finished game that had already
    // been released and leave it in the cache.
    ReleaseIfOver(game);
}

void GameService::ReleaseIfOver(const Storage::Game& game)
{
    // A finished game changes no more; a late resume rebuilds it from its moves.
    if (game.m_State == ENetworkGameState::E_GAMESTATE_COMPLETED)
        m_Hosts.erase(game.m_Id);
}

// Joins the host's view with what only the row and the connections know: decider, clocks and the
// opponent's presence. TakeView hands the waiting events out once, so a call must end in a
// delivery or in dropping them on purpose, as ResumeGame does. The row must already hold the
// latest change.
nlohmann::json GameService::SeatView(const Storage::Game& game, int seat)
{
    GameHost* host = Host(game);
    GameHost::SeatView view = host->TakeView(seat);
    // From these flags the message names one decider, and the receiving seat comes first when both
    // must decide. For seat 1, flags 3 give 1, flags 1 give 0 and flags 0 give -1.
    const int32_t seats = game.m_DecisionFlags;
    const auto timers = Timers(game, m_Context.m_Now());
    const int32_t opponent = game.m_Players[1 - seat];
    // Opponents may always see each other's presence; away is not tracked.
    const auto status = m_Context.m_Connections.IsOnline(opponent) ? PlayerOnlineStatus::STATUS_ONLINE
                                                                   : PlayerOnlineStatus::STATUS_OFFLINE;
    const protocol::SeatViewMessage message {
        .m_GameId = game.m_Id,
        .m_Seat = seat,
        .m_View = std::move(view.m_View),
        .m_Events = std::move(view.m_Events),
        .m_Prompt = std::move(view.m_Prompt),
        .m_Options = std::move(view.m_Options),
        .m_Decider = (seats & (1 << seat)) ? seat : ((seats & (1 << (1 - seat))) ? 1 - seat : -1),
        .m_bOver = game.m_State == ENetworkGameState::E_GAMESTATE_COMPLETED,
        .m_Timers = { timers.begin(), timers.end() },
        .m_Opponent = opponent,
        .m_OpponentStatus = static_cast<int32_t>(status),
    };
    return message.ToJson();
}

// Fills in what follows from the settings alone, with the same marker at both ends of the record;
// Header adds the game and its players.
engine::records::ShortSaveStruct GameService::BaseHeader(const engine::records::GameParameters& parameters)
{
    engine::records::ShortSaveStruct h;
    h.nobriskHeader = std::string(engine::records::ShortSaveStruct::k_Marker);
    h.nobriskFooter = h.nobriskHeader;
    h.useOptionalCards = parameters.additionalCardFlags;
    h.scenario = parameters.scenario;
    h.chooseSidesMethod = parameters.chooseSidesMethod;
    h.additionalInfluence = parameters.additionalInfluence;
    return h;
}

engine::records::ShortSaveStruct GameService::Header(const Storage::ListedGame& listed)
{
    const Storage::Game& game = listed.m_Game;
    engine::records::ShortSaveStruct h = BaseHeader(game.m_Parameters);
    h.gameID = game.m_Id;
    h.roundNumber = game.m_RoundNumber;
    h.decisionPlayerFlags = game.m_DecisionFlags;
    h.gameState = game.m_State;
    // Holds the time each player was given for the game, in seconds, not the moment of a change.
    h.updateTime = game.m_Seconds;
    h.player1Side = game.m_Sides[0];
    h.player2Side = game.m_Sides[1];
    h.player1State = game.m_UserStates[0];
    h.player2State = game.m_UserStates[1];
    h.player1ID = game.m_Players[0];
    h.player2ID = game.m_Players[1];
    // The low 16 bits hold the seated players and the high 16 bits the number of seats: 0x00020001
    // with an open seat, 0x00020002 when full.
    h.packedPlayerCount = (game.m_Players[1] != 0 ? 2u : 1u) | (2u << 16);
    for (int seat = 0; seat < 2; ++seat) {
        const auto& card = listed.m_Cards[seat];
        // A seat without a card keeps the record's default name, rating and avatars.
        if (!card)
            continue;
        (seat == 0 ? h.player1Name : h.player2Name) = card->m_Name;
        (seat == 0 ? h.player1Rating : h.player2Rating) = RecordRating(card->m_Rating);
        (seat == 0 ? h.player1Avatar0 : h.player2Avatar0) = card->m_Avatar0;
        (seat == 0 ? h.player1Avatar1 : h.player2Avatar1) = card->m_Avatar1;
    }
    return h;
}

// Works out both clocks at the given moment without changing the row. The stored value is the time
// left at m_ClockSince, so for a running seat the time since then is taken off here; the row needs
// no write while a clock merely runs.
std::array<engine::records::GamePlayerTimer, 2> GameService::Timers(const Storage::Game& game, int64_t now)
{
    std::array<engine::records::GamePlayerTimer, 2> timers {};
    const bool playing = game.m_State == ENetworkGameState::E_GAMESTATE_PLAYING;
    for (int seat = 0; seat < 2; ++seat) {
        const bool running = playing && (game.m_DecisionFlags & (1 << seat));
        int64_t left = game.m_ClockMs[seat] - (running ? std::max<int64_t>(0, now - game.m_ClockSince) : 0);
        // Whole seconds left, rounded up, so 0 shows only once the time is really gone.
        const int64_t seconds = std::max<int64_t>(0, (left + 999) / 1000);
        timers[seat].userID = static_cast<uint32_t>(game.m_Players[seat]);
        // With 3,661,200 ms left, the rounding gives 3662 seconds, shown as 1 hour, 1 minute and 2
        // seconds. Hours are capped at what 16 bits can hold.
        timers[seat].timerHours = static_cast<uint16_t>(std::min<int64_t>(seconds / 3600, 65535));
        timers[seat].timerMinutes = static_cast<uint16_t>(seconds / 60 % 60);
        timers[seat].timerSeconds = static_cast<uint16_t>(seconds % 60);
        timers[seat].timerIsActive = running ? 1 : 0;
    }
    return timers;
}

engine::records::NetworkGameResultData GameService::Result(const Storage::Game& game)
{
    engine::records::NetworkGameResultData result;
    for (int seat = 0; seat < 2; ++seat) {
        auto& player = result.result_player_data[seat];
        player.userID = static_cast<uint32_t>(game.m_Players[seat]);
        // In a draw both seats finish first. With winner 1, seat 0 gets position 2 and seat 1 gets
        // position 1.
        player.finishPosition = game.m_Winner < 0 ? 1u : (game.m_Winner == seat ? 1u : 2u);
        player.initialRating = static_cast<uint32_t>(game.m_RatingBefore[seat]);
        player.updatedRating = static_cast<uint32_t>(game.m_RatingAfter[seat]);
    }
    return result;
}

}
