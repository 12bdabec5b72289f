#pragma once

#include "server/GameHost.h"
#include "server/ServerContext.h"

#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkRecords.h"
#include "engine/records/ShortSaveStruct.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>

namespace server {

// The online games: staging (create, join, invite, accept, withdraw, delete, launch), play (moves
// replayed through the rules behind GameHost, clocks, forfeits), the end (ratings, statistics,
// results) and the lists. Each action first checks that the user owns the game or holds a seat.
// A move is stored in the same transaction as the game row it changes, and a game is rebuilt
// from its seed and moves, so a restart continues from the last committed move.
class GameService
{
public:
    static constexpr int32_t k_MaxStagedGames = 8;
    static constexpr std::array<uint32_t, 9> k_OfferedSeconds { 2700,   5400,   10800,   21600,  86400,
                                                                259200, 604800, 1814400, 3888000 };

    GameService(ServerContext& context, GameHostFactory& factory);

    static bool IsOfferedTime(int64_t seconds);

    nlohmann::json CreateGame(int32_t user, const nlohmann::json& body);
    nlohmann::json OpenGames(int32_t user);
    nlohmann::json JoinGame(int32_t user, const nlohmann::json& body);
    nlohmann::json AcceptInvite(int32_t user, const nlohmann::json& body);
    nlohmann::json WithdrawGame(int32_t user, const nlohmann::json& body);
    nlohmann::json DeleteGame(int32_t user, const nlohmann::json& body);
    nlohmann::json LaunchGame(int32_t user, const nlohmann::json& body);
    nlohmann::json ForfeitGame(int32_t user, const nlohmann::json& body);
    nlohmann::json FinishGame(int32_t user, const nlohmann::json& body);
    nlohmann::json RematchGame(int32_t user, const nlohmann::json& body);
    nlohmann::json GameLists(int32_t user);
    nlohmann::json NextGame(int32_t user, const nlohmann::json& body);
    nlohmann::json GameTimers(int32_t user, const nlohmann::json& body);
    nlohmann::json GameResult(int32_t user, const nlohmann::json& body);
    nlohmann::json ResumeGame(uint64_t connection, int32_t user, const nlohmann::json& body);
    nlohmann::json MonitorGame(uint64_t connection, int32_t user, const nlohmann::json& body);
    nlohmann::json Move(int32_t user, const nlohmann::json& body);

    // A game for two matched requests, launched at once; seat 0 is the older request.
    int32_t StartMatchedGame(const std::array<int32_t, 2>& users, const engine::records::GameParameters& parameters,
                             uint32_t seconds);
    // Forfeits every player whose clock ran out.
    void Tick();

    // The user's rating in the kind of game the parameters make.
    uint16_t RatingOf(int32_t user, engine::records::EScenario scenario);
    // A rating as the records carry it.
    static uint16_t RecordRating(double rating);
    // A list entry with the markers and the game's settings filled in.
    static engine::records::ShortSaveStruct BaseHeader(const engine::records::GameParameters& parameters);

private:
    // Runs action(game, seat) when the user holds a seat in the body's game; otherwise answers
    // refusal with the code of what is missing.
    template <typename Action>
    nlohmann::json WithSeat(int32_t user, const nlohmann::json& body, Action&& action,
                            nlohmann::json refusal = nlohmann::json::object());
    int32_t InsertStaged(int32_t owner, int32_t invite, const engine::records::GameParameters& parameters,
                         uint32_t seconds);
    void Launch(Storage::Game& game);
    GameHost* Host(const Storage::Game& game);
    void ChargeClocks(Storage::Game& game, int64_t now);
    void AfterChange(Storage::Game& game, GameHost& host);
    void Settle(Storage::Game& game, int winnerSeat);
    void NotifyPlayers(const Storage::Game& game);
    void PushViews(const Storage::Game& game);
    nlohmann::json SeatView(const Storage::Game& game, int seat);
    engine::records::ShortSaveStruct Header(const Storage::ListedGame& listed);
    bool HasTooManyStaged(int32_t user);
    void ReleaseIfOver(const Storage::Game& game);
    std::array<engine::records::GamePlayerTimer, 2> Timers(const Storage::Game& game, int64_t now);
    engine::records::NetworkGameResultData Result(const Storage::Game& game);

    ServerContext& m_Context;
    GameHostFactory& m_Factory;
    // The rules of the games being played; a finished game's is released.
    std::map<int32_t, std::unique_ptr<GameHost>> m_Hosts;
};

}
