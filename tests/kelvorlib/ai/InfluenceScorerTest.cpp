/*
 * Compares the influence scorer's quick judgement of a list with the slow way, which selects each
 * option on a copy of the engine and evaluates the position reached. The easy level plays the
 * games on, so the lists are ones that arise in play. One test checks the scores and the end
 * marks, the other which prompts the scorer takes or declines.
 */
#include "kelvorlib/ai/InfluenceScorer.h"

#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/ai/PositionEvaluator.h"
#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kelvorlib::ai::test {

namespace {

using rules::EPlayer;
using rules::EPrompt;

// Seeds run from 1 to this number. The closing checks gather over all the games, so with fewer of
// them one of the required prompts may go unmet.
constexpr int k_Games = 4;

// The position after the option, tried on a copy: what the scorer must agree with.
double TrialJudgement(const rules::Engine& engine, int position, EPlayer judge)
{
    rules::Engine attempt = engine;
    attempt.SetEventsEnabled(false);
    attempt.Select(position);
    return PositionEvaluator::Evaluate(attempt.Queries(), judge);
}

// The pick leaves the same task asking again, with no die rolled: nothing but the pick changed.
bool AnotherPickFollows(const rules::Engine& engine, int position)
{
    rules::Engine attempt = engine;
    attempt.SetEventsEnabled(false);
    attempt.Select(position);
    const rules::Decision* next = attempt.Pending();
    // An unchanged task count means the pick neither finished its task nor added one, and an
    // unchanged chance count means nothing was rolled. A game that ends with the pick has no next
    // decision and counts as not followed.
    return next != nullptr && next->m_Prompt == engine.Pending()->m_Prompt && next->m_Side == engine.Pending()->m_Side
        && attempt.State().m_Tasks.size() == engine.State().m_Tasks.size()
        && attempt.State().m_ChanceCount == engine.State().m_ChanceCount;
}

}

// Over whole games of the easy level, every influence pick that another pick follows is judged
// exactly as trying it on a copy would judge it, and the picks that end the list are marked.
TEST(InfluenceScorerTest, PicksAreJudgedAsTryingThemWould)
{
    std::set<EPrompt> kinds;
    int compared = 0;
    for (uint64_t seed = 1; seed <= k_Games; ++seed) {
        rules::Engine engine = SearchTestGames::AfterDecisions(seed, 0);
        // The pointer is fetched anew each round, and nothing reads it after the Select that moves
        // the game on.
        while (const rules::Decision* decision = engine.Pending()) {
            const EPlayer judge = decision->m_Side;
            if (const auto judgement = InfluenceScorer::Judge(engine, judge)) {
                ASSERT_EQ(judgement->m_Scores.size(), decision->m_Options.size());
                for (int position = 0; position < static_cast<int>(judgement->m_Scores.size()); ++position) {
                    const bool follows = AnotherPickFollows(engine, position);
                    EXPECT_EQ(judgement->m_EndsPicks[position] != 0, !follows)
                        << "seed " << seed << " prompt " << static_cast<int>(decision->m_Prompt) << " option "
                        << position;
                    // After a last pick the trial runs on into whatever comes next, so its
                    // judgement is not that of the pick alone and only the mark is checked.
                    if (!follows)
                        continue;
                    // Near rather than equal, as doubles added up in another order can differ in
                    // their last digits.
                    EXPECT_NEAR(judgement->m_Scores[position], TrialJudgement(engine, position, judge), 1.0e-9)
                        << "seed " << seed << " prompt " << static_cast<int>(decision->m_Prompt) << " country "
                        << decision->m_Options[position].m_Id;
                    kinds.insert(decision->m_Prompt);
                    ++compared;
                }
            }
            const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
            engine.Select(choice.m_Position, choice.m_Data);
        }
    }
    // These minimums keep the test from passing when the scorer declines most lists.
    EXPECT_GT(compared, 100);
    for (EPrompt kind : { EPrompt::PlaceSetupInfluence, EPrompt::PlaceOperationsInfluence, EPrompt::EventPlaceInfluence,
                          EPrompt::EventRemoveInfluence })
        EXPECT_TRUE(kinds.contains(kind)) << "no pick compared for prompt " << static_cast<int>(kind);
}

TEST(InfluenceScorerTest, OtherListsAreLeftToTheTrials)
{
    std::set<EPrompt> declined;
    rules::Engine engine = SearchTestGames::AfterDecisions(3, 0);
    while (const rules::Decision* decision = engine.Pending()) {
        // Compared for equality below, so the test fails both when the scorer declines one of
        // these six prompts and when it judges any other.
        const bool picks = decision->m_Prompt == EPrompt::PlaceSetupInfluence
            || decision->m_Prompt == EPrompt::PlaceExtraInfluence
            || decision->m_Prompt == EPrompt::PlaceOperationsInfluence
            || decision->m_Prompt == EPrompt::EventPlaceInfluence || decision->m_Prompt == EPrompt::EventRemoveInfluence
            || decision->m_Prompt == EPrompt::EventMatchInfluence;
        const bool scored = InfluenceScorer::Judge(engine, decision->m_Side).has_value();
        EXPECT_EQ(scored, picks) << "prompt " << static_cast<int>(decision->m_Prompt);
        if (!scored)
            declined.insert(decision->m_Prompt);
        const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
        engine.Select(choice.m_Position, choice.m_Data);
    }
    // Shows that the game really reached these common lists; a prompt never met would prove
    // nothing about declining it.
    for (EPrompt kind : { EPrompt::ChooseHeadline, EPrompt::PlayCard, EPrompt::ChooseUse, EPrompt::ChooseCoup })
        EXPECT_TRUE(declined.contains(kind)) << "prompt " << static_cast<int>(kind) << " never met";
}

}
