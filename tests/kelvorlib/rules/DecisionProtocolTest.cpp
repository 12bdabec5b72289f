/*
 * Fixes what a player is offered and what the table is told while a card is played: the hints and
 * ids of each option list in their order, and the flight events that move the cards. Round sets up
 * a known first round, Choose answers a decision, and ListOf turns the next one into pairs that
 * compare in a single step. TakeEvents hands over what has gathered since it was last called, so
 * the tests that follow a flight call it at chosen moments to separate one move's events from the
 * next.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include <array>
#include <map>

namespace kelvorlib::rules::test {

namespace {

using Hints = std::vector<std::pair<SelectionHint, int>>;

// Needs an open decision, as it dereferences Pending without a check. The options keep their
// order, so comparing two lists tests the sequence as well as the contents.
Hints ListOf(const Engine& engine)
{
    Hints list;
    for (const Option& option : engine.Pending()->m_Options)
        list.emplace_back(option.m_Hint, option.m_Id);
    return list;
}

}

// The USSR's first round with a chosen hand on the set-up map (the US has influence to target).
class DecisionProtocolTest : public RulesFixture
{
protected:
    // The hand is given as card ids, not instance ids. The China Card is not part of it: the USSR
    // holds it separately in each of these rounds.
    Engine Round(std::vector<int16_t> hand)
    {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            // Each card is first taken from wherever the deal put it, or it would be in two places
            // once the new hand is set.
            for (int16_t card : hand)
                TakeCard(state, card);
            state.m_Hand[0] = hand;
            // DEFCON 5 and cleared space race fields keep realignment, coup and the space race
            // open, so the use lists come out in full.
            state.m_Defcon = 5;
            state.m_Spaced = {};
            state.m_Space = {};
            state.m_ChinaHolder = EPlayer::USSR;
            state.m_ChinaFaceUp = true;
        });
        return engine;
    }
};

TEST_F(DecisionProtocolTest, RoundListInHandOrderWithTheChinaCardLast)
{
    // Hand order rules, not the ids: 107 comes before 102 and 104. The scoring card has a hint of
    // its own, and The China Card, 106, closes the list although it is not in the hand.
    Engine engine = Round({ k_SocialistGovernments, k_EuropeScoring, k_DuckAndCover });
    EXPECT_EQ(ListOf(engine),
              (Hints { { SelectionHint::PLAY_EVENT_CARD, 107 },
                       { SelectionHint::PLAY_SCORING_CARD, 102 },
                       { SelectionHint::PLAY_EVENT_CARD, 104 },
                       { SelectionHint::PLAY_EVENT_CARD, 106 } }));
    for (const Option& option : engine.Pending()->m_Options)
        EXPECT_FALSE(option.m_Hidden);
}

TEST_F(DecisionProtocolTest, UseListsFollowTheProtocolOrder)
{
    // These four entries follow in the same order for each of the cards below; the cards differ
    // only in what stands before them.
    const SelectionHint ops[]
        = { SelectionHint::SELECT_OPERATIONS_INFLUENCE, SelectionHint::SELECT_OPERATIONS_REALIGNMENT,
            SelectionHint::SELECT_OPERATIONS_COUP, SelectionHint::SELECT_SPACE_RACE };
    // m_First holds the entries ahead of the operations: the event of the USSR's own card, the
    // opponent's event for a US card, and nothing for The China Card.
    struct Case
    {
        int m_Card;
        std::vector<SelectionHint> m_First;
    };
    const Case cases[] = {
        { k_SocialistGovernments, { SelectionHint::SELECT_PLAY_EVENT } },
        { k_DuckAndCover, { SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT } },
        { k_ChinaCard, {} },
    };
    for (const Case& c : cases) {
        Engine engine = Round({ k_SocialistGovernments, k_DuckAndCover });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(c.m_Card));
        Hints expected;
        for (SelectionHint hint : c.m_First)
            expected.emplace_back(hint, InstanceId(c.m_Card));
        for (SelectionHint hint : ops)
            expected.emplace_back(hint, InstanceId(c.m_Card));
        // CANCEL closes the list with id 0 instead of the card's id. For Duck and Cover the whole
        // list is the opponent's event, influence, realignment, coup and space race, each with
        // 104, and then CANCEL with 0.
        expected.emplace_back(SelectionHint::CANCEL, 0);
        EXPECT_EQ(ListOf(engine), expected) << c.m_Card;
        EXPECT_FALSE(engine.Pending()->m_Options.front().m_Hidden);
        EXPECT_EQ(engine.OptionText(engine.Pending()->m_Options.back()), "Cancel");
    }
}

TEST_F(DecisionProtocolTest, CancelRestoresTheRoundList)
{
    Engine engine = Round({ k_SocialistGovernments, k_EuropeScoring, k_DuckAndCover });
    // A copy, because the next choices change the engine's state and the hand has to be compared
    // with what it was.
    const GameState before = engine.State();
    const Hints list = ListOf(engine);
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_DuckAndCover));
    // Choosing a card already moves it to the resolving tray, before its use is decided. CANCEL
    // therefore has to undo a real move, not just close a list.
    EXPECT_EQ(engine.State().m_Resolving, std::vector<int16_t> { k_DuckAndCover });
    Choose(engine, SelectionHint::CANCEL, 0);
    EXPECT_EQ(ListOf(engine), list);
    EXPECT_EQ(engine.State().m_Hand, before.m_Hand);
    EXPECT_TRUE(engine.State().m_Resolving.empty());
    const std::vector<GameEvent> events = engine.TakeEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const GameEvent& e) { return e.m_Type == EGameEvent::PopResolveCard; }));
    // The log update comes last, after the event that takes the card back off the tray.
    EXPECT_EQ(events.back().m_Type, EGameEvent::LogUpdated);
}

TEST_F(DecisionProtocolTest, OpponentEventFirstThenTheRevealedCard)
{
    Engine engine = Round({ k_DuckAndCover, k_SocialistGovernments });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_DuckAndCover));
    Choose(engine, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, InstanceId(k_DuckAndCover));
    // Duck and Cover occurred for the US: DEFCON 4 and 1 VP.
    EXPECT_EQ(engine.State().m_Defcon, 4);
    // The event is done but the operations are still owed, so the card itself is the single
    // option: no other hand card, no China Card and no way to pass.
    EXPECT_EQ(ListOf(engine), (Hints { { SelectionHint::PLAY_EVENT_CARD_REVEALED, 104 } }));
    Choose(engine, SelectionHint::PLAY_EVENT_CARD_REVEALED, 104);
    // With its event resolved the card can serve for operations only. The space race and both
    // event entries must be gone.
    const Hints reduced = ListOf(engine);
    EXPECT_EQ(reduced.front(), std::make_pair(SelectionHint::SELECT_OPERATIONS_INFLUENCE, 104));
    EXPECT_EQ(reduced.back(), std::make_pair(SelectionHint::CANCEL, 0));
    for (const auto& [hint, id] : reduced) {
        EXPECT_NE(hint, SelectionHint::SELECT_SPACE_RACE);
        EXPECT_NE(hint, SelectionHint::SELECT_PLAY_EVENT);
        EXPECT_NE(hint, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT);
    }
    // CANCEL goes back to the revealed card, not further.
    Choose(engine, SelectionHint::CANCEL, 0);
    EXPECT_EQ(ListOf(engine), (Hints { { SelectionHint::PLAY_EVENT_CARD_REVEALED, 104 } }));
    Choose(engine, SelectionHint::PLAY_EVENT_CARD_REVEALED, 104);
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 104);
    // Spends the operations with the first option each time, until the decision passes from the
    // USSR.
    AnswerFirstUntil(engine, [](const Engine& e) { return e.DecidingSide() != EPlayer::USSR; });
    EXPECT_EQ(engine.State().m_Defcon, 4); // the event happened once
    EXPECT_EQ(engine.State().m_Discard.back(), k_DuckAndCover);
}

TEST_F(DecisionProtocolTest, OpponentEventFollowsTheOperations)
{
    Engine engine = Round({ k_DuckAndCover, k_SocialistGovernments });
    // The set-up's own VP are read first, so the check below measures the event alone.
    const int vp = engine.State().m_VP;
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_DuckAndCover));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_DuckAndCover));
    // The card gives three points of influence, and DEFCON is read before each is placed. It must
    // still be 5 before the third, since the event follows only when the operations are complete;
    // then DEFCON drops to 4 and the US gains 1 VP.
    for (int point = 0; point < 3; ++point) {
        EXPECT_EQ(engine.State().m_Defcon, 5);
        Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, 17);
    }
    EXPECT_EQ(engine.State().m_Defcon, 4);
    EXPECT_EQ(engine.State().m_VP, vp + 1);
}

TEST_F(DecisionProtocolTest, PassOnlyWithTheChinaCardAlone)
{
    Engine engine = Round({});
    // The pass is NONE with id 0, after The China Card. The round list of a hand with cards has no
    // such entry.
    EXPECT_EQ(ListOf(engine), (Hints { { SelectionHint::PLAY_EVENT_CARD, 106 }, { SelectionHint::NONE, 0 } }));
    EXPECT_EQ(engine.OptionText(engine.Pending()->m_Options.back()), "Pass");
    Choose(engine, SelectionHint::NONE, 0);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    // Passing does not use The China Card, so it stays with the USSR.
    EXPECT_EQ(engine.State().m_ChinaHolder, EPlayer::USSR);

    // With an empty hand and the China card face down the round passes without a choice.
    Engine empty = Round({});
    // With no playable card left there is nothing to decide, and the engine goes on to the US
    // without asking.
    Rearrange(empty, [](GameState& state) { state.m_ChinaFaceUp = false; });
    EXPECT_EQ(empty.DecidingSide(), EPlayer::US);
}

// The table moves a card's view only along a flight, so the played China Card flies from the
// resolving tray into the opponent's hand before it is filed there face down. Its places go by the
// seats, which here differ from the player ids (a profile's id and the computer's, the creator on
// the US side): the USSR's hand is place 2, the US's place 1.
TEST_F(DecisionProtocolTest, ThePlayedChinaCardFliesToTheOpponentsHand)
{
    Engine engine = Round({});
    Rearrange(engine, [](GameState& state) {
        // Sides are indexed USSR first. The USSR's player is 456, who has the second seat, so its
        // hand is place 2; the US player 123 has the first seat, place 1. Equal orders would not
        // tell seats from sides.
        state.m_SeatPlayerId = { 123, 456 };
        state.m_SidePlayerId = { 456, 123 };
    });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, 106);
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 106);
    // Takes the events of the first flight out of the queue, so the search after the operations
    // finds the second flight and not this one.
    const std::vector<GameEvent> played = engine.TakeEvents();
    // A flight event has five fields: the card's instance id, the place it leaves with that
    // place's number, and the place it reaches with that number.
    const auto taken = std::find_if(played.begin(), played.end(), [](const GameEvent& e) {
        return e.m_Type == EGameEvent::OutputEventAnimationCard && e.m_Fields[0] == 106;
    });
    ASSERT_NE(taken, played.end()) << "no flight of the China Card out of the USSR hand";
    EXPECT_EQ(taken->m_Fields[1], static_cast<int32_t>(ELocator::Hand));
    EXPECT_EQ(taken->m_Fields[2], 2);
    // Spends the operations on the first country offered each time. The card changes hands only
    // after the last point, so the loop runs until the USSR has nothing more to decide.
    while (engine.DecidingSide() == EPlayer::USSR) {
        const auto& options = engine.Pending()->m_Options;
        const auto place = std::find_if(options.begin(), options.end(), [](const Option& option) {
            return option.m_Hint == SelectionHint::OPERATIONS_INFLUENCE_COUNTRY;
        });
        ASSERT_NE(place, options.end());
        Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, place->m_Id);
    }
    ASSERT_EQ(engine.State().m_ChinaHolder, EPlayer::US);
    const std::vector<GameEvent> events = engine.TakeEvents();
    const auto china = std::find_if(events.begin(), events.end(),
                                    [](const GameEvent& e) { return e.m_Type == EGameEvent::ChinaCard; });
    ASSERT_NE(china, events.end());
    // The search ends at the ChinaCard event, so a flight sent after the change of holder does not
    // count, and that same iterator marks a failed search.
    const auto flight = std::find_if(events.begin(), china, [](const GameEvent& e) {
        return e.m_Type == EGameEvent::OutputEventAnimationCard && e.m_Fields[0] == 106;
    });
    ASSERT_NE(flight, china) << "no flight of the China Card before it changes hands";
    EXPECT_EQ(flight->m_Fields[1], static_cast<int32_t>(ELocator::Resolving));
    EXPECT_EQ(flight->m_Fields[3], static_cast<int32_t>(ELocator::Hand));
    EXPECT_EQ(flight->m_Fields[4], 1);
}

// Flights name a side's own places (its hand, its headline slot) by the seat of its player, the
// number the front end registers them under, not by the player id: with the creator (seat 1)
// playing the US, the US hand is place 1 and the USSR's place 2.
TEST_F(DecisionProtocolTest, FlightsNameEachSidesPlacesByItsSeat)
{
    Engine engine(Db());
    GameSetup setup;
    // The creator is player 123 and takes the US, which puts 456 first in the side list, where the
    // USSR stands.
    setup.m_PlayerIds = { 123, 456 };
    setup.m_ChooseSides = engine::records::EChooseSidesMethod::CREATORUS;
    engine.Start(setup);
    AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending() && e.Pending()->m_Prompt == EPrompt::PlayCard; });
    ASSERT_EQ(engine.State().m_SidePlayerId, (std::array<int32_t, 2> { 456, 123 }));
    // Maps each card id to the number of the hand it was dealt to.
    std::map<int, int> dealtTo;
    int headlines = 0;
    for (const GameEvent& e : engine.TakeEvents()) {
        if (e.m_Type != EGameEvent::OutputEventAnimationCard)
            continue;
        // Fields 1 and 3 name the two ends of the flight, and the field after each holds its
        // number. Only hands and headline slots belong to a side, so just those are held to 1 or
        // 2.
        for (const int end : { 1, 3 })
            if (const auto place = static_cast<ELocator>(e.m_Fields[end]);
                place == ELocator::Hand || place == ELocator::Headline)
                EXPECT_TRUE(e.m_Fields[end + 1] == 1 || e.m_Fields[end + 1] == 2) << "card " << e.m_Fields[0];
        if (static_cast<ELocator>(e.m_Fields[1]) == ELocator::DrawPile
            && static_cast<ELocator>(e.m_Fields[3]) == ELocator::Hand)
            dealtTo[e.m_Fields[0] - k_CardInstanceOffset] = e.m_Fields[4];
        // Counts flights into a headline slot; there must be one for each side.
        headlines += static_cast<ELocator>(e.m_Fields[3]) == ELocator::Headline ? 1 : 0;
    }
    EXPECT_EQ(headlines, 2);
    // A card in hand without a recorded deal reads 0 from the map and fails too, so the loop also
    // shows that each hand card had its flight.
    for (const auto& [side, place] : { std::pair { EPlayer::USSR, 2 }, std::pair { EPlayer::US, 1 } })
        for (const int16_t card : engine.State().m_Hand[Index(side)])
            EXPECT_EQ(dealtTo[card], place) << "card " << card;
}

// A card taken back flies back to its row, the China Card too, though it is held apart from the
// hand and its holder does not change.
TEST_F(DecisionProtocolTest, ACardTakenBackFliesBackToItsHolder)
{
    for (const int card : { k_SocialistGovernments, k_ChinaCard }) {
        Engine engine = Round({ k_SocialistGovernments, k_DuckAndCover });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(card));
        // Drops the flight into the tray, so the search below sees the events of the CANCEL alone.
        engine.TakeEvents();
        Choose(engine, SelectionHint::CANCEL, 0);
        const std::vector<GameEvent> events = engine.TakeEvents();
        const bool bFlewBack = std::any_of(events.begin(), events.end(), [&](const GameEvent& e) {
            return e.m_Type == EGameEvent::OutputEventAnimationCard && e.m_Fields[0] == InstanceId(card)
                && e.m_Fields[1] == static_cast<int32_t>(ELocator::Resolving)
                && e.m_Fields[3] == static_cast<int32_t>(ELocator::Hand)
                && e.m_Fields[4] == engine.State().m_SidePlayerId[0];
        });
        EXPECT_TRUE(bFlewBack) << card;
        EXPECT_TRUE(engine.State().m_Resolving.empty()) << card;
        EXPECT_EQ(engine.State().m_ChinaHolder, EPlayer::USSR) << card;
        const auto& hand = engine.State().m_Hand[0];
        EXPECT_EQ(std::count(hand.begin(), hand.end(), k_ChinaCard), 0) << "the China Card stays apart from the hand";
        // Two cards in both runs: the hand card has come back, and The China Card was never
        // counted there.
        EXPECT_EQ(hand.size(), 2u) << card;
    }
}

TEST_F(DecisionProtocolTest, HeadlineListHoldsTheHandOnly)
{
    Engine engine = StartedGame();
    // The scoring card gets the same hint as the event card here, unlike in a round, and the list
    // has neither The China Card nor a pass.
    Rearrange(engine, [](GameState& state) { state.m_Hand[0] = { k_SocialistGovernments, k_EuropeScoring }; });
    EXPECT_EQ(ListOf(engine),
              (Hints { { SelectionHint::SELECT_HEADLINE_EVENT, 107 }, { SelectionHint::SELECT_HEADLINE_EVENT, 102 } }));
    EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    Choose(engine, SelectionHint::SELECT_HEADLINE_EVENT, 107);
    // The headlines are chosen one after the other: the US gets the same prompt once the USSR has
    // picked.
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::ChooseHeadline);
}

}
