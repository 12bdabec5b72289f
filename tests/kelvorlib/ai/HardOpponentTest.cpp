#include "kelvorlib/ai/HardOpponent.h"

#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kelvorlib::ai::test {

namespace {

using rules::EPlayer;

// One thread and a playout bound: the search repeats itself exactly.
HardOpponent::Settings Bounded(uint64_t seed, int playouts = 24)
{
    return { .m_Threads = 1, .m_ThinkMs = 600'000, .m_MaxPlayouts = playouts, .m_Seed = seed };
}

// Positions with a real choice, from several games and moments.
std::vector<rules::Engine> Positions()
{
    std::vector<rules::Engine> positions;
    for (const auto& [seed, decisions] : { std::pair { 41, 30 }, std::pair { 42, 55 }, std::pair { 43, 90 } })
    {
        rules::Engine engine = SearchTestGames::AfterDecisions(seed, decisions);
        SearchTestGames::ToRealChoice(engine);
        if (engine.Pending() != nullptr)
            positions.push_back(engine);
    }
    return positions;
}

std::vector<int> Choices(const rules::Engine& engine)
{
    std::vector<int> choices;
    for (uint64_t seed = 1; seed <= 4; ++seed)
        choices.push_back(HardOpponent::Choose(engine, Bounded(seed)).m_Position);
    return choices;
}

}

TEST(HardOpponentTest, TheOpponentsRealHandDoesNotChangeTheChoices)
{
    const std::vector<rules::Engine> positions = Positions();
    ASSERT_FALSE(positions.empty());
    for (const rules::Engine& engine : positions)
    {
        const EPlayer viewer = engine.Pending()->m_Side;
        rules::Engine swapped(engine.Database());
        swapped.SetEventsEnabled(false);
        swapped.Resume(SearchTestGames::WithOpponentHandSwapped(engine.State(), viewer));
        ASSERT_NE(swapped.State().m_Hand, engine.State().m_Hand);
        EXPECT_EQ(Choices(engine), Choices(swapped));
    }
}

TEST(HardOpponentTest, OneThreadWithAPlayoutBoundRepeatsItself)
{
    for (const rules::Engine& engine : Positions())
    {
        const HardOpponent::Settings settings = Bounded(77);
        EXPECT_EQ(HardOpponent::Choose(engine, settings).m_Position, HardOpponent::Choose(engine, settings).m_Position);
    }
}

TEST(HardOpponentTest, AnswersEveryDecisionOfAGameWithAnOptionItMayChoose)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(44, 0);
    int searched = 0;
    for (int i = 0; i < 60 && engine.Pending() != nullptr; ++i)
    {
        const rules::Decision decision = *engine.Pending();
        const EasyOpponent::Choice choice = HardOpponent::Choose(engine, Bounded(static_cast<uint64_t>(i), 8));
        ASSERT_GE(choice.m_Position, 0);
        ASSERT_LT(choice.m_Position, static_cast<int>(decision.m_Options.size()));
        const rules::SelectionHint hint = decision.m_Options[choice.m_Position].m_Hint;
        if (decision.m_Options.size() > 1 && rules::IsSide(decision.m_Side))
        {
            ++searched;
            EXPECT_NE(hint, rules::SelectionHint::CANCEL);
        }
        ASSERT_TRUE(engine.Select(choice.m_Position, choice.m_Data));
    }
    EXPECT_GT(searched, 10);
}

// The bound is measured with a wide margin: slow machines and sanitizers stretch a playout, and
// the search must still stop near its bound rather than run on.
TEST(HardOpponentTest, StopsNearItsTimeBound)
{
    const std::vector<rules::Engine> positions = Positions();
    ASSERT_FALSE(positions.empty());
    constexpr int k_BoundMs = 150;
    for (int threads : { 1, 3 })
    {
        const auto started = std::chrono::steady_clock::now();
        std::atomic<float> progress { 0.0f };
        HardOpponent::Choose(positions.back(), { .m_Threads = threads, .m_ThinkMs = k_BoundMs, .m_Seed = 3 }, &progress);
        const auto elapsed = std::chrono::steady_clock::now() - started;
        EXPECT_LT(elapsed, std::chrono::milliseconds(k_BoundMs * 8)) << threads << " threads";
        EXPECT_EQ(progress.load(), 1.0f);
    }
}

TEST(HardOpponentTest, ASetStopEndsTheSearchAtOnce)
{
    const std::vector<rules::Engine> positions = Positions();
    ASSERT_FALSE(positions.empty());
    const std::atomic<bool> stop { true };
    const auto started = std::chrono::steady_clock::now();
    const EasyOpponent::Choice choice =
        HardOpponent::Choose(positions.front(), { .m_Threads = 2, .m_ThinkMs = 600'000, .m_Seed = 1 }, nullptr, &stop);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_LT(choice.m_Position, static_cast<int>(positions.front().Pending()->m_Options.size()));
}

}
