#pragma once

#include "engine/records/GameOption.h"
#include "tools/botmatch/MatchOptions.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace botmatch {

// One game played through the library's entry points, pumped as the front end pumps it: a batch
// of events per UpdateGame, decoded with the front end's reader, then the invariants checked from
// the state queries. A local seat (with --local) answers every list it is offered with a random
// option and commits whenever the library asks. Broken invariants are collected as errors.
class BotGame
{
public:
    struct Result
    {
        bool m_bFinished { false };
        int m_Moves { 0 };
        // The seat of the winner: 0 for the first level's, 1 for the second's, -1 for none.
        int m_WinnerSeat { -1 };
        std::vector<std::string> m_Errors;
        // With --card-stats: how often each card's event occurred, by card number, from the turn log.
        std::map<int32_t, int> m_CardEvents;
        // With --timing: each decision of the first level's computer, in seconds from the call after
        // which it was thinking to the call that delivered its choice (for a choice ready at once,
        // those two calls' own time), with whether it searched (its thinking showed progress) and
        // whether its choice was ready at once (shown done when the thinking first showed); and
        // the longest UpdateGame call, in seconds.
        struct Decision
        {
            double m_Seconds { 0.0 };
            bool m_bSearched { false };
            bool m_bAtOnce { false };
        };
        std::vector<Decision> m_Decisions;
        double m_LongestCall { 0.0 };
    };

    // The most UpdateGame calls one game may take before it counts as never ending: room for two
    // hard computers at their default 2 s bound, a frame apart.
    static constexpr int k_MaxCalls = 2'000'000;
    // Calls in a row without events, list or thinking before the game counts as stuck.
    static constexpr int k_MaxIdleCalls = 50;
    // The pause between calls while a computer thinks, as a frame would pass; none once its
    // progress shows the choice is ready.
    static constexpr int k_FrameMs = 1;

    BotGame(const MatchOptions& options, int index);
    Result Play();

private:
    static void OnOptions(int32_t playerID, const char* prompt, int32_t count, const void* options);

    void StartGame();
    // Decodes one batch; false when the front end's reader would reject it.
    bool ReadBatch(int32_t count);
    void AnswerList();
    void CheckInvariants();
    void CountCardEvents();
    // True while a computer decides; its progress and its player id go to the arguments.
    bool ComputerThinking(float& progress, int32_t& player) const;
    void TimeDecision(bool computer, int32_t thinker, float progress, int32_t count,
                      std::chrono::steady_clock::time_point now, double callSeconds);
    void Error(const std::string& what);

    MatchOptions m_Options;
    int m_Index { 0 };
    uint32_t m_GameSeed { 0 };
    std::mt19937 m_Random;
    std::vector<std::byte> m_Buffer;
    Result m_Result;

    std::vector<engine::records::GameOption> m_List;
    bool m_bNewList { false };
    bool m_bCommitAsked { false };
    bool m_bLoadComplete { false };
    bool m_bGameOver { false };
    float m_LastThinking { 0.0f };
    std::optional<std::chrono::steady_clock::time_point> m_DecisionStart;
    bool m_bDecisionSearched { false };
    float m_DecisionProgress { 0.0f };
    // For a decision whose choice was ready when it first showed: the call that made it, in seconds.
    std::optional<double> m_ReadyCallSeconds;

    static BotGame* s_Current;
};

}
