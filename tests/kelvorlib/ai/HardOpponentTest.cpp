#include "kelvorlib/ai/HardOpponent.h"

#include "kelvorlib/ai/ThinkingBudget.h"
#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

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
    for (const auto& [seed, decisions] : { std::pair { 41, 30 }, std::pair { 42, 55 }, std::pair { 43, 90 } }) {
        rules::Engine engine = SearchTestGames::AfterDecisions(seed, decisions);
        SearchTestGames::ToRealChoice(engine);
        if (engine.Pending() != nullptr)
            positions.push_back(engine);
    }
    return positions;
}

// A clock that moves on by one step at each reading, from any thread; the search's time passes
// only as it looks at it.
class SteppedClock
{
public:
    explicit SteppedClock(std::chrono::milliseconds step) : m_Step(step) { }

    std::function<HardOpponent::Clock::time_point()> Now()
    {
        return [this] { return HardOpponent::Clock::time_point {} + m_Step * m_Readings.fetch_add(1); };
    }
    int Readings() const { return m_Readings.load(); }
    std::chrono::milliseconds Elapsed() const { return m_Step * Readings(); }

private:
    std::chrono::milliseconds m_Step;
    std::atomic<int> m_Readings { 0 };
};

int FirstAnswer(const rules::Decision& decision)
{
    for (int i = 0; i < static_cast<int>(decision.m_Options.size()); ++i)
        if (decision.m_Options[i].m_Hint != rules::SelectionHint::SPECIAL_CARD_INTERFACE
            && decision.m_Options[i].m_Hint != rules::SelectionHint::TRAP_INTERFACE
            && decision.m_Options[i].m_Hint != rules::SelectionHint::CANCEL)
            return i;
    return 0;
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
    for (const rules::Engine& engine : positions) {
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
    for (const rules::Engine& engine : Positions()) {
        const HardOpponent::Settings settings = Bounded(77);
        EXPECT_EQ(HardOpponent::Choose(engine, settings).m_Position, HardOpponent::Choose(engine, settings).m_Position);
    }
}

TEST(HardOpponentTest, AnswersEveryDecisionOfAGameWithAnOptionItMayChoose)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(44, 0);
    int searched = 0;
    for (int i = 0; i < 60 && engine.Pending() != nullptr; ++i) {
        const rules::Decision decision = *engine.Pending();
        const EasyOpponent::Choice choice = HardOpponent::Choose(engine, Bounded(static_cast<uint64_t>(i), 8));
        ASSERT_GE(choice.m_Position, 0);
        ASSERT_LT(choice.m_Position, static_cast<int>(decision.m_Options.size()));
        const rules::SelectionHint hint = decision.m_Options[choice.m_Position].m_Hint;
        if (decision.m_Options.size() > 1 && rules::IsSide(decision.m_Side)) {
            ++searched;
            EXPECT_NE(hint, rules::SelectionHint::CANCEL);
        }
        ASSERT_TRUE(engine.Select(choice.m_Position, choice.m_Data));
    }
    EXPECT_GT(searched, 10);
}

// The clock moves only when read (twice per playout): every thread stops once its slowest
// playout would pass the bound, so one thread ends within a playout of the bound. With more
// threads the others' readings also move a thread's clock during its playout, by however many
// the scheduler lets them make, so their margin is wider.
TEST(HardOpponentTest, StopsAtItsTimeBound)
{
    const std::vector<rules::Engine> positions = Positions();
    ASSERT_FALSE(positions.empty());
    constexpr std::chrono::milliseconds k_Bound { 150 };
    constexpr std::chrono::milliseconds k_Step { 5 };
    for (int threads : { 1, 3 }) {
        SteppedClock clock(k_Step);
        std::atomic<float> progress { 0.0f };
        const EasyOpponent::Choice choice = HardOpponent::Choose(
            positions.back(), { .m_Threads = threads, .m_ThinkMs = k_Bound.count(), .m_Seed = 3, .m_Now = clock.Now() },
            &progress);
        const std::chrono::milliseconds margin = threads == 1 ? k_Step * 2 : k_Bound / 4;
        EXPECT_LE(clock.Elapsed(), k_Bound + margin) << threads << " threads";
        EXPECT_GE(clock.Elapsed(), k_Bound / 2) << threads << " threads";
        EXPECT_EQ(progress.load(), 1.0f);
        EXPECT_LT(choice.m_Position, static_cast<int>(positions.back().Pending()->m_Options.size()));
    }
}

