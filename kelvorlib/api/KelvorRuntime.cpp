/*
 * Turns raw calls from a host program into at most one running game, local or online, held by a
 * single process-wide object. Initialize loads the rules database and the computer's search limits
 * and has to succeed before a game can start, since the start and resume paths refuse to run
 * without the database. Each of those paths first ends the current game, then checks its input,
 * then builds a session from the database. Caller memory arrives as untyped pointers, which are
 * wrapped as byte views and decoded into records. Local games receive the search limits as a last
 * step.
 */
#include "kelvorlib/api/KelvorRuntime.h"

#include "kelvorlib/api/LibraryLog.h"
#include "kelvorlib/data/ScriptLoader.h"

#include "engine/records/AppPlayerData.h"
#include "engine/records/GameParameters.h"
#include "engine/records/TutorialAIStep.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace kelvorlib::api {

namespace {

using engine::records::AppPlayerData;
using engine::records::GameParameters;
using engine::records::TutorialAIStep;

// Arrays from the caller are clamped to what a real game can hold.
constexpr int32_t k_MaxScriptEntries = 1024;

// Gives a view without copying or owning, and tests neither the pointer nor the size. Callers rule
// out null first and must keep the memory alive while the view is read.
std::span<const std::byte> Bytes(const void* address, std::size_t size)
{
    return { static_cast<const std::byte*>(address), size };
}

// A null pointer or a count of zero or less gives an empty list, so a tutorial may leave out
// either script.
std::vector<ai::ScriptStep> ReadSteps(int32_t count, const void* steps)
{
    std::vector<ai::ScriptStep> result;
    if (steps == nullptr || count <= 0)
        return result;
    const auto records = engine::records::ReadRecords<TutorialAIStep>(
        Bytes(steps, static_cast<std::size_t>(std::min(count, k_MaxScriptEntries)) * TutorialAIStep::k_Size), count);
    for (const TutorialAIStep& step : records)
        result.push_back({ step.selectionHint, step.selectionID, step.skipOptionCount });
    return result;
}

// A positive whole number from the environment, at most `max`; the default when it is unset or
// not such a number.
int PositiveSetting(const char* name, int fallback, int max)
{
    const char* text = std::getenv(name);
    if (text == nullptr)
        return fallback;
    int value = 0;
    const auto [end, fault] = std::from_chars(text, text + std::strlen(text), value);
    if (fault == std::errc() && *end == '\0' && value > 0)
        return std::min(value, max);
    LibraryLog::Warning("{} \"{}\" is not a positive number; the computer takes {}", name, text, fallback);
    return fallback;
}

}

// The object is built on the first call, and the language guarantees that this happens once even
// if threads race to make it.
KelvorRuntime& KelvorRuntime::Instance()
{
    static KelvorRuntime s_Runtime;
    return s_Runtime;
}

// May be called again to load other rules. The running game ends first because it was started from
// the database that is dropped next. If loading fails, m_Database stays empty and later starts are
// refused.
void KelvorRuntime::Initialize(const char* dataPath, int32_t processorCount)
{
    ExitCurrentGame();
    m_Database.reset();
    // A processor count of 0 or below still gives one search thread.
    m_SearchThreads = std::clamp<int32_t>(processorCount, 1, k_MaxSearchThreads);
    m_ThinkMs = PositiveSetting("KELVOR_AI_THINK_MS", k_DefaultThinkMs, k_MaxThinkMs);
    m_BudgetS = PositiveSetting("KELVOR_AI_BUDGET_S", k_DefaultBudgetS, k_MaxBudgetS);
    if (dataPath == nullptr) {
        LibraryLog::Error("Initialize without a rules folder; no game can start");
        return;
    }
    const kelvorlib::data::ScriptLoader::Result result = kelvorlib::data::ScriptLoader::Load(dataPath);
    if (!result.Ok()) {
        LibraryLog::Error("rules scripts in \"{}\" cannot be used, no game can start: {}", dataPath, result.Error);
        return;
    }
    m_Database = result.Database;
}

void KelvorRuntime::Shutdown()
{
    ExitCurrentGame();
    m_Database.reset();
    m_Callbacks = {};
}

// Tests everything the start methods rely on and logs the reason for a refusal. It changes no
// state, but callers have already ended the previous game by then, so a refused start leaves no
// game running.
bool KelvorRuntime::CheckStart(const void* parameters, int32_t numPlayers, const void* players) const
{
    if (!m_Database) {
        LibraryLog::Error("game start refused: the rules scripts are not loaded");
        return false;
    }
    // Later code reads exactly two player records whatever numPlayers says, so any other count has
    // to stop here.
    if (parameters == nullptr || players == nullptr || numPlayers != 2) {
        LibraryLog::Error("game start refused: it needs parameters and 2 players, got {}", numPlayers);
        return false;
    }
    const GameParameters read = GameParameters::Read(Bytes(parameters, GameParameters::k_Size));
    // The unsigned cast turns a negative value into a huge one, so this single comparison refuses
    // both ends: -1 becomes 4294967295.
    if (static_cast<uint32_t>(read.scenario) > static_cast<uint32_t>(engine::records::EScenario::OSTREL)) {
        LibraryLog::Error("game start refused: scenario {} is not available", static_cast<int>(read.scenario));
        return false;
    }
    if (static_cast<uint32_t>(read.chooseSidesMethod) > 3 || read.additionalInfluence < -50
        || read.additionalInfluence > 50) {
        LibraryLog::Error("game start refused: parameters out of range");
        return false;
    }
    return true;
}

