#include "kelvorlib/ai/ThinkingJob.h"

#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kelvorlib::ai::test {

TEST(ThinkingJobTest, ThinksOnItsOwnThreadAndDeliversTheSearchsChoice)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(51, 30);
    SearchTestGames::ToRealChoice(engine);
    ASSERT_NE(engine.Pending(), nullptr);
    const HardOpponent::Settings settings { .m_Threads = 1, .m_ThinkMs = 600'000, .m_MaxPlayouts = 30, .m_Seed = 8 };

    ThinkingJob job(engine, settings);
    std::vector<float> seen;
    while (!job.Result())
    {
        seen.push_back(job.Progress());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(job.Progress(), 1.0f);
    EXPECT_EQ(job.Result()->m_Position, HardOpponent::Choose(engine, settings).m_Position);
}

TEST(ThinkingJobTest, DroppingAJobStopsItsSearch)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(52, 30);
    SearchTestGames::ToRealChoice(engine);
    ASSERT_NE(engine.Pending(), nullptr);
    const auto started = std::chrono::steady_clock::now();
    {
        ThinkingJob job(engine, { .m_Threads = 2, .m_ThinkMs = 600'000, .m_Seed = 1 });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(job.Result());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

}
