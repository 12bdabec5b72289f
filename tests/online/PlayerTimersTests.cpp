/*
 * Checks the two lookups behind the player timer choices: seconds to label, which needs an exact
 * match, and seconds to the index of the nearest offered choice, which accepts any value. The
 * second relies on an ascending table, so that order has its own test.
 */
#include "online/PlayerTimers.h"

#include <gtest/gtest.h>

#include <vector>

namespace online {
namespace {

TEST(PlayerTimers, EachOfferedAndDeprecatedValueHasItsLabelAndAnythingElseIsUnknown)
{
    struct Case
    {
        int32_t seconds;
        const char* label;
    };
    // The first nine are the offered choices and the next four the deprecated ones. 2701 is one
    // second off a known value and is still unknown, so labels are not rounded.
    const Case cases[] = {
        { 2700, "45 Minutes" },       { 5400, "90 Minutes" },
        { 10800, "3 Hours" },         { 21600, "6 Hours" },
        { 86400, "1 Day" },           { 259200, "3 Days" },
        { 604800, "7 Days" },         { 1814400, "21 Days" },
        { 3888000, "45 Days" },       { 1800, "30 Minutes" },
        { 3600, "1 Hour" },           { 7200, "2 Hours" },
        { 14400, "4 Hours" },         { 2701, "ERROR: Time Unknown" },
        { 0, "ERROR: Time Unknown" }, { -2700, "ERROR: Time Unknown" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerTimers::GetTimeStringFromSeconds(c.seconds), c.label) << c.seconds;
}

TEST(PlayerTimers, TheOfferedTableIsAscendingForTheHalvingSearch)
{
    const auto& options = PlayerTimers::s_playerTimerOptions;
    // The comparison is strict, so a duplicate entry fails as well as one out of order.
    for (size_t i = 1; i < options.size(); ++i)
        EXPECT_LT(options[i - 1], options[i]) << i;
}

TEST(PlayerTimers, TheClosestOfferedChoiceOfAnyStoredValue)
{
    struct Case
    {
        int32_t seconds;
        int32_t index;
    };
    // Values outside the table clamp to index 0 or 8. The others probe midpoints: 4050 is 1350
    // away from both 2700 and 5400 and stays at 0, while 4051 moves to 1. INT32_MIN is there
    // because its distance to an entry does not fit in 32 bits.
    const Case cases[] = {
        { 10800, 2 },   { 2700, 0 },      { 3888000, 8 }, { 0, 0 },     { -5, 0 },      { INT32_MIN, 0 },
        { 5000000, 8 }, { INT32_MAX, 8 }, { 4050, 0 },    { 4051, 1 },  { 1800, 0 },    { 3600, 0 },
        { 7200, 1 },    { 14400, 2 },     { 16200, 2 },   { 16201, 3 }, { 2851200, 7 }, { 2851201, 8 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerTimers::GetClosestValue(c.seconds, PlayerTimers::s_playerTimerOptions), c.index) << c.seconds;
    // A stored deprecated value reads back as the nearest choice a screen can offer.
    EXPECT_STREQ(PlayerTimers::s_playerTimerText[static_cast<size_t>(
                     PlayerTimers::GetClosestValue(1800, PlayerTimers::s_playerTimerOptions))],
                 "45 Minutes");
}

TEST(PlayerTimers, TheClosestValueOfOtherTablesAndTheirEdges)
{
    const std::vector<int32_t> one { 100 };
    const std::vector<int32_t> spread { 50, 100, 200, 400 };
    EXPECT_EQ(PlayerTimers::GetClosestValue(-1000, one), 0);
    EXPECT_EQ(PlayerTimers::GetClosestValue(1000, one), 0);
    EXPECT_EQ(PlayerTimers::GetClosestValue(150, spread), 1) << "a tie goes to the lower index";
    EXPECT_EQ(PlayerTimers::GetClosestValue(151, spread), 2);
    EXPECT_EQ(PlayerTimers::GetClosestValue(399, spread), 3);
    // An empty table has no closest entry, so the result is -1 and must not be used as an index.
    EXPECT_EQ(PlayerTimers::GetClosestValue(5, {}), -1);
}

}
}
