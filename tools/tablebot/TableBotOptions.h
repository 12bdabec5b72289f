#pragma once

#include "tools/botmatch/MatchOptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tablebot {

// The command line of tablebot: botmatch's game choices (games, seed, computer level and bound,
// card sets, scenario, side choice, jobs) plus the seat the robot takes, where its snapshots go and
// how many actions one game may take.
struct TableBotOptions
{
    enum class Side
    {
        USSR,
        US,
        // Both seats are local players at one device; the robot plays both.
        Hotseat,
    };

    botmatch::MatchOptions m_Match;
    Side m_Side { Side::USSR };
    std::optional<std::filesystem::path> m_Snapshots;
    // Actions of the robot after which a game counts as unfinished.
    int m_MaxSteps { k_DefaultMaxSteps };
    // Cards of the table are only tapped (magnified and played from their panel); only a popup's
    // drop zone gets a card dragged onto it.
    bool m_bTapsOnly { false };

    static constexpr int k_DefaultMaxSteps = 20'000;
    static constexpr const char* k_Usage
        = "usage: tablebot [--games N] [--seed S] [--side ussr|us|hotseat] [--level easy|medium|hard] [--think-ms MS] "
          "[--optional] [--scenario standard|ccw|latewar|ostrel] [--promo 1|2|both] [--alt-space] [--sides bid|random] "
          "[--snapshots DIR] [--jobs N] [--max-steps N] [--taps-only]";

    // None, with the reason in error, for a command line it does not understand.
    static std::optional<TableBotOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
};

}
