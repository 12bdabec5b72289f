/*
 * Tests the easy computer on full games with fixed seeds. Each test asks Choose for a position and
 * data and passes them to Select until no decision is pending or a limit is reached. They check
 * that a choice is repeatable, that a chosen card is not taken back, that random play is mostly
 * beaten, and that one way of losing at once is avoided.
 */
#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/rules/RulesIds.h"

#include "tests/kelvorlib/api/ApiTestGames.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvorlib::api::test {

namespace {

using rules::EPlayer;

rules::Engine NewGame(uint64_t seed)
{
    rules::Engine engine(Database());
    rules::GameSetup setup;
    setup.m_Seed = seed;
    setup.m_PlayerIds = { 123, 456 };
    engine.Start(setup);
    return engine;
}

}

TEST(EasyOpponentTest, TheSamePositionGetsTheSameChoice)
{
    rules::Engine engine = NewGame(21);
    for (int i = 0; i < 80 && engine.Pending() != nullptr; ++i) {
        const ai::EasyOpponent::Choice first = ai::EasyOpponent::Choose(engine);
        // The second choice is made on a copy of the engine, so it can depend only on the position
        // and not on which engine object is asked.
        const ai::EasyOpponent::Choice again = ai::EasyOpponent::Choose(rules::Engine(engine));
        ASSERT_EQ(first.m_Position, again.m_Position);
        engine.Select(first.m_Position, first.m_Data);
    }
}

TEST(EasyOpponentTest, NeverTakesBackACardItChose)
{
    rules::Engine engine = NewGame(22);
    int uses = 0;
    while (engine.Pending() != nullptr) {
        const rules::Decision& decision = *engine.Pending();
        const ai::EasyOpponent::Choice choice = ai::EasyOpponent::Choose(engine);
        ASSERT_LT(choice.m_Position, static_cast<int>(decision.m_Options.size()));
        // Find gives a negative number when the option is not in the list.
        const bool offersCancel = decision.Find(rules::SelectionHint::CANCEL, 0) >= 0;
        uses += offersCancel ? 1 : 0;
        EXPECT_FALSE(offersCancel && decision.m_Options[choice.m_Position].m_Hint == rules::SelectionHint::CANCEL);
        engine.Select(choice.m_Position, choice.m_Data);
    }
    // Cancel must have been offered at least once, or the check in the loop would have proved
    // nothing.
    EXPECT_GT(uses, 0);
}

// Uniform random play against the easy level: the easy level must win most games from either side.
TEST(EasyOpponentTest, BeatsRandomPlayFromEitherSide)
{
    int wins = 0;
    constexpr int k_Games = 12;
    for (int game = 0; game < k_Games; ++game) {
        rules::Engine engine = NewGame(100 + game);
        // Seeded with the game's number, so the random side makes the same moves on each run.
        std::mt19937 random(game);
        // Even games give the computer the USSR and odd ones the US, six of each.
        const EPlayer computer = game % 2 == 0 ? EPlayer::USSR : EPlayer::US;
        for (int decision = 0; decision < 5000 && engine.Pending() != nullptr; ++decision) {
            if (engine.Pending()->m_Side == computer) {
                const ai::EasyOpponent::Choice choice = ai::EasyOpponent::Choose(engine);
                engine.Select(choice.m_Position, choice.m_Data);
            } else
                engine.Select(static_cast<int>(random() % engine.Pending()->m_Options.size()),
                              static_cast<uint32_t>(-1));
        }
        // The winner counts only in a finished game, so reaching the cap of 5000 decisions fails
        // the test.
        ASSERT_TRUE(engine.State().m_GameOver);
        wins += engine.State().m_Winner == computer ? 1 : 0;
    }
    // Of 12 games at least 12 * 3 / 4 = 9 must be won.
    EXPECT_GE(wins, k_Games * 3 / 4);
}

// Under the Cuban Missile Crisis a coup of the threatened side loses at once, even at a DEFCON
// where a coup would otherwise pay off the military operations owed.
TEST(EasyOpponentTest, NeverLosesToTheCubanMissileCrisis)
{
    for (uint64_t seed = 40; seed < 46; ++seed) {
        rules::Engine engine = AtFirstRound(seed);
        ASSERT_NE(engine.Pending(), nullptr);
        // DEFCON 5 with no military operations done makes a coup as tempting as it can be, which
        // is the very move that loses here.
        Rearrange(engine, [](rules::GameState& state) {
            PutInPlay(state, rules::k_CubanMissileCrisis, EPlayer::US);
            state.m_Defcon = 5;
            state.m_MilOps = {};
        });
        const int turn = engine.State().m_Turn;
        // Only the rest of this turn is played, by the computer for both sides, so the threatened
        // side is among those tested.
        while (engine.Pending() != nullptr && engine.State().m_Turn == turn) {
            const ai::EasyOpponent::Choice choice = ai::EasyOpponent::Choose(engine);
            engine.Select(choice.m_Position, choice.m_Data);
        }
        EXPECT_NE(engine.State().m_GameOverType, rules::GameOverType::CubanMissileCrisis) << "seed " << seed;
    }
}

}