// Expects `players` to point to two consecutive records, which CheckStart has to confirm
// beforehand.
std::array<Seat, 2> KelvorRuntime::ReadSeats(const void* players) const
{
    const auto records = engine::records::ReadRecords<AppPlayerData>(Bytes(players, 2 * AppPlayerData::k_Size), 2);
    std::array<Seat, 2> seats;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const AppPlayerData& player = records[i];
        // Unknown types and levels from the caller play as the easy computer.
        const bool knownType = static_cast<uint8_t>(player.playerType) <= 2;
        // Type and level are judged separately: a player with type 7 and level 2 becomes a
        // computer player that keeps level 2.
        const bool knownLevel = static_cast<uint8_t>(player.aiDifficultyLevel) <= 3;
        seats[i] = { .m_PlayerId = player.id,
                     .m_Type = knownType ? player.playerType : AppPlayerData::PlayerType::PlayerType_AI,
                     .m_Level
                     = knownLevel ? player.aiDifficultyLevel : AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Easy,
                     .m_Name = player.name,
                     .m_Avatars = player.userAvatars };
    }
    return seats;
}

void KelvorRuntime::StartGame(const void* parameters, int32_t numPlayers, const void* players, uint32_t seed)
{
    ExitCurrentGame();
    if (!CheckStart(parameters, numPlayers, players))
        return;
    // CheckStart only answers yes or no, so the parameters are decoded again here.
    const GameParameters read = GameParameters::Read(Bytes(parameters, GameParameters::k_Size));
    m_Game = GameSession::Start(*m_Database, read, ReadSeats(players), seed);
    ConfigureGame();
}

// Works like StartGame, with scripted steps and fixed chance results added. Bad draw or die
// entries are logged and skipped rather than refusing the start.
void KelvorRuntime::StartTutorial(const void* parameters, int32_t numPlayers, const void* players, uint32_t seed,
                                  int32_t setupCount, const void* setupSteps, int32_t aiCount, const void* aiSteps,
                                  int32_t drawCount, const uint16_t* drawOrder, int32_t dieCount, const uint8_t* dice)
{
    ExitCurrentGame();
    if (!CheckStart(parameters, numPlayers, players))
        return;
    const GameParameters read = GameParameters::Read(Bytes(parameters, GameParameters::k_Size));
    GameSession::Tutorial tutorial { .m_Setup = ai::TutorialScript(ReadSteps(setupCount, setupSteps)),
                                     .m_Computer = ai::TutorialScript(ReadSteps(aiCount, aiSteps)) };
    rules::ChanceScript chance;
    for (int32_t i = 0; drawOrder != nullptr && i < std::min(drawCount, k_MaxScriptEntries); ++i) {
        // Caller card numbers are shifted by k_CardInstanceOffset, so the offset comes off before
        // the database lookup. A skipped entry leaves no gap; the cards after it move up.
        const int card = drawOrder[i] - rules::k_CardInstanceOffset;
        if (m_Database->Card(card) != nullptr)
            chance.m_DrawOrder.push_back(static_cast<int16_t>(card));
        else
            LibraryLog::Warning("tutorial draw order entry {} names no card", drawOrder[i]);
    }
    for (int32_t i = 0; dice != nullptr && i < std::min(dieCount, k_MaxScriptEntries); ++i) {
        // Dice {3, 0, 5} become the script 3, 5.
        if (dice[i] >= 1 && dice[i] <= 6)
            chance.m_Dice.push_back(static_cast<int8_t>(dice[i]));
        else
            LibraryLog::Warning("tutorial die result {} is not a die value", dice[i]);
    }
    m_Game = GameSession::Start(*m_Database, read, ReadSeats(players), seed, std::move(tutorial), std::move(chance));
    ConfigureGame();
}

// Seats and parameters are not passed in; the session is rebuilt from the blob and its version. On
// failure m_Game is empty and `error` holds the reason.
void KelvorRuntime::ResumeGame(const void* blob, int32_t size, int32_t version)
{
    ExitCurrentGame();
    if (!m_Database) {
        LibraryLog::Error("resume refused: the rules scripts are not loaded");
        return;
    }
    if (blob == nullptr || size <= 0) {
        LibraryLog::Error("resume refused: no saved game given");
        return;
    }
    std::string error;
    m_Game = GameSession::Resume(*m_Database, Bytes(blob, static_cast<std::size_t>(size)), version, error);
    if (!m_Game)
        LibraryLog::Error("resume refused: {}", error);
    // Also reached after a failed resume, which is harmless because ConfigureGame tests m_Game.
    ConfigureGame();
}

// Returns true once the session object exists. The search limits are not applied here, as they go
// only to m_Game.
bool KelvorRuntime::StartOnline(uint32_t gameId, int32_t localUserId, OnlineGameSession::Transport transport)
{
    ExitCurrentGame();
    if (!m_Database) {
        LibraryLog::Error("online game refused: the rules scripts are not loaded");
        return false;
    }
    m_Online = std::make_unique<OnlineGameSession>(*m_Database, gameId, localUserId, std::move(transport));
    return true;
}

// Must run after m_Game is assigned, because each new session needs the limits again. The budget
// is kept in seconds and passed on in milliseconds, so 30 becomes 30000.
void KelvorRuntime::ConfigureGame()
{
    if (m_Game)
        m_Game->SetSearch(m_SearchThreads, m_ThinkMs, m_BudgetS * 1000);
}

}
