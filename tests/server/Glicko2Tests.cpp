/*
 * Pins the rating update to known numbers, to symmetry between a win and a loss, and to the idle
 * case, where the rating stays put and the deviation grows.
 */
#include "server/Glicko2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace server {
namespace {

// The worked example of Glickman's "Example of the Glicko-2 system".
TEST(Glicko2, MatchesThePublishedExample)
{
    const Glicko2::Result results[] = {
        { { 1400, 30, 0.06 }, 1.0 },
        { { 1550, 100, 0.06 }, 0.0 },
        { { 1700, 300, 0.06 }, 0.0 },
    };
    const Glicko2::Rating updated = Glicko2::Update({ 1500, 200, 0.06 }, results, 0.5);
    EXPECT_NEAR(updated.m_Rating, 1464.06, 0.01);
    EXPECT_NEAR(updated.m_Deviation, 151.52, 0.01);
    EXPECT_NEAR(updated.m_Volatility, 0.05999, 0.00001);
}

TEST(Glicko2, AWinAgainstAnEqualRaisesAndALossLowers)
{
    const Glicko2::Rating start {};
    const Glicko2::Result win { start, 1.0 };
    const Glicko2::Result loss { start, 0.0 };
    const auto up = Glicko2::Update(start, std::span(&win, 1));
    const auto down = Glicko2::Update(start, std::span(&loss, 1));
    EXPECT_GT(up.m_Rating, 1500);
    EXPECT_LT(down.m_Rating, 1500);
    // Against an equal opponent the expected score is one half, so a win and a loss move the
    // rating equally far in opposite directions.
    EXPECT_NEAR(up.m_Rating - 1500, 1500 - down.m_Rating, 1e-6);
    EXPECT_LT(up.m_Deviation, 350);
}

TEST(Glicko2, NoGamesOnlyWidensTheDeviation)
{
    const auto idle = Glicko2::Update({ 1600, 50, 0.06 }, {});
    EXPECT_EQ(idle.m_Rating, 1600);
    // Dividing by 173.7178 converts to the Glicko-2 scale: 50 becomes about 0.2878, and adding
    // 0.06 squared under the root gives about 51.07 back.
    const double phi = 50 / 173.7178;
    EXPECT_NEAR(idle.m_Deviation, std::sqrt(phi * phi + 0.06 * 0.06) * 173.7178, 1e-9);
}

}
}
