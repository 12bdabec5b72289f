#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include <algorithm>
#include <vector>

namespace kelvorlib::rules::test {

class RevealedTrayTest : public RulesFixture
{ };

// Our Man in Tehran while Aldrich Ames Remix shows the US hand to the USSR: the tray holds both,
// but only the cards drawn from the pile are offered and go back, and the hand stays shown.
TEST_F(RevealedTrayTest, OurManInTehranLeavesTheShownHandAlone)
{
    Engine engine = Event(k_OurManInTehran, EPlayer::US, [](GameState& state) {
        SetInfluence(state, k_Jordan, 0, 2);
        for (int16_t card : { 61, 62, 63, 64, 65, 66 })
            TakeCard(state, card);
        state.m_Deck = { 61, 62, 63, 64, 65, 66 };
        Hand(state, EPlayer::US, { k_Junta, k_DuckAndCover });
        TakeCard(state, k_AldrichAmesRemix);
        state.m_InPlay.push_back({ k_AldrichAmesRemix, EPlayer::USSR, true });
        state.m_Revealed = { k_Junta, k_DuckAndCover };
        state.m_RevealPlayer = EPlayer::USSR;
    });
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 166, 165, 164, 163, 162, 0 }));
    Choose(engine, SelectionHint::DISCARD_CARD_FROM_DRAW_PILE, 164);
    Choose(engine, SelectionHint::NONE, 0);

    const GameState& state = engine.State();
    EXPECT_EQ(state.m_Revealed, (std::vector<int16_t> { k_Junta, k_DuckAndCover }));
    EXPECT_EQ(state.m_RevealPlayer, EPlayer::USSR);
    std::vector<int16_t> deck = state.m_Deck;
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, (std::vector<int16_t> { 61, 62, 63, 65, 66 }));
    EXPECT_TRUE(Contains(state.m_Discard, 64));
    // The shown hand cards are still in the hand and nowhere else.
    EXPECT_EQ(state.m_Hand[Index(EPlayer::US)], (std::vector<int16_t> { k_Junta, k_DuckAndCover }));
    for (int16_t card : { k_Junta, k_DuckAndCover })
        EXPECT_FALSE(Contains(state.m_Deck, card) || Contains(state.m_Discard, card)) << card;
}

}
