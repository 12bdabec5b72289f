/*
 * Checks the job that runs a computer player's search away from the calling thread. Making a job
 * starts the search on the given position, the caller polls Progress and Result meanwhile, and
 * destroying the job ends a search still under way. Decisions that need no search take a shorter
 * path and have their answer from the start. The positions come from seeded games, so a job's
 * choice can be compared with a direct call.
 */
#include "kelvorlib/ai/ThinkingJob.h"

#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace kelvorlib::ai::test {

TEST(ThinkingJobTest, ThinksOnItsOwnThreadAndDeliversTheSearchsChoice)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(51, 30);
    SearchTestGames::ToRealChoice(engine);
    ASSERT_NE(engine.Pending(), nullptr);
    // The limit of 30 playouts is meant to end the search, not the 600 seconds; with one thread
    // and a fixed seed the direct call below can repeat it.
    const HardOpponent::Settings settings { .m_Threads = 1, .m_ThinkMs = 600'000, .m_MaxPlayouts = 30, .m_Seed = 8 };

    ThinkingJob job(engine, settings);
    std::vector<float> seen { job.Progress() };
    while (!job.Result()) {
        // Only changes are kept, so the list stays short however often the loop polls.
        if (const float progress = job.Progress(); progress != seen.back())
            seen.push_back(progress);
        std::this_thread::yield();
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(job.Progress(), 1.0f);
    EXPECT_EQ(job.Result()->m_Position, HardOpponent::Choose(engine, settings).m_Position);
}

TEST(ThinkingJobTest, DroppingAJobStopsItsSearch)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(52, 30);
    SearchTestGames::ToRealChoice(engine);
    ASSERT_NE(engine.Pending(), nullptr);
    // On a clock that stands still only the stop can end the search: the drop returns only
    // when the stop reaches it (a fault shows as the program's timeout).
    const auto frozen = [] { return HardOpponent::Clock::time_point {}; };
    {
        // On a running clock the limit of 1 ms could end the search before the drop.
        ThinkingJob job(engine, { .m_Threads = 2, .m_ThinkMs = 1, .m_Seed = 1, .m_Now = frozen });
        EXPECT_FALSE(job.Result());
    }
}

TEST(ThinkingJobTest, ADecisionWithoutASearchIsAnsweredWhenTheJobIsMade)
{
    int seen = 0;
    for (uint64_t seed = 53; seed <= 56 && seen < 5; ++seed) {
        rules::Engine engine = SearchTestGames::AfterDecisions(seed, 0);
        for (int i = 0; i < 2000 && engine.Pending() != nullptr && seen < 5; ++i) {
            if (!HardOpponent::NeedsSearch(engine)) {
                // The result is read straight after construction with no polling, so it must be
                // there already.
                const ThinkingJob job(engine, { .m_Threads = 1, .m_ThinkMs = 600'000, .m_Seed = 1 });
                ASSERT_TRUE(job.Result().has_value());
                EXPECT_EQ(job.Progress(), 1.0f);
                EXPECT_EQ(job.Result()->m_Position, EasyOpponent::Choose(engine).m_Position);
                ++seen;
            }
            const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
            engine.Select(choice.m_Position, choice.m_Data);
        }
    }
    // Without this count the test would pass even if no such decision had come up.
    EXPECT_EQ(seen, 5);
}

}
