/*
 * Checks how the command line of a bot match becomes MatchOptions: the values that options set,
 * the defaults that stay without them, and the input that is refused. The tests run tables of
 * argument lists through Parsed. A good list must give options, a bad one must give none and leave
 * an error text.
 */
#include "tools/botmatch/MatchOptions.h"

#include <gtest/gtest.h>

namespace botmatch::test {

namespace {

using engine::records::EChooseSidesMethod;
using engine::records::EScenario;

// Takes the list by value, so the rows of a table stay as they are whatever Parse does with its
// argument.
std::optional<MatchOptions> Parsed(std::vector<std::string> arguments, std::string& error)
{
    return MatchOptions::Parse(arguments, error);
}

}

TEST(MatchOptionsTest, GameOptionsOfScenarioCardsAndSides)
{
    struct Case
    {
        std::vector<std::string> m_Arguments;
        EScenario m_Scenario;
        // The flags add up: --promo 1 gives 2, --promo 2 gives 4 and both give 6. With --optional
        // and --alt-space, which bring the other 9, the sum is 15.
        uint32_t m_CardFlags;
        // Stays empty unless --sides is given, so that no choice differs from every named method.
        std::optional<EChooseSidesMethod> m_Sides;
    };
    const std::vector<Case> cases {
        { {}, EScenario::STANDARD, 0, std::nullopt },
        { { "--scenario", "ccw" }, EScenario::CCW, 0, std::nullopt },
        { { "--scenario", "latewar", "--promo", "1" }, EScenario::LATEWAR, 2, std::nullopt },
        { { "--scenario", "ostrel", "--promo", "2", "--sides", "bid" }, EScenario::OSTREL, 4, EChooseSidesMethod::BID },
        { { "--optional", "--promo", "both", "--alt-space", "--sides", "random" },
          EScenario::STANDARD,
          15,
          EChooseSidesMethod::RANDOM },
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<MatchOptions> options = Parsed(c.m_Arguments, error);
        // Ends the test on a refused list, since the lines below read through options.
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->m_Scenario, c.m_Scenario);
        EXPECT_EQ(options->CardFlags(), c.m_CardFlags);
        EXPECT_EQ(options->m_Sides, c.m_Sides);
    }
}

// The bound per decision and the budget per game are separate settings, each 0 (the library's
// own) unless given.
TEST(MatchOptionsTest, ThinkingBoundAndBudget)
{
    struct Case
    {
        std::vector<std::string> m_Arguments;
        int m_ThinkMs;
        int m_BudgetS;
    };
    // The numbers are kept in the unit they are typed in, so 60 seconds stay 60. The last row
    // gives the two options in the other order, which must not matter.
    const std::vector<Case> cases {
        { {}, 0, 0 },
        { { "--think-ms", "2000" }, 2000, 0 },
        { { "--budget-s", "60" }, 0, 60 },
        { { "--budget-s", "30", "--think-ms", "500" }, 500, 30 },
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<MatchOptions> options = Parsed(c.m_Arguments, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->m_ThinkMs, c.m_ThinkMs);
        EXPECT_EQ(options->m_BudgetS, c.m_BudgetS);
    }
}

// A match in parts: each part names its first game and plays the games from there.
TEST(MatchOptionsTest, FirstGameOfAPart)
{
    // Games are counted from 0, the default. The number of games in the part leaves its first game
    // unchanged.
    for (const auto& [arguments, first] : std::vector<std::pair<std::vector<std::string>, int>> {
             { {}, 0 }, { { "--first-game", "150", "--games", "50" }, 150 } }) {
        std::string error;
        const std::optional<MatchOptions> options = Parsed(arguments, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->m_FirstGame, first);
    }
}

TEST(MatchOptionsTest, UnknownValuesAreRefused)
{
    // Among these are the beginning of a valid name ("late" for "latewar"), an option without its
    // value, negative numbers, and "1.5", which starts like a whole number but is not one.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>> { { "--scenario", "late" },
                                                 { "--promo", "3" },
                                                 { "--sides", "creator" },
                                                 { "--scenario" },
                                                 { "--budget-s", "-1" },
                                                 { "--budget-s", "1.5" },
                                                 { "--first-game", "-1" } }) {
        // Fresh for each row, so a text left by an earlier row cannot pass for this one's error.
        std::string error;
        EXPECT_FALSE(Parsed(arguments, error).has_value()) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

}