TEST(HardOpponentTest, ASetStopEndsTheSearchAtOnce)
{
    const std::vector<rules::Engine> positions = Positions();
    ASSERT_FALSE(positions.empty());
    const std::atomic<bool> stop { true };
    SteppedClock clock(std::chrono::milliseconds(1));
    const EasyOpponent::Choice choice = HardOpponent::Choose(
        positions.front(), { .m_Threads = 2, .m_ThinkMs = 600'000, .m_Seed = 1, .m_Now = clock.Now() }, nullptr, &stop);
    // The bound's own reading and each thread's start: no playout began.
    EXPECT_LE(clock.Readings(), 1 + 2);
    EXPECT_LT(choice.m_Position, static_cast<int>(positions.front().Pending()->m_Options.size()));
}

// A decision with one answer is answered without a search: the clock is read only to charge
// the budget.
TEST(HardOpponentTest, ADecisionWithOneAnswerIsNotSearched)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(45, 0);
    int seen = 0;
    for (int i = 0; i < 2000 && engine.Pending() != nullptr; ++i) {
        if (!HardOpponent::NeedsSearch(engine) && rules::IsSide(engine.Pending()->m_Side)) {
            SteppedClock clock(std::chrono::milliseconds(1));
            ThinkingBudget budget(std::chrono::seconds(60));
            std::atomic<float> progress { 0.0f };
            HardOpponent::Choose(engine, { .m_ThinkMs = 2000, .m_Seed = 1, .m_Now = clock.Now() }, &progress, nullptr,
                                 &budget);
            EXPECT_LE(clock.Readings(), 2);
            EXPECT_LE(budget.Spent(), std::chrono::milliseconds(1));
            EXPECT_EQ(progress.load(), 1.0f);
            ++seen;
        }
        const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
        engine.Select(choice.m_Position, choice.m_Data);
    }
    EXPECT_GE(seen, 5);
}

// A decision answered without a search gets the answer the search would give it: its only
// answer, or the one option the shortlist keeps; a decision left to the search has none.
TEST(HardOpponentTest, AnImmediateAnswerIsTheSearchsOwn)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(47, 0);
    int immediate = 0;
    int searched = 0;
    for (int i = 0; i < 2000 && engine.Pending() != nullptr; ++i) {
        if (rules::IsSide(engine.Pending()->m_Side)) {
            const HardOpponent::Settings settings { .m_MaxPlayouts = 12, .m_Seed = static_cast<uint64_t>(i) };
            const std::optional<EasyOpponent::Choice> answer = HardOpponent::Immediate(engine, settings);
            if (!HardOpponent::NeedsSearch(engine))
                EXPECT_TRUE(answer.has_value()) << i;
            if (answer) {
                EXPECT_EQ(answer->m_Position, HardOpponent::Choose(engine, settings).m_Position) << i;
                ++immediate;
            } else
                ++searched;
        }
        const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
        engine.Select(choice.m_Position, choice.m_Data);
    }
    EXPECT_GE(immediate, 5);
    EXPECT_GE(searched, 5);
}

