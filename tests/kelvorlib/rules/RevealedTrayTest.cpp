#include "tests/kelvorlib/rules/RulesFixture.h"

#include <algorithm>
#include <vector>

namespace kelvorlib::rules::test {

namespace {

constexpr int k_OurManInTehran = 108;
constexpr int k_AldrichAmes = 98;
constexpr int k_Jordan = 31;
constexpr int k_Junta = 47;
constexpr int k_DuckAndCover = 4;
constexpr int k_LoneGunman = 62;

struct Flight
{
    int m_Card;
    ELocator m_From;
    int m_FromId;
    ELocator m_To;
    int m_ToId;
    bool operator==(const Flight&) const = default;
};

// The flights of cards to or from the revealed tray, in order.
std::vector<Flight> TrayFlights(const std::vector<GameEvent>& events)
{
    std::vector<Flight> flights;
    for (const GameEvent& e : events) {
        const auto from = static_cast<ELocator>(e.m_Fields[1]);
        const auto to = static_cast<ELocator>(e.m_Fields[3]);
        if (e.m_Type == EGameEvent::OutputEventAnimationCard
            && (from == ELocator::Revealed || to == ELocator::Revealed))
            flights.push_back({ e.m_Fields[0] - k_CardInstanceOffset, from, e.m_Fields[2], to, e.m_Fields[4] });
    }
    return flights;
}

}

class RevealedTrayTest : public RulesFixture
{ };

// A shown card's view flies to the tray, where the viewer can see and pick it, and back to where
// the card then is once the tray lets it go: a hand shown and put back, and cards drawn from the
// pile of which the rest are shuffled back.
TEST_F(RevealedTrayTest, ShownCardsFlyToTheTrayAndBack)
{
    Engine shown = Event(k_LoneGunman, EPlayer::USSR, [](GameState& state) { Hand(state, EPlayer::US, { 64, 65 }); });
    const int us = shown.State().m_SidePlayerId[Index(EPlayer::US)];
    EXPECT_EQ(TrayFlights(shown.TakeEvents()),
              (std::vector<Flight> { { 64, ELocator::Hand, us, ELocator::Revealed, 0 },
                                     { 65, ELocator::Hand, us, ELocator::Revealed, 0 },
                                     { 64, ELocator::Revealed, 0, ELocator::Hand, us },
                                     { 65, ELocator::Revealed, 0, ELocator::Hand, us } }));

    Engine drawn = Event(k_OurManInTehran, EPlayer::US, [](GameState& state) {
        SetInfluence(state, k_Jordan, 0, 2);
        for (int16_t card : { 61, 62, 63, 64, 65, 66 })
            TakeCard(state, card);
        state.m_Deck = { 61, 62, 63, 64, 65, 66 };
    });
    std::vector<Flight> out;
    for (const int card : { 66, 65, 64, 63, 62 })
        out.push_back({ card, ELocator::DrawPile, 0, ELocator::Revealed, 0 });
    EXPECT_EQ(TrayFlights(drawn.TakeEvents()), out);
    Choose(drawn, SelectionHint::DISCARD_CARD_FROM_DRAW_PILE, 164);
    Choose(drawn, SelectionHint::NONE, 0);
    std::vector<Flight> back;
    for (const int card : { 66, 65, 63, 62 })
        back.push_back({ card, ELocator::Revealed, 0, ELocator::DrawPile, 0 });
    std::vector<Flight> flights = TrayFlights(drawn.TakeEvents());
    // The discarded card leaves the tray by its own flight to the discard pile.
    EXPECT_EQ(flights, back);
    EXPECT_TRUE(drawn.State().m_Revealed.empty());
}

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
        TakeCard(state, k_AldrichAmes);
        state.m_InPlay.push_back({ k_AldrichAmes, EPlayer::USSR, true });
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
