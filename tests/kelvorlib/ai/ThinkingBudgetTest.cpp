/*
 * Checks how a game's thinking time is shared out among its decisions. A budget cuts each slice
 * from the time left, by the stake of the decision and the turn and round, and charging time
 * shrinks the later slices. The first two tests work on bare states built by hand, while the last
 * plays a seeded game with the easy computer to weigh real decisions.
 */
#include "kelvorlib/ai/ThinkingBudget.h"

#include "kelvorlib/ai/EasyOpponent.h"

#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

namespace kelvorlib::ai::test {

namespace {

using namespace std::chrono_literals;

rules::GameState At(int turn, int round)
{
    // Only turn and round differ between the states built here, so any difference in the results
    // comes from those two.
    rules::GameState state;
    state.m_Turn = turn;
    state.m_ActionRound = round;
    return state;
}

}

TEST(ThinkingBudgetTest, ADecisionGetsItsShareOfWhatIsLeftAndNeverMore)
{
    ThinkingBudget budget(60s);
    const rules::GameState early = At(1, 1);
    // More stake, more time; never more than is left, however high the stake.
    EXPECT_LT(budget.Allot(early, 1.0), budget.Allot(early, 3.0));
    EXPECT_EQ(budget.Allot(early, 1.0e9), budget.Left());
    EXPECT_EQ(budget.Allot(early, 0.0), ThinkingBudget::Duration::zero());
    // The same time left goes further when fewer decisions are to come.
    EXPECT_LT(budget.Allot(At(2, 3), 2.0), budget.Allot(At(9, 3), 2.0));
    EXPECT_LT(budget.Allot(At(9, 1), 2.0), budget.Allot(At(9, 6), 2.0));

    budget.Charge(45s);
    EXPECT_EQ(budget.Left(), 15s);
    EXPECT_EQ(budget.Spent(), 45s);
    // The bound is 15 s * 3 / 100 = 0.45 s: this early a stake of 3 must get under three
    // hundredths of what is left.
    EXPECT_LT(budget.Allot(early, 3.0), 15s * 3.0 / 100.0);
    // 45 s and 20 s make 65 s, more than the 60 s given, so the time left must stop at zero
    // instead of going negative.
    budget.Charge(20s);
    EXPECT_EQ(budget.Left(), ThinkingBudget::Duration::zero());
    EXPECT_EQ(budget.Allot(At(10, 7), 5.0), ThinkingBudget::Duration::zero());
}

TEST(ThinkingBudgetTest, TheWeightToComeFallsAsTheGameGoesOn)
{
    // Round 0 lies before the first round, so that round 1 of turn 1 has something to fall from.
    double before = ThinkingBudget::WeightToCome(At(1, 0));
    for (int turn = 1; turn <= 10; ++turn)
        for (int round = 1; round <= 8; ++round) {
            const double now = ThinkingBudget::WeightToCome(At(turn, round));
            // The step from round 8 to round 1 of the next turn must fall too, since before is
            // carried across turns.
            EXPECT_LT(now, before) << turn << " " << round;
            EXPECT_GE(now, 0.0);
            before = now;
        }
}

// The round's card weighs more than a later point of an influence placement.
TEST(ThinkingBudgetTest, ACardOfTheRoundWeighsMoreThanAnInfluencePoint)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(5, 0);
    double card = 0.0;
    double laterPoint = 0.0;
    for (int i = 0; i < 300 && engine.Pending() != nullptr && (card == 0.0 || laterPoint == 0.0); ++i) {
        const rules::GameState& state = engine.State();
        if (engine.Pending()->m_Prompt == rules::EPrompt::PlayCard)
            card = ThinkingBudget::Weight(engine);
        // Two points already spent means this is the third point or a later one.
        if (engine.Pending()->m_Prompt == rules::EPrompt::PlaceOperationsInfluence
            && state.m_Tasks.back().PointsSpent() >= 2)
            laterPoint = ThinkingBudget::Weight(engine);
        const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
        engine.Select(choice.m_Position, choice.m_Data);
    }
    ASSERT_GT(card, 0.0);
    ASSERT_GT(laterPoint, 0.0);
    EXPECT_GT(card, 3.0 * laterPoint);
}

}
