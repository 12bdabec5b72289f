#pragma once

#include "engine/abi/KelvorLibAbi.h"
#include "kelvorlib/api/GameSession.h"
#include "kelvorlib/api/OnlineGameSession.h"

#include <memory>
#include <span>

namespace kelvorlib::api {

// The library's one runtime object behind the C entry points: the rules database loaded by
// Initialize, the registered callbacks and the current game. A failed load is logged once and
// then every start is refused, so no game ever runs on half-read rules.
class KelvorRuntime
{
public:
    static constexpr int k_DefaultThinkMs = 2000;
    static constexpr int k_MaxThinkMs = 60'000;
    static constexpr int k_MaxSearchThreads = 64;
    // The hard level's thinking over a whole game, in seconds on one core; medium takes a quarter.
    static constexpr int k_DefaultBudgetS = 56;
    static constexpr int k_MaxBudgetS = 24 * 3600;

    static KelvorRuntime& Instance();

    // The processor count sets the threads of the computer's search; its time bound per decision
    // comes from the environment variable KELVOR_AI_THINK_MS (milliseconds), its budget per game
    // from KELVOR_AI_BUDGET_S (seconds).
    void Initialize(const char* dataPath, int32_t processorCount = 1);
    void Shutdown();
    bool IsInitialized() const { return m_Database != nullptr; }

    void SetSaveDataFunc(KelvorSaveWorldDataFunc function) { m_Callbacks.m_Save = function; }
    void SetGameOptionsListener(KelvorGameOptionsListenerFunc function) { m_Callbacks.m_Options = function; }
    const GameSession::Callbacks& Callbacks() const { return m_Callbacks; }

    void StartGame(const void* parameters, int32_t numPlayers, const void* players, uint32_t seed);
    void StartTutorial(const void* parameters, int32_t numPlayers, const void* players, uint32_t seed,
                       int32_t setupCount, const void* setupSteps, int32_t aiCount, const void* aiSteps,
                       int32_t drawCount, const uint16_t* drawOrder, int32_t dieCount, const uint8_t* dice);
    void ResumeGame(const void* blob, int32_t size, int32_t version);
    // Makes the online game the current one; false (and no game) without loaded rules.
    bool StartOnline(uint32_t gameId, int32_t localUserId, OnlineGameSession::Transport transport);
    void ExitCurrentGame()
    {
        m_Game.reset();
        m_Online.reset();
    }

    // The game the state queries read (an online game's mirror); null when none runs.
    GameSession* Game() { return m_Online ? m_Online->Mirror() : m_Game.get(); }
    // Null unless the current game is an online one.
    OnlineGameSession* Online() { return m_Online.get(); }

private:
    bool CheckStart(const void* parameters, int32_t numPlayers, const void* players) const;
    std::array<Seat, 2> ReadSeats(const void* players) const;
    // Hands the search settings to a game just started or resumed.
    void ConfigureGame();

    std::shared_ptr<const rules::RulesDatabase> m_Database;
    GameSession::Callbacks m_Callbacks;
    int m_SearchThreads { 1 };
    int m_ThinkMs { k_DefaultThinkMs };
    int m_BudgetS { k_DefaultBudgetS };
    std::unique_ptr<GameSession> m_Game;
    std::unique_ptr<OnlineGameSession> m_Online;
};

}
