/*
 * Checks the expected score of a coup or realignment against a full count of its dice. Target
 * lists are found by trying card plays on copies of easy-level games; then each target is played
 * once for every die result with the dice scripted, and the mean of the judgements must match the
 * scorer's figure. A last test checks that another kind of list is declined.
 */
#include "kelvorlib/ai/RollScorer.h"

#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/ai/PositionEvaluator.h"
#include "kelvorlib/rules/CardEvents.h"
#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvorlib::ai::test {

namespace {

using rules::EPlayer;
using rules::SelectionHint;

// Target lists of coups or realignments, reached from the easy level's games by playing a card
// without an opponent's event for that operation early in a turn: what follows the roll before
// the next list changes nothing the judgement reads.
std::vector<rules::Engine> TargetLists(SelectionHint use, rules::EPrompt prompt)
{
    // Stops at four lists, or after 40 games of at most 400 decisions each, so the search ends
    // even when few lists turn up.
    std::vector<rules::Engine> lists;
    for (uint64_t seed = 1; seed <= 40 && lists.size() < 4; ++seed) {
        rules::Engine engine = SearchTestGames::AfterDecisions(seed, 0);
        for (int step = 0; step < 400 && engine.Pending() != nullptr && lists.size() < 4; ++step) {
            const rules::Decision& decision = *engine.Pending();
            if (decision.m_Prompt == rules::EPrompt::PlayCard && engine.State().m_ActionRound <= 4
                && engine.State().m_Turn >= 2) {
                const rules::GameContext ctx = engine.Queries();
                for (int card = 0; card < static_cast<int>(decision.m_Options.size()); ++card) {
                    // Options carry instance ids, while the card rules take plain numbers. The
                    // Find below needs the instance id again, so it uses m_Id and not this number.
                    const int number = decision.m_Options[card].m_Id - rules::k_CardInstanceOffset;
                    if (decision.m_Options[card].m_Hint != SelectionHint::PLAY_EVENT_CARD
                        || rules::CardEvents::EventOwner(ctx, number, decision.m_Side)
                            == rules::Opponent(decision.m_Side)
                        || ctx.IsScoringCard(number))
                        continue;
                    // Tried on a copy, so the game itself goes on with the easy level's own
                    // choice.
                    rules::Engine trial = engine;
                    trial.Select(card);
                    const int position
                        = trial.Pending() ? trial.Pending()->Find(use, decision.m_Options[card].m_Id) : -1;
                    // The position is -1 when the card cannot be put to this use, or when nothing
                    // is pending after it was played.
                    if (position < 0)
                        continue;
                    trial.Select(position);
                    if (trial.Pending() != nullptr && trial.Pending()->m_Prompt == prompt) {
                        lists.push_back(trial);
                        // One list per decision is enough: other cards played from the same
                        // position would give much the same targets.
                        break;
                    }
                }
            }
            const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
            engine.Select(choice.m_Position, choice.m_Data);
        }
    }
    return lists;
}

// The judgement after the option with these dice, played by the rules.
double AfterDice(const rules::Engine& engine, int position, std::vector<int8_t> dice, EPlayer judge)
{
    rules::GameState state = engine.State();
    state.m_Script.m_Dice = std::move(dice);
    // Rewinds the script to its first die; a position left from earlier rolls would skip some of
    // the new dice.
    state.m_Script.m_NextDie = 0;
    rules::Engine played(engine.Database());
    played.SetEventsEnabled(false);
    played.Resume(state);
    played.Select(position);
    return PositionEvaluator::Evaluate(played.Queries(), judge);
}

}

// The scorer's expectation is the mean of what the rules make of each die result (each pair of a
// realignment), judged as the easy level judges.
TEST(RollScorerTest, ExpectationsMatchTheRulesOverEveryDieResult)
{
    // One kind of roll: the use that leads to it, the prompt of its target list, the hint that
    // marks a target in that list, and the dice rolled for one attempt.
    struct Case
    {
        SelectionHint m_Use;
        rules::EPrompt m_Prompt;
        SelectionHint m_Target;
        int m_Dice;
    };
    for (const Case& c : { Case { SelectionHint::SELECT_OPERATIONS_COUP, rules::EPrompt::ChooseCoup,
                                  SelectionHint::SELECT_COUP_COUNTRY, 1 },
                           Case { SelectionHint::SELECT_OPERATIONS_REALIGNMENT, rules::EPrompt::ChooseRealignment,
                                  SelectionHint::SELECT_REALIGNMENT_COUNTRY, 2 } }) {
        const std::vector<rules::Engine> lists = TargetLists(c.m_Use, c.m_Prompt);
        ASSERT_GE(lists.size(), 2u) << static_cast<int>(c.m_Prompt);
        for (const rules::Engine& engine : lists) {
            const EPlayer judge = engine.Pending()->m_Side;
            const std::optional<RollScorer::Judgement> judgement = RollScorer::Judge(engine, judge);
            ASSERT_TRUE(judgement.has_value());
            const std::vector<rules::Option>& options = engine.Pending()->m_Options;
            ASSERT_EQ(judgement->m_Scores.size(), options.size());
            int targets = 0;
            for (int position = 0; position < static_cast<int>(options.size()); ++position) {
                // Options in the list that are not targets have no roll to average.
                if (options[position].m_Hint != c.m_Target)
                    continue;
                ++targets;
                ASSERT_TRUE(judgement->m_Judged[position]);
                double total = 0.0;
                int results = 0;
                // With one die the inner loop runs once, giving 6 results; with two it runs six
                // times, giving 36. All are equally likely, so the plain mean is the expectation.
                for (int8_t a = 1; a <= 6; ++a)
                    for (int8_t b = 1; b <= (c.m_Dice == 2 ? 6 : 1); ++b, ++results)
                        total += AfterDice(engine, position,
                                           c.m_Dice == 2 ? std::vector<int8_t> { a, b } : std::vector<int8_t> { a },
                                           judge);
                const double expected = total / results;
                // The tolerance grows with the score: 1e-6 for an expectation up to 1 in size,
                // 2.5e-4 for one of 250.
                EXPECT_NEAR(judgement->m_Scores[position], expected, 1.0e-6 * std::max(1.0, std::abs(expected)))
                    << "country " << options[position].m_Id;
            }
            // Without a single target the loop above would have compared nothing.
            EXPECT_GT(targets, 0);
        }
    }
}

TEST(RollScorerTest, OtherListsAreNotItsToJudge)
{
    rules::Engine engine = SearchTestGames::AfterDecisions(3, 20);
    SearchTestGames::ToRealChoice(engine);
    ASSERT_NE(engine.Pending(), nullptr);
    // If the game stopped at a coup or realignment list, the scorer could rightly judge it, so a
    // change in play that leads there fails here with a clear cause.
    ASSERT_NE(engine.Pending()->m_Prompt, rules::EPrompt::ChooseCoup);
    ASSERT_NE(engine.Pending()->m_Prompt, rules::EPrompt::ChooseRealignment);
    EXPECT_FALSE(RollScorer::Judge(engine, engine.Pending()->m_Side).has_value());
}

}
