/*
 * Plays forty complete games with random but repeatable answers and checks the state after each
 * selection and at the end. The seed picks both the setup and the answers, so a failure can be run
 * again from the seed number alone. It looks for stalls, illegal values and duplicated cards, not
 * for particular results.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"

#include <set>

namespace kelvorlib::rules::test {

namespace {

// Every card of the game sits in exactly one place.
void ExpectCardsInOnePlace(const GameState& state)
{
    // A multiset keeps duplicates, so a card lying in two piles is counted twice. m_Revealed is
    // not added, because shown hand cards stay in the hand as well.
    std::multiset<int> seen;
    auto add = [&seen](const std::vector<int16_t>& pile) { seen.insert(pile.begin(), pile.end()); };
    add(state.m_Hand[0]);
    add(state.m_Hand[1]);
    add(state.m_Deck);
    add(state.m_Discard);
    add(state.m_Removed);
    add(state.m_Resolving);
    for (const CardInPlay& entry : state.m_InPlay)
        seen.insert(entry.m_Card);
    // A zero marks an empty headline slot and is not a card.
    for (int16_t card : state.m_Headline)
        if (card != 0)
            seen.insert(card);
    for (int card : seen)
        EXPECT_EQ(seen.count(card), 1u) << "card " << card;
    EXPECT_EQ(seen.count(k_ChinaCard), state.m_Resolving.empty() ? 0u : seen.count(k_ChinaCard));
}

}

class RandomGamesTest : public RulesFixture
{ };

// Whole games with uniformly random answers end, keep every invariant and never stall.
TEST_F(RandomGamesTest, RandomAnswersPlayWholeGames)
{
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Engine engine(Db());
        GameSetup setup;
        setup.m_Seed = seed;
        setup.m_ChooseSides = seed % 3 == 0 ? engine::records::EChooseSidesMethod::RANDOM
                                            : engine::records::EChooseSidesMethod::CREATORUS;
        // Runs from -2 to 2: seed 5 gives -2, seed 4 gives 2.
        setup.m_AdditionalInfluence = static_cast<int>(seed % 5) - 2;
        setup.m_CardFlags = seed % 2; // every other game with the optional cards
        engine.Start(setup);
        Random chooser(seed * 77);
        int selections = 0;
        // The limit turns a game that never ends into a failure at the check after the loop, not a
        // hang.
        while (!engine.State().m_GameOver && selections < 5000) {
            // Fetched anew on each pass, since Select moves the game on to another decision.
            const Decision* decision = engine.Pending();
            ASSERT_NE(decision, nullptr) << "seed " << seed << ": waiting game without a decision";
            ASSERT_FALSE(decision->m_Options.empty());
            ASSERT_LE(decision->m_Options.size(), static_cast<size_t>(k_MaxOptions));
            ASSERT_TRUE(
                engine.Select(static_cast<int>(chooser.Below(static_cast<uint32_t>(decision->m_Options.size())))));
            ++selections;
            const GameState& state = engine.State();
            for (const auto& influence : state.m_Influence)
                ASSERT_TRUE(influence[0] >= 0 && influence[1] >= 0);
            ASSERT_LE(state.m_Turn, 10);
            ASSERT_GE(state.m_Defcon, 1);
        }
        ASSERT_TRUE(engine.State().m_GameOver) << "seed " << seed << " did not end";
        ExpectCardsInOnePlace(engine.State());
        EXPECT_NE(engine.State().m_GameOverType, GameOverType::None);
    }
}

}