// Over a whole game the budget holds: each decision takes at most its share of what is left
// (and never more than its bound), so the game's thinking ends within the budget, give or take a
// playout's readings for each decision.
TEST(HardOpponentTest, AGameThinksWithinItsBudgetAndEachDecisionWithinItsBound)
{
    constexpr std::chrono::milliseconds k_Step { 1 };
    constexpr int k_BoundMs = 400;
    for (const bool hard : { true, false }) {
        ThinkingBudget budget(HardOpponent::BudgetForLevel(hard, std::chrono::milliseconds(8000)));
        rules::Engine engine = SearchTestGames::AfterDecisions(46, 0);
        int searched = 0;
        int decisions = 0;
        for (int i = 0; i < 3000 && engine.Pending() != nullptr; ++i) {
            if (engine.Pending()->m_Side != EPlayer::USSR) {
                const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
                engine.Select(choice.m_Position, choice.m_Data);
                continue;
            }
            SteppedClock clock(k_Step);
            std::atomic<float> progress { 0.0f };
            HardOpponent::Settings settings = HardOpponent::ForLevel(hard, 1, k_BoundMs, static_cast<uint64_t>(i));
            settings.m_Now = clock.Now();
            const ThinkingBudget::Duration before = budget.Spent();
            const EasyOpponent::Choice choice = HardOpponent::Choose(engine, settings, &progress, nullptr, &budget);
            const ThinkingBudget::Duration took = budget.Spent() - before;
            EXPECT_LE(took, std::chrono::milliseconds(k_BoundMs) + 4 * k_Step);
            EXPECT_EQ(progress.load(), 1.0f);
            searched += clock.Readings() > 2 ? 1 : 0;
            ++decisions;
            engine.Select(choice.m_Position, choice.m_Data);
        }
        EXPECT_LE(budget.Spent(), budget.Total() + 4 * k_Step * decisions) << hard;
        EXPECT_GT(searched, 20) << hard;
    }
}

// Without a budget a decision's time is its bound (less the hand-over share): the progress
// shown at each reading of the clock is the share of that time passed, within a playout.
TEST(HardOpponentTest, ProgressFollowsTheShareOfTheDecisionsTime)
{
    const std::vector<rules::Engine> positions = Positions();
    ASSERT_FALSE(positions.empty());
    constexpr int k_BoundMs = 200;
    const double decisionMs = k_BoundMs * 0.97;
    SteppedClock clock(std::chrono::milliseconds(1));
    std::atomic<float> progress { 0.0f };
    std::vector<std::pair<double, float>> seen;
    const auto now = clock.Now();
    const auto reading = [&] {
        const HardOpponent::Clock::time_point time = now();
        seen.emplace_back(std::chrono::duration<double, std::milli>(time.time_since_epoch()).count(), progress.load());
        return time;
    };
    HardOpponent::Choose(positions.front(), { .m_ThinkMs = k_BoundMs, .m_Seed = 2, .m_Now = reading }, &progress);
    int between = 0;
    for (const auto& [elapsedMs, shown] : seen) {
        if (shown <= 0.0f || shown >= 1.0f)
            continue;
        ++between;
        EXPECT_NEAR(shown, elapsedMs / decisionMs, 4.0 / decisionMs) << elapsedMs << " ms";
    }
    EXPECT_GT(between, 20);
    EXPECT_EQ(progress.load(), 1.0f);
}

// Two options that are the same answer end alike in every world: after the first playouts of
// each the search stops instead of spending its bound (here a playout bound it would use up).
TEST(HardOpponentTest, EquivalentOptionsEndTheSearchAfterTheFirstPlayouts)
{
    const std::vector<rules::Engine> positions = Positions();
    ASSERT_FALSE(positions.empty());
    for (const rules::Engine& position : positions) {
        rules::GameState state = position.State();
        const rules::Option answer = state.m_Pending.m_Options[FirstAnswer(state.m_Pending)];
        state.m_Pending.m_Options = { answer, answer };
        rules::Engine engine(position.Database());
        engine.SetEventsEnabled(false);
        engine.Resume(state);
        ASSERT_EQ(engine.Pending()->m_Options.size(), 2u);
        SteppedClock clock(std::chrono::milliseconds(1));
        HardOpponent::Choose(engine, { .m_ThinkMs = 600'000, .m_MaxPlayouts = 300, .m_Seed = 4, .m_Now = clock.Now() });
        // The start, then two readings for each of the first three playouts of both options.
        EXPECT_LE(clock.Readings(), 1 + 2 * 3 * 2);
    }
}

}
