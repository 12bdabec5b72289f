/*
 * Checks the command line of the table bot, which has options of its own and also takes game
 * choices that end up in m_Match, the options of a bot match. The tests cover the defaults, both
 * kinds of option and the input that is refused. A good list must give options; a bad one must
 * give none and an error text.
 */
#include "tools/tablebot/TableBotOptions.h"

#include <gtest/gtest.h>

namespace tablebot::test {

namespace {

using Side = TableBotOptions::Side;
using Level = botmatch::MatchOptions::Level;

}

TEST(TableBotOptionsTest, OwnOptionsAndTheGameChoicesItSharesWithBotmatch)
{
    struct Case
    {
        std::vector<std::string> m_Arguments;
        Side m_Side;
        Level m_Level;
        int m_Games;
        int m_MaxSteps;
        std::optional<std::filesystem::path> m_Snapshots;
        // Has a default, so only the row that asks for taps has to name it.
        bool m_bTapsOnly { false };
    };
    // The first row pins the defaults: the USSR side against the easy level, one game and no
    // snapshots. The others change some options and show that the rest keep these values, in
    // whatever order the options are given.
    const std::vector<Case> cases {
        { {}, Side::USSR, Level::AIDifficultyLevel_Easy, 1, TableBotOptions::k_DefaultMaxSteps, std::nullopt },
        { { "--side", "us", "--level", "hard", "--games", "20" },
          Side::US,
          Level::AIDifficultyLevel_Hard,
          20,
          TableBotOptions::k_DefaultMaxSteps,
          std::nullopt },
        { { "--games", "10", "--side", "hotseat", "--snapshots", "out/pictures", "--max-steps", "300" },
          Side::Hotseat,
          Level::AIDifficultyLevel_Easy,
          10,
          300,
          std::filesystem::path("out/pictures") },
        { { "--taps-only", "--side", "us" },
          Side::US,
          Level::AIDifficultyLevel_Easy,
          1,
          TableBotOptions::k_DefaultMaxSteps,
          std::nullopt,
          true },
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<TableBotOptions> options = TableBotOptions::Parse(c.m_Arguments, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->m_Side, c.m_Side);
        EXPECT_EQ(options->m_Match.m_Level, c.m_Level);
        EXPECT_EQ(options->m_Match.m_Games, c.m_Games);
        EXPECT_EQ(options->m_MaxSteps, c.m_MaxSteps);
        EXPECT_EQ(options->m_Snapshots, c.m_Snapshots);
        EXPECT_EQ(options->m_bTapsOnly, c.m_bTapsOnly);
    }
}

// One long list mixes the shared choices, so each must take its own value and leave the next one
// to the parser. The three card options add up to 15, just as they do for a bot match.
TEST(TableBotOptionsTest, SharedChoicesReachTheGame)
{
    std::string error;
    const auto options
        = TableBotOptions::Parse({ "--optional", "--promo", "both", "--alt-space", "--scenario", "ostrel", "--sides",
                                   "bid", "--think-ms", "250", "--jobs", "4", "--seed", "9" },
                                 error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->m_Match.CardFlags(), 15u);
    EXPECT_EQ(options->m_Match.m_Scenario, engine::records::EScenario::OSTREL);
    EXPECT_EQ(options->m_Match.m_Sides, engine::records::EChooseSidesMethod::BID);
    EXPECT_EQ(options->m_Match.m_ThinkMs, 250);
    EXPECT_EQ(options->m_Match.m_Jobs, 4);
    EXPECT_EQ(options->m_Match.m_Seed, 9u);
}

TEST(TableBotOptionsTest, RefusesWhatItDoesNotUnderstand)
{
    // Besides bad or missing values, the list holds options that are refused as such: --local,
    // --vs and --timing are not among the shared choices. A limit of 0 steps is refused like one
    // that is no number.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>> { { "--side", "both" },
                                                 { "--side" },
                                                 { "--max-steps", "0" },
                                                 { "--max-steps", "ten" },
                                                 { "--snapshots", "" },
                                                 { "--local" },
                                                 { "--vs", "hard" },
                                                 { "--timing" },
                                                 { "--level", "expert" },
                                                 { "--frobnicate", "1" } }) {
        // Declared anew for each row, so the check for a text below is about this list alone.
        std::string error;
        EXPECT_FALSE(TableBotOptions::Parse(arguments, error).has_value()) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

}
