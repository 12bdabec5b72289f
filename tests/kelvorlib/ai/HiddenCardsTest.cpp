/*
 * Checks that a sampled world keeps what one side can see of a game and redeals the rest. Games
 * are played forward by the easy level, then sampled for a viewer with a seed, and the sample is
 * compared with the real state or with another sample.
 */
#include "kelvorlib/ai/HiddenCards.h"

#include "tests/kelvorlib/ai/SearchTestGames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvorlib::ai::test {

namespace {

using rules::EPlayer;

std::vector<int16_t> Sorted(std::vector<int16_t> cards)
{
    std::sort(cards.begin(), cards.end());
    return cards;
}

// Joins the draw pile and the other side's hand, since a sample may move cards between the two.
// Sorted, two pools compare equal when they hold the same cards, wherever each one lies.
std::vector<int16_t> Unseen(const rules::GameState& state, EPlayer viewer)
{
    std::vector<int16_t> cards = state.m_Deck;
    const auto& hand = state.m_Hand[rules::Index(rules::Opponent(viewer))];
    cards.insert(cards.end(), hand.begin(), hand.end());
    return Sorted(cards);
}

}

TEST(HiddenCardsTest, KeepsWhatTheViewerSeesAndRedealsTheRest)
{
    const rules::Engine engine = SearchTestGames::AfterDecisions(31, 40);
    const rules::GameState& real = engine.State();
    for (EPlayer viewer : { EPlayer::USSR, EPlayer::US }) {
        const rules::GameState world = HiddenCards::Sample(real, viewer, 5);
        const int own = rules::Index(viewer);
        const int other = rules::Index(rules::Opponent(viewer));
        EXPECT_EQ(world.m_Hand[own], real.m_Hand[own]);
        EXPECT_EQ(world.m_Hand[other].size(), real.m_Hand[other].size());
        EXPECT_EQ(world.m_Deck.size(), real.m_Deck.size());
        EXPECT_EQ(Unseen(world, viewer), Unseen(real, viewer));
        EXPECT_EQ(world.m_Discard, real.m_Discard);
        EXPECT_EQ(world.m_Removed, real.m_Removed);
        EXPECT_EQ(world.m_Influence, real.m_Influence);
        EXPECT_EQ(world.m_Tasks, real.m_Tasks);
        // The one compared field that must differ: copied over, it would let a world foretell the
        // real game's random results.
        EXPECT_NE(world.m_Random, real.m_Random);
    }
}

TEST(HiddenCardsTest, TheSampleDoesNotDependOnTheRealHiddenCards)
{
    const rules::Engine engine = SearchTestGames::AfterDecisions(32, 60);
    for (EPlayer viewer : { EPlayer::USSR, EPlayer::US }) {
        const rules::GameState swapped = SearchTestGames::WithOpponentHandSwapped(engine.State(), viewer);
        // Had the swap changed nothing, the comparisons below would hold for any sampler.
        ASSERT_NE(swapped.m_Hand, engine.State().m_Hand);
        for (uint64_t seed : { 1u, 2u, 3u })
            EXPECT_EQ(HiddenCards::Sample(engine.State(), viewer, seed), HiddenCards::Sample(swapped, viewer, seed));
        // A sampler that ignored its seed would pass the loop above but fail here.
        EXPECT_NE(HiddenCards::Sample(engine.State(), viewer, 1), HiddenCards::Sample(engine.State(), viewer, 2));
    }
}

TEST(HiddenCardsTest, AFaceDownHeadlineIsRedrawnAndARevealedOneKept)
{
    rules::GameState state = SearchTestGames::AfterDecisions(33, 40).State();
    const int us = rules::Index(EPlayer::US);
    const int16_t headline = state.m_Hand[us].back();
    // The card is moved, not copied, so it is not in the hand and the headline at once.
    state.m_Hand[us].pop_back();
    state.m_Headline[us] = headline;

    state.m_HeadlineRevealed[us] = true;
    EXPECT_EQ(HiddenCards::Sample(state, EPlayer::USSR, 9).m_Headline[us], headline);

    state.m_HeadlineRevealed[us] = false;
    // A redraw may give the same card back, so one differing result among eight seeds is enough.
    bool redrawn = false;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        const int16_t sampled = HiddenCards::Sample(state, EPlayer::USSR, seed).m_Headline[us];
        EXPECT_NE(sampled, 0);
        redrawn |= sampled != headline;
    }
    EXPECT_TRUE(redrawn);
}

}
