#pragma once

#include "engine/records/GameOption.h"
#include "tools/botmatch/MatchOptions.h"

#include <cstdint>
#include <random>
#include <string>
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
    };

    // The most UpdateGame calls one game may take before it counts as never ending.
    static constexpr int k_MaxCalls = 400'000;
    // Calls in a row without events, list or thinking before the game counts as stuck.
    static constexpr int k_MaxIdleCalls = 50;
    // The pause between calls while a computer thinks, as a frame would pass.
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
    bool ComputerThinking(float& progress) const;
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

    static BotGame* s_Current;
};

}
