/*
 * Runs single card events on prepared positions and checks what they change, which options they
 * offer and when they finish. Event puts the card's event on top of the USSR's first round, the
 * test answers its questions with Choose, and a PlayCard prompt means that control is back with
 * that round. Effects that last, such as flags and cards in play, are then read from the state or
 * tried on a bare GameState through query functions. Placements list a country, its USSR influence
 * and its US influence, and option ids of cards are the card number plus 100. The last test sweeps
 * the cards with random answers.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/Scoring.h"
#include "kelvorlib/rules/TurnSequence.h"

#include "engine/records/EAdditionalCardFlags.h"

#include <algorithm>

namespace kelvorlib::rules::test {

// Runs one card's event for its owner during the USSR's first round of a Late War turn, on a
// prepared position.
class LateWarEventsTest : public RulesFixture
{
protected:
    // Hides the fixture's function of the same name and calls it. The turn is set before the
    // position is applied, so a test's own setup has the last word on every field.
    Engine Event(
        int card, EPlayer owner, const std::function<void(GameState&)>& position = [](GameState&) {})
    {
        return RulesFixture::Event(card, owner, [&](GameState& state) {
            state.m_Turn = 8;
            position(state);
        });
    }
};

TEST_F(LateWarEventsTest, FixedInfluenceEventsChangeTheirCountries)
{
    struct Case
    {
        InfluenceEventCase m_Event;
        int m_VP;
    };
    // John Paul II removes up to 2 USSR influence and adds 1 US: 3/0 becomes 1/1, while 1/2
    // becomes 0/3 because only one can go. The Hostage Crisis clears the US from Iran and adds 2
    // for the USSR, 1/3 to 3/0. Camp David leaves the USSR's 2 in Egypt and only adds to the US
    // side.
    const Case cases[] = {
        { { "Panama Canal Returned",
            64,
            EPlayer::US,
            {},
            { { k_Panama, 0, 1 }, { k_CostaRica, 0, 1 }, { k_Venezuela, 0, 1 } } },
          0 },
        { { "Camp David Accords",
            65,
            EPlayer::US,
            { { k_Egypt, 2, 0 } },
            { { k_Israel, 0, 1 }, { k_Jordan, 0, 1 }, { k_Egypt, 2, 1 } } },
          1 },
        { { "John Paul II", 68, EPlayer::US, { { k_Poland, 3, 0 } }, { { k_Poland, 1, 1 } } }, 0 },
        { { "John Paul II, 1 USSR", 68, EPlayer::US, { { k_Poland, 1, 2 } }, { { k_Poland, 0, 3 } } }, 0 },
        { { "Sadat Expels Soviets", 72, EPlayer::US, { { k_Egypt, 4, 1 } }, { { k_Egypt, 0, 2 } } }, 0 },
        { { "Iranian Hostage Crisis", 82, EPlayer::USSR, { { k_Iran, 1, 3 } }, { { k_Iran, 3, 0 } } }, 0 },
        { { "The Iron Lady",
            83,
            EPlayer::US,
            { { k_UK, 3, 5 }, { k_Argentina, 0, 1 } },
            { { k_UK, 0, 5 }, { k_Argentina, 1, 1 } } },
          1 },
        { { "AWACS Sale", 110, EPlayer::US, { { k_SaudiArabia, 1, 0 } }, { { k_SaudiArabia, 1, 2 } } }, 0 },
    };
    for (const Case& c : cases) {
        const InfluenceEventCase& event = c.m_Event;
        Engine engine
            = Event(event.m_Card, event.m_Owner, [&](GameState& state) { SetInfluences(state, event.m_Before); });
        ExpectInfluences(engine.State(), event.m_After, event.m_Name);
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << event.m_Name;
        // None of these events has a choice to make, so the next question must already be the
        // round's card.
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard) << event.m_Name;
    }
}

TEST_F(LateWarEventsTest, VictoryPointsPerControlledCountry)
{
    struct Case
    {
        const char* m_Name;
        int m_Card;
        EPlayer m_Owner;
        std::vector<Placement> m_Position;
        int m_VP;
    };
    // A country counts once a side leads there by at least its stability. Iran needs 2, so 1/0 in
    // the first case and 2/1 in the second are both too little. Points for the USSR are negative,
    // so three controlled countries give -3.
    const Case cases[] = {
        // OPEC: Egypt, Libya and Venezuela controlled; Iran only held, Israel not on the list.
        { "OPEC",
          61,
          EPlayer::USSR,
          { { k_Egypt, 2, 0 }, { k_Libya, 2, 0 }, { k_Venezuela, 2, 0 }, { k_Iran, 1, 0 }, { k_Israel, 4, 0 } },
          -3 },
        { "OPEC, none", 61, EPlayer::USSR, { { k_Iran, 2, 1 } }, 0 },
        // Alliance For Progress: battlegrounds of Central and South America only (Honduras is not one).
        { "Alliance For Progress",
          78,
          EPlayer::US,
          { { k_Mexico, 0, 2 }, { k_Cuba, 0, 3 }, { k_Chile, 0, 3 }, { k_Honduras, 0, 2 } },
          3 },
        // Reagan Bombs Libya: 1 VP per 2 USSR influence, rounded down.
        { "Reagan Bombs Libya, 5", 84, EPlayer::US, { { k_Libya, 5, 0 } }, 2 },
        { "Reagan Bombs Libya, 1", 84, EPlayer::US, { { k_Libya, 1, 0 } }, 0 },
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, c.m_Owner, [&](GameState& state) { SetInfluences(state, c.m_Position); });
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Name;
        if (c.m_Card == 84) {
            // Index 1 of a placement is the USSR's influence; the event scores by it but must not
            // remove any.
            EXPECT_EQ(engine.State().Influence(k_Libya, EPlayer::USSR), c.m_Position[0][1])
                << c.m_Name; // the bombs leave it
        }
    }
}

TEST_F(LateWarEventsTest, PermanentFlagsBlockAndAllowOtherEvents)
{
    struct Case
    {
        int m_Card; // the event that sets the flag
        EPlayer m_Owner;
        int m_Affected; // the card whose event it blocks or allows
        EPlayer m_AffectedOwner;
        bool m_AllowedBefore;
    };
    const Case cases[] = {
        { 65, EPlayer::US, 13, EPlayer::USSR, true }, // Camp David Accords: no Arab-Israeli War
        { 83, EPlayer::US, 7, EPlayer::USSR, true }, // The Iron Lady: no Socialist Governments
        { 86, EPlayer::US, 61, EPlayer::USSR, true }, // North Sea Oil: no OPEC
        { 110, EPlayer::US, 56, EPlayer::USSR, true }, // AWACS Sale: no Muslim Revolution
        { 96, EPlayer::US, 55, EPlayer::USSR, true }, // Tear Down This Wall: no Willy Brandt
        { 97, EPlayer::US, 59, EPlayer::USSR, true }, // An Evil Empire: no Flower Power
        { 68, EPlayer::US, 101, EPlayer::US, false }, // John Paul II: Solidarity becomes playable
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, c.m_Owner, [](GameState& state) { state.m_Defcon = 4; });
        // Some of these events ask questions. Any answers will do, since the flag does not depend
        // on them.
        AnswerFirstUntil(engine,
                         [](const Engine& e) { return e.Pending() && e.Pending()->m_Prompt == EPrompt::PlayCard; });
        // The same position with the flags cleared stands for the time before the event. Comparing
        // two states that differ only in their flags shows that the flag, not some other change,
        // blocks or allows the card.
        GameState before = engine.State();
        before.m_Flags = 0;
        EXPECT_NE(engine.State().m_Flags, 0u) << c.m_Card;
        // Cards of the other event files may not have their events yet.
        if (CardEvents::HasEvent(GameContext::ForQueries(Db(), before), c.m_Affected)) {
            EXPECT_EQ(CanOccur(before, c.m_Affected, c.m_AffectedOwner), c.m_AllowedBefore) << c.m_Card;
            // The flag must turn the answer round: a card that could occur before cannot any more,
            // and Solidarity the other way about.
            EXPECT_NE(CanOccur(engine.State(), c.m_Affected, c.m_AffectedOwner), c.m_AllowedBefore) << c.m_Card;
        }
        // The flags outlast the cards, which leave play or are removed.
        EXPECT_FALSE(engine.State().IsInPlay(c.m_Card == 86 ? 0 : c.m_Card)) << c.m_Card;
    }
}

TEST_F(LateWarEventsTest, SolidarityAddsThreeInPolandAfterThePope)
{
    // The flag is set by hand, because without it Solidarity's event cannot occur.
    Engine engine = Event(101, EPlayer::US, [](GameState& state) { state.SetFlag(EGameFlag::JohnPaulIIElectedPope); });
    EXPECT_EQ(engine.State().Influence(k_Poland, EPlayer::US), 3);
}

TEST_F(LateWarEventsTest, PicksAmongTheEntrysCountries)
{
    {
        // Colonial Rear Guards: four different countries of Africa or Southeast Asia; Australia is not one.
        Engine engine = Event(63, EPlayer::US);
        const std::vector<int> ids = OptionIds(engine);
        // 18 countries of Africa and 7 of Southeast Asia.
        EXPECT_EQ(ids.size(), 18u + 7u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 42), 0);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        for (int country : { k_Burma, k_Angola, k_Zimbabwe, 39 }) {
            Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, country);
            // The fourth placement ends the event, so after country 39 there is no list left in
            // which to look for it.
            if (country != 39) {
                EXPECT_FALSE(Offers(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, country));
            }
        }
        EXPECT_EQ(engine.State().Influence(k_Burma, EPlayer::US), 1);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
    {
        // Puppet Governments: only countries without influence, up to 3, NONE stops.
        Engine engine = Event(66, EPlayer::US, [](GameState& state) {
            // Gives every country but two 1 US influence, so that just Burma and Angola are still
            // empty.
            for (int country = 3; country <= 86; ++country)
                if (country != k_Burma && country != k_Angola)
                    SetInfluence(state, country, 0, 1);
        });
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Burma, k_Angola, 0 }));
        EXPECT_EQ(engine.Pending()->m_Options.back().m_Hint, SelectionHint::NONE);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Angola);
        Choose(engine, SelectionHint::NONE, 0);
        // Only one of the three possible placements was made; NONE gave up the rest instead of
        // moving on to Burma.
        EXPECT_EQ(engine.State().Influence(k_Burma, EPlayer::US), 0);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
    {
        // OAS Founded: 2 in Central or South America, both may go to one country.
        Engine engine = Event(70, EPlayer::US);
        // The 10 countries of Central America, which Liberation Theology offers alone below, and
        // the 10 of South America.
        EXPECT_EQ(OptionIds(engine).size(), 20u);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Brazil);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Brazil);
        EXPECT_EQ(engine.State().Influence(k_Brazil, EPlayer::US), 2);
    }
    {
        // Liberation Theology: 3 in Central America, at most 2 per country.
        Engine engine = Event(75, EPlayer::USSR);
        EXPECT_EQ(OptionIds(engine).size(), 10u);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Cuba);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Cuba);
        // Two of the three points are in Cuba, which is its limit, so it leaves the list although
        // one point is still to be placed.
        EXPECT_FALSE(Offers(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Cuba));
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Panama);
        EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::USSR), 2);
    }
    {
        // The Voice of America: 4 USSR influence outside Europe, at most 2 per country.
        Engine engine = Event(74, EPlayer::US, [](GameState& state) {
            SetInfluence(state, k_Cuba, 4, 0);
            SetInfluence(state, k_Iraq, 1, 0);
            SetInfluence(state, k_EastGermany, 3, 0);
        });
        // East Germany has USSR influence too but lies in Europe, so it is not offered.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Iraq, k_Cuba }));
        Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_Cuba);
        Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_Cuba);
        // Cuba still has 2 USSR influence here; it goes because of the limit per country, not
        // because it is empty.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Iraq }));
        Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_Iraq);
        EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::USSR), 2);
        // The event ends after 3 of its 4 removals: Iraq is empty and Cuba is at its limit. It
        // must not wait for a pick that cannot be made.
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard); // nothing left to remove
    }
}

TEST_F(LateWarEventsTest, PershingIIDeployedScoresThenRemovesUpToThree)
{
    Engine engine = Event(99, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, k_UK, 0, 3);
        SetInfluence(state, k_WestGermany, 0, 1);
        SetInfluence(state, k_Poland, 0, 2); // Eastern Europe
    });
    // The point for the USSR is given before the first removal is asked.
    EXPECT_EQ(engine.State().m_VP, -1);
    // Poland has US influence but is not in Western Europe. The final 0 is the NONE option, which
    // allows fewer than three removals.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_UK, k_WestGermany, 0 }));
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_UK);
    // One influence per country is the limit here, so the UK goes from 3 to 2 and is no longer
    // offered.
    EXPECT_FALSE(Offers(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_UK));
    Choose(engine, SelectionHint::NONE, 0);
    EXPECT_EQ(engine.State().Influence(k_UK, EPlayer::US), 2);
    EXPECT_EQ(engine.State().Influence(k_WestGermany, EPlayer::US), 1);
}

TEST_F(LateWarEventsTest, MarineBarracksBombingClearsLebanonThenTwoMore)
{
    Engine engine = Event(88, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, k_Lebanon, 0, 3);
        SetInfluence(state, k_Israel, 0, 4);
        SetInfluence(state, k_Cuba, 0, 4);
    });
    // Lebanon is cleared without a question, whatever the US has there.
    EXPECT_EQ(engine.State().Influence(k_Lebanon, EPlayer::US), 0);
    // Cuba is outside the Middle East. There is no NONE option, so the two further removals are
    // compulsory, and both may come from one country: Israel goes from 4 to 2.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Israel }));
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_Israel);
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_Israel);
    EXPECT_EQ(engine.State().Influence(k_Israel, EPlayer::US), 2);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
}

TEST_F(LateWarEventsTest, TheReformerAddsMoreWhenLeadingAndBarsEuropeanCoups)
{
    for (const int vp : { 0, -3 }) {
        Engine engine = Event(87, EPlayer::USSR, [&](GameState& state) { state.m_VP = vp; });
        ASSERT_TRUE(engine.State().IsInPlay(87));
        // Negative points mean that the USSR leads. At -3 it places 6 influence, and at 0, which
        // is no lead, only 4.
        EXPECT_EQ(engine.Pending()->m_Value, vp < 0 ? 6 : 4);
        EXPECT_EQ(OptionIds(engine).size(), 21u);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Poland);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Poland);
        // Two per country is the limit, even while points are left to place.
        EXPECT_FALSE(Offers(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Poland));
    }
    GameState state;
    // The entry holds the card, the side that played it and whether it leaves play at the end of
    // the turn; The Reformer does not.
    state.m_InPlay.push_back({ 87, EPlayer::USSR, false });
    SetInfluence(state, k_WestGermany, 0, 1);
    SetInfluence(state, k_Cuba, 0, 1);
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    // The ban is narrow: it stops coups but not realignments, covers Europe but not Cuba, and
    // binds the USSR but not the US.
    EXPECT_FALSE(Operations::IsCoupTarget(ctx, EPlayer::USSR, k_WestGermany));
    EXPECT_TRUE(Operations::IsRealignTarget(ctx, EPlayer::USSR, k_WestGermany));
    EXPECT_TRUE(Operations::IsCoupTarget(ctx, EPlayer::USSR, k_Cuba));
    // A target needs influence of the opponent, so the USSR gets 1 in West Germany before the US
    // is asked about a coup there.
    SetInfluence(state, k_WestGermany, 1, 1);
    EXPECT_TRUE(Operations::IsCoupTarget(GameContext::ForQueries(Db(), state), EPlayer::US, k_WestGermany));
}

TEST_F(LateWarEventsTest, TheChinaCardEvents)
{
    struct Case
    {
        int m_Card;
        EPlayer m_Holder;
        bool m_FaceUpAfter;
        int m_VP;
        bool m_Placements;
    };
    const Case cases[] = {
        { 71, EPlayer::USSR, false, 0, false }, // Nixon: to the US face down
        { 71, EPlayer::US, true, 2, false }, // the US already holds it: 2 VP
        { 76, EPlayer::USSR, true, 0, false }, // Ussuri: to the US face up
        { 76, EPlayer::US, true, 0, true }, // the US holds it: 4 influence in Asia
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, EPlayer::US, [&](GameState& state) {
            state.m_ChinaHolder = c.m_Holder;
            // The card starts face up, so finding it face down afterwards can only be the event's
            // doing.
            state.m_ChinaFaceUp = true;
        });
        EXPECT_EQ(engine.State().m_ChinaHolder, EPlayer::US) << c.m_Card;
        EXPECT_EQ(engine.State().m_ChinaFaceUp, c.m_FaceUpAfter) << c.m_Card;
        const std::vector<GameEvent> events = engine.TakeEvents();
        // The event names the card's instance, then the place and player it leaves and the place
        // and player it goes to. Players are given by id, so the side indices are mapped through
        // m_SidePlayerId.
        const bool bFlew = std::any_of(events.begin(), events.end(), [&](const GameEvent& e) {
            return e.m_Type == EGameEvent::OutputEventAnimationCard && e.m_Fields[0] == 106
                && e.m_Fields[1] == static_cast<int32_t>(ELocator::Hand)
                && e.m_Fields[2] == engine.State().m_SidePlayerId[0]
                && e.m_Fields[3] == static_cast<int32_t>(ELocator::Hand)
                && e.m_Fields[4] == engine.State().m_SidePlayerId[1];
        });
        EXPECT_EQ(bFlew, c.m_Holder == EPlayer::USSR) << c.m_Card << ": the card flies only when it changes hands";
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Card;
        EXPECT_EQ(engine.Pending()->m_Prompt == EPrompt::EventPlaceInfluence, c.m_Placements) << c.m_Card;
        if (c.m_Placements) {
            EXPECT_EQ(OptionIds(engine).size(), 15u); // Asia, the Chinese Civil War box excluded
            // Two of the four placements bring Japan to its limit, so the list checked next still
            // belongs to the same event.
            for (int i = 0; i < 2; ++i)
                Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Japan);
            EXPECT_FALSE(Offers(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Japan));
        }
    }
}

TEST_F(LateWarEventsTest, AskNotDiscardsThenDrawsAsMany)
{
    // The hand is set outright, so the options can be compared in hand order, and the three deck
    // cards fix what will be drawn.
    Engine engine = Event(77, EPlayer::US, [this](GameState& state) {
        Hand(state, EPlayer::US, { 79, 61, 64 });
        state.m_Deck = { 90, 91, 92 };
    });
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 179, 161, 164, 0 }));
    Choose(engine, SelectionHint::DISCARD_CARD_FROM_HAND, 179); // a scoring card may go
    Choose(engine, SelectionHint::DISCARD_CARD_FROM_HAND, 164);
    // A discarded card leaves the list at once, but nothing is drawn yet; the new cards come only
    // when the US stops.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 161, 0 }));
    Choose(engine, SelectionHint::NONE, 0);
    // Two discards bring two draws. The deck is drawn from its back, so 92 comes before 91, and
    // both go behind the card that was kept.
    EXPECT_EQ(engine.State().m_Hand[Index(EPlayer::US)], (std::vector<int16_t> { 61, 92, 91 }));
    EXPECT_TRUE(Contains(engine.State().m_Discard, 79) && Contains(engine.State().m_Discard, 64));
}

TEST_F(LateWarEventsTest, OneSmallStepMovesTwoBoxesWithTheLastBoxsVP)
{
    struct Case
    {
        std::array<int32_t, 2> m_Space; // USSR, US
        int m_USAfter;
        int m_VP;
    };
    // Only the box reached pays: box 1's second-side VP is passed over, box 3 pays 2 to the
    // first side there; from box 7 only box 8 is left.
    for (const Case& c : { Case { { 1, 0 }, 2, 0 }, Case { { 2, 1 }, 3, 2 }, Case { { 8, 7 }, 8, 0 } }) {
        Engine engine = Event(80, EPlayer::US, [&](GameState& state) { state.m_Space = c.m_Space; });
        EXPECT_EQ(engine.State().m_Space[Index(EPlayer::US)], c.m_USAfter);
        EXPECT_EQ(engine.State().m_VP, c.m_VP);
    }
    GameState state;
    // The event needs its player to be behind: level at 2/2 is not enough, and at 2/1 it works for
    // the US but not for the leading USSR.
    state.m_Space = { 2, 2 };
    EXPECT_FALSE(CanOccur(state, 80, EPlayer::US));
    state.m_Space = { 2, 1 };
    EXPECT_TRUE(CanOccur(state, 80, EPlayer::US));
    EXPECT_FALSE(CanOccur(state, 80, EPlayer::USSR));
}

TEST_F(LateWarEventsTest, LoneGunmanShowsTheUSHandThenOffersOperations)
{
    Engine engine = Event(62, EPlayer::USSR, [this](GameState& state) {
        Hand(state, EPlayer::US, { 64, 65 });
        state.m_InPlay.push_back({ 51, EPlayer::USSR, false }); // Brezhnev Doctrine: +1
    });
    int pushed = 0;
    int popped = 0;
    bool paused = false;
    for (const GameEvent& event : engine.TakeEvents()) {
        // Each card of the US hand is shown and put away again, so with two cards both counts must
        // be 2. A missing pop would leave a card on display.
        pushed += event.m_Type == EGameEvent::PushRevealCard ? 1 : 0;
        popped += event.m_Type == EGameEvent::PopRevealCard ? 1 : 0;
        paused = paused || event.m_Type == EGameEvent::PauseForRevealedCards;
    }
    EXPECT_EQ(pushed, 2);
    EXPECT_EQ(popped, 2);
    EXPECT_TRUE(paused);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::EventChooseOperations);
    EXPECT_EQ(engine.Pending()->m_Options.front().m_Id, 162);
    EXPECT_EQ(engine.Pending()->m_Options.back().m_Hint, SelectionHint::NONE);
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 162);
    // The event grants 1 operation, and Brezhnev Doctrine raises it to 2.
    EXPECT_EQ(engine.Pending()->m_Value, 2);
}

TEST_F(LateWarEventsTest, LatinAmericanDeathSquadsModifiesCoupDice)
{
    Engine engine = Event(69, EPlayer::USSR);
    const CardInPlay* squads = engine.State().FindInPlay(69);
    ASSERT_NE(squads, nullptr);
    EXPECT_TRUE(squads->m_UntilEndOfTurn);
    // A copy is changed, so the influence needed for coup targets can be set up without running
    // the engine again.
    GameState state = engine.State();
    SetInfluence(state, k_Cuba, 1, 1);
    SetInfluence(state, k_Chile, 1, 1);
    SetInfluence(state, k_Iran, 1, 1);
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    // The USSR played the card, so its coups in Central and South America gain 1 and those of the
    // US lose 1. Iran, outside both regions, is unchanged.
    EXPECT_EQ(Operations::PreviewCoup(ctx, EPlayer::USSR, k_Cuba, 64).m_DieAdjust, 1);
    EXPECT_EQ(Operations::PreviewCoup(ctx, EPlayer::US, k_Chile, 64).m_DieAdjust, -1);
    EXPECT_EQ(Operations::PreviewCoup(ctx, EPlayer::USSR, k_Iran, 64).m_DieAdjust, 0);
}

TEST_F(LateWarEventsTest, ShuttleDiplomacySetsAsideOneBattlegroundOfTheNextScoring)
{
    // Serves both the bare state, which is scored directly, and the engine that plays Mideast
    // Scoring, so the two results can be compared.
    auto position = [](GameState& state) {
        state.m_InPlay.push_back({ 73, EPlayer::US, false });
        SetInfluence(state, k_Libya, 2, 0);
        SetInfluence(state, k_Iraq, 3, 0);
        SetInfluence(state, 28, 2, 0); // Syria, not a battleground
        SetInfluence(state, k_Japan, 4, 0);
        SetInfluence(state, 48, 3, 0); // North Korea
    };
    {
        Engine engine = Event(73, EPlayer::US);
        EXPECT_TRUE(engine.State().IsInPlay(73));
        // The card stays in play across turns, since the next scoring may come in a later one.
        EXPECT_FALSE(engine.State().FindInPlay(73)->m_UntilEndOfTurn);
    }
    GameState state;
    position(state);
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    // The last argument marks a scoring by card, and only then is the card in play taken into
    // account.
    const RegionScore card = Scoring::Score(ctx, ERegion::MiddleEast, true);
    EXPECT_TRUE(card.m_ShuttleDiplomacy);
    EXPECT_EQ(card.m_SetAside, k_Libya); // the lowest-numbered battleground
    // The USSR dominates the region for 5 and controls Libya and Iraq. With Libya set aside only
    // Iraq counts as a battleground, so it scores 5 + 1 instead of 5 + 2.
    EXPECT_EQ(card.m_Side[0].m_VP, 5 + 1);
    EXPECT_EQ(Scoring::Score(ctx, ERegion::MiddleEast).m_Side[0].m_VP, 5 + 2); // final scoring ignores it
    // North Korea is a controlled battleground as well, so this shows which of the two is chosen.
    EXPECT_EQ(Scoring::Score(ctx, ERegion::Asia, true).m_SetAside, k_Japan); // Japan first
    // 0 means that no country was set aside.
    EXPECT_EQ(Scoring::Score(ctx, ERegion::SoutheastAsia, true).m_SetAside, 0);
    // Played, Mideast Scoring uses it up: the card goes to the discard pile.
    Engine engine = Event(3, EPlayer::USSR, position);
    // Equals the 5 + 1 worked out above, as points for the USSR, so playing the card and asking
    // for the score agree.
    EXPECT_EQ(engine.State().m_VP, -6);
    EXPECT_FALSE(engine.State().IsInPlay(73));
    EXPECT_TRUE(Contains(engine.State().m_Discard, 73));
}

TEST_F(LateWarEventsTest, StarWarsPlaysAnEventFromTheDiscardPile)
{
    Engine engine = Event(85, EPlayer::US, [](GameState& state) {
        // Star Wars needs the US to be ahead in the space race; the level position at the end of
        // this test makes it impossible.
        state.m_Space = { 1, 2 };
        for (int16_t card : { 79, 64, 61 })
            TakeCard(state, card);
        state.m_Discard = { 79, 64, 61 };
    });
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::EventChooseCard);
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 164, 161 })); // no scoring card
    EXPECT_EQ(engine.Pending()->m_Options[0].m_Hint, SelectionHint::COPY_EFFECT);
    Choose(engine, SelectionHint::COPY_EFFECT, 164);
    // Panama Canal Returned really ran from the discard pile: one of its three countries is enough
    // to show it.
    EXPECT_EQ(engine.State().Influence(k_Panama, EPlayer::US), 1);
    EXPECT_TRUE(Contains(engine.State().m_Removed, 64)); // "*": removed once its event occurred
    EXPECT_FALSE(Contains(engine.State().m_Discard, 64));

    GameState state;
    state.m_Space = { 2, 2 };
    EXPECT_FALSE(CanOccur(state, 85, EPlayer::US));
}

TEST_F(LateWarEventsTest, NorthSeaOilGivesTheUSAnExtraRound)
{
    for (const bool oil : { true, false }) {
        Engine engine = Event(86, EPlayer::US, [&](GameState& state) {
            state.m_Hand[0].clear();
            state.m_ChinaFaceUp = false;
            // Eight cards last the US through the seven normal rounds and leave one for the
            // eighth. The USSR has none and just passes.
            Hand(state, EPlayer::US, std::vector<int16_t>(8, 101)); // Solidarity, no event without the Pope
        });
        EXPECT_TRUE(engine.State().HasFlag(EGameFlag::NorthSeaOil));
        // The flag stays set while the cards in play are cleared. That the extra round then
        // disappears shows that it depends on the card in play, not on the lasting flag.
        if (!oil)
            Rearrange(engine, [](GameState& state) { state.m_InPlay.clear(); });
        // Stops at whichever comes first: the US being asked in round 8, or the next turn. The
        // turn number below then tells which it was.
        AnswerFirstUntil(engine, [](const Engine& e) {
            return e.State().m_Turn == 9 || (e.State().m_ActionRound == 8 && e.DecidingSide() == EPlayer::US);
        });
        EXPECT_EQ(engine.State().m_Turn == 8, oil);
        if (oil) {
            EXPECT_TRUE(Offers(engine, SelectionHint::PLAY_EVENT_CARD, 201));
            // The extra round is an offer, so the US may decline it even with a card in hand.
            EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0));
        }
    }
}

TEST_F(LateWarEventsTest, SovietsShootDownKal007)
{
    {
        Engine engine = Event(89, EPlayer::US, [](GameState& state) {
            // 3 influence is just enough to control South Korea, which earns the operations. The
            // USSR influence in Cuba gives the realignment option a target.
            SetInfluence(state, k_SouthKorea, 0, 3);
            SetInfluence(state, k_Cuba, 1, 0);
        });
        EXPECT_EQ(engine.State().m_Defcon, 4);
        EXPECT_EQ(engine.State().m_VP, 2);
        // Coups are left out: the card allows influence or realignment only, or nothing at all.
        EXPECT_EQ(OptionHints(engine),
                  (std::vector<SelectionHint> { SelectionHint::SELECT_OPERATIONS_INFLUENCE,
                                                SelectionHint::SELECT_OPERATIONS_REALIGNMENT, SelectionHint::NONE }));
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, 189);
    }
    {
        Engine engine = Event(89, EPlayer::US, [](GameState& state) { SetInfluence(state, k_SouthKorea, 1, 3); });
        // A lead of 3 - 1 = 2 is below South Korea's stability of 3.
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard); // no control of South Korea
    }
    {
        // Played for operations by the USSR at DEFCON 2: the phasing USSR loses.
        Engine engine = Event(89, EPlayer::US, [](GameState& state) { state.m_Defcon = 2; });
        // The drop from 2 to 1 ends the game at once, so the event's 2 points are not added any
        // more. The loser is the side whose round it is, although the event belongs to the US.
        EXPECT_TRUE(engine.State().m_GameOver);
        EXPECT_EQ(engine.State().m_Winner, EPlayer::US);
        EXPECT_EQ(engine.State().m_VP, 0);
    }
}

TEST_F(LateWarEventsTest, GlasnostOperationsOnlyWithTheReformer)
{
    for (const bool reformer : { true, false }) {
        Engine engine = Event(90, EPlayer::USSR, [&](GameState& state) {
            state.m_Defcon = 3;
            if (reformer)
                state.m_InPlay.push_back({ 87, EPlayer::USSR, false });
        });
        // DEFCON improves by one and the USSR gets 2 points with or without The Reformer; only the
        // operations depend on it.
        EXPECT_EQ(engine.State().m_Defcon, 4);
        EXPECT_EQ(engine.State().m_VP, -2);
        EXPECT_EQ(engine.Pending()->m_Prompt == EPrompt::EventChooseOperations, reformer);
        if (reformer) {
            EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_OPERATIONS_COUP, 190));
            Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 190);
            // The operations are worth 4 and, as checked just above, may not be used for a coup.
            EXPECT_EQ(engine.Pending()->m_Value, 4);
        }
    }
}

TEST_F(LateWarEventsTest, OrtegaClearsNicaraguaThenAFreeCoupNextDoor)
{
    Engine engine = Event(91, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, k_Nicaragua, 0, 2);
        SetInfluence(state, k_Honduras, 0, 1);
        SetInfluence(state, k_Cuba, 0, 1);
        SetInfluence(state, k_Panama, 0, 1); // not next to Nicaragua
        // Fixes the next die roll, so the outcome of the coup can be worked out in advance.
        Dice(state, { 6 });
    });
    EXPECT_EQ(engine.State().Influence(k_Nicaragua, EPlayer::US), 0);
    // The coup may be declined, and the list holds only neighbours where the US has influence.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Honduras, k_Cuba, 0 }));
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Cuba);
    // 6 + 2 against 2 x 3: 1 US out, 1 USSR in; Cuba is a battleground.
    EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::US), 0);
    EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::USSR), 1);
    // The coup is free, yet a battleground still lowers DEFCON from 5 to 4, and the 2 operations
    // count as military operations.
    EXPECT_EQ(engine.State().m_Defcon, 4);
    EXPECT_EQ(engine.State().m_MilOps[0], 2);
}

TEST_F(LateWarEventsTest, TerrorismDiscardsAtRandom)
{
    struct Case
    {
        EPlayer m_Player;
        bool m_HostageCrisis;
        size_t m_Left;
    };
    // One card is lost from a hand of three, or two if the hostage crisis is in play. The crisis
    // helps only the USSR, so the US as player still takes one and leaves 2.
    for (const Case& c :
         { Case { EPlayer::USSR, false, 2 }, Case { EPlayer::USSR, true, 1 }, Case { EPlayer::US, true, 2 } }) {
        Engine engine = Event(92, c.m_Player, [&](GameState& state) {
            Hand(state, Opponent(c.m_Player), { 64, 65, 70 });
            state.m_Discard.clear();
            if (c.m_HostageCrisis)
                state.m_InPlay.push_back({ 82, EPlayer::USSR, false });
        });
        EXPECT_EQ(engine.State().m_Hand[Index(Opponent(c.m_Player))].size(), c.m_Left);
        // The pile was emptied beforehand, so what lies in it now is what the event took from the
        // hand.
        EXPECT_EQ(engine.State().m_Discard.size(), 3 - c.m_Left);
    }
}

TEST_F(LateWarEventsTest, IranContraScandalLowersUSRealignments)
{
    Engine engine = Event(93, EPlayer::USSR);
    ASSERT_TRUE(engine.State().IsInPlay(93));
    GameState state = engine.State();
    SetInfluence(state, k_Cuba, 1, 1);
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    // The bonuses are ordered USSR, US. The -1 applies to the US only when it is the side making
    // the roll; when the USSR realigns, neither side is changed.
    EXPECT_EQ(Operations::PreviewRealign(ctx, EPlayer::US, k_Cuba, 64).m_Bonus, (std::array<int32_t, 2> { 0, -1 }));
    EXPECT_EQ(Operations::PreviewRealign(ctx, EPlayer::USSR, k_Cuba, 61).m_Bonus, (std::array<int32_t, 2> { 0, 0 }));
}

TEST_F(LateWarEventsTest, ChernobylClosesARegionToUSSROperationsInfluence)
{
    Engine engine = Event(94, EPlayer::US);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    // The first entry stands for the card itself and carries its instance id. It is followed by
    // one entry per region, and Southeast Asia has none of its own.
    EXPECT_EQ(
        OptionHints(engine),
        (std::vector<SelectionHint> { SelectionHint::SPECIAL_CARD_INTERFACE, SelectionHint::SELECT_REGION_EUROPE,
                                      SelectionHint::SELECT_REGION_ASIA, SelectionHint::SELECT_REGION_MIDDLE_EAST,
                                      SelectionHint::SELECT_REGION_AFRICA, SelectionHint::SELECT_REGION_CENTRAL_AMERICA,
                                      SelectionHint::SELECT_REGION_SOUTH_AMERICA }));
    EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, 194);
    // The hint alone names the region; the id of such an option is 0.
    Choose(engine, SelectionHint::SELECT_REGION_MIDDLE_EAST, 0);
    ASSERT_TRUE(engine.State().IsInPlay(94));
    GameState state = engine.State();
    // USSR influence in both countries would normally let it place there, so Iraq's absence from
    // the set can only come from the closed region.
    SetInfluence(state, k_Iraq, 1, 0);
    SetInfluence(state, k_Cuba, 1, 0);
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    const Task influence = Operations::MakeInfluence(ctx, 61, EPlayer::USSR, 3, 0);
    EXPECT_FALSE(influence.m_Countries.Has(k_Iraq));
    EXPECT_TRUE(influence.m_Countries.Has(k_Cuba));
    // The card binds the USSR alone; the US may still place influence in the same region.
    EXPECT_FALSE(CardEvents::OperationsInfluenceForbidden(ctx, EPlayer::US, k_Iraq));
    // The score carries the mark for the chosen region and not for another one.
    EXPECT_TRUE(Scoring::Score(ctx, ERegion::MiddleEast).m_Chernobyl);
    EXPECT_FALSE(Scoring::Score(ctx, ERegion::Europe).m_Chernobyl);
}

TEST_F(LateWarEventsTest, LatinAmericanDebtCrisis)
{
    auto position = [this](std::vector<int16_t> usHand) {
        // The hand is captured by copy, because the parameter is gone by the time the engine runs
        // the returned function.
        return [this, usHand](GameState& state) {
            Hand(state, EPlayer::US, usHand);
            SetInfluence(state, k_Chile, 2, 0);
            SetInfluence(state, k_Brazil, 1, 1);
        };
    };
    {
        Engine engine = Event(95, EPlayer::USSR, position({ 61, 64 }));
        EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
        // OPEC has 3 printed operations and qualifies; card 64 does not and is left out. The 0 is
        // the choice to refuse.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { 161, 0 })); // 3 printed operations or more
        Choose(engine, SelectionHint::DISCARD_CARD_FROM_HAND, 161);
        EXPECT_TRUE(Contains(engine.State().m_Discard, 61));
        // The discard averts the event, so Chile keeps its 2 and the USSR is not asked.
        EXPECT_EQ(engine.State().Influence(k_Chile, EPlayer::USSR), 2);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
    // There are two ways to the same result: the US has a fitting card but refuses, or it has only
    // card 64 and is not asked at all, so the first question already goes to the USSR.
    for (const bool refuse : { true, false }) {
        Engine engine
            = Event(95, EPlayer::USSR, position(refuse ? std::vector<int16_t> { 61 } : std::vector<int16_t> { 64 }));
        if (refuse)
            Choose(engine, SelectionHint::NONE, 0);
        EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Hint, SelectionHint::DOUBLE_INFLUENCE_COUNTRY);
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Chile, k_Brazil, 0 }));
        // Doubling takes 2 to 4 in Chile and 1 to 2 in Brazil. A country leaves the list once it
        // is doubled, and after the second one the event is over.
        Choose(engine, SelectionHint::DOUBLE_INFLUENCE_COUNTRY, k_Chile);
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Brazil, 0 }));
        Choose(engine, SelectionHint::DOUBLE_INFLUENCE_COUNTRY, k_Brazil);
        EXPECT_EQ(engine.State().Influence(k_Chile, EPlayer::USSR), 4);
        EXPECT_EQ(engine.State().Influence(k_Brazil, EPlayer::USSR), 2);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
}

TEST_F(LateWarEventsTest, TearDownThisWall)
{
    auto position = [](int defcon) {
        return [defcon](GameState& state) {
            // The card is taken out of its pile before it is put in play, so that it can end up
            // among the removed cards just once.
            TakeCard(state, 55);
            state.m_InPlay.push_back({ 55, EPlayer::USSR, false });
            state.m_Defcon = defcon;
            SetInfluence(state, k_Poland, 2, 0);
            SetInfluence(state, k_Cuba, 2, 0);
        };
    };
    {
        Engine engine = Event(96, EPlayer::US, position(5));
        EXPECT_FALSE(engine.State().IsInPlay(55));
        EXPECT_TRUE(Contains(engine.State().m_Removed, 55));
        // East Germany gets its 3 US influence in each case, also when no operations follow.
        EXPECT_EQ(engine.State().Influence(k_EastGermany, EPlayer::US), 3);
        EXPECT_EQ(OptionHints(engine),
                  (std::vector<SelectionHint> { SelectionHint::SELECT_OPERATIONS_REALIGNMENT,
                                                SelectionHint::SELECT_OPERATIONS_COUP, SelectionHint::NONE }));
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, 196);
        Choose(engine, SelectionHint::SELECT_OPERATIONS_REALIGNMENT, 196);
        // Cuba has USSR influence as well but is outside Europe, so the operations cannot reach
        // it.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Poland })); // Europe only
        EXPECT_EQ(engine.Pending()->m_Value, 3);
    }
    {
        Engine engine = Event(96, EPlayer::US, position(5));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, 196);
        // A coup is held to the same region as the realignment.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Poland }));
    }
    {
        // Europe closed by DEFCON: no question.
        Engine engine = Event(96, EPlayer::US, position(4));
        // DEFCON 4 bars coups and realignments in Europe, so both options fall away and the event
        // goes straight back to the round.
        EXPECT_EQ(engine.State().Influence(k_EastGermany, EPlayer::US), 3);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
}

TEST_F(LateWarEventsTest, AnEvilEmpireEndsFlowerPower)
{
    Engine engine = Event(97, EPlayer::US, [](GameState& state) {
        TakeCard(state, 59);
        state.m_InPlay.push_back({ 59, EPlayer::USSR, false });
    });
    // The ended card must not just leave play: it goes to the removed cards, not to the discard
    // pile.
    EXPECT_FALSE(engine.State().IsInPlay(59));
    EXPECT_TRUE(Contains(engine.State().m_Removed, 59));
    EXPECT_EQ(engine.State().m_VP, 1);
}

TEST_F(LateWarEventsTest, AldrichAmesRemixDiscardsAShownUSCard)
{
    // One normal and one scoring card, to show that both can be chosen.
    Engine engine = Event(98, EPlayer::USSR, [this](GameState& state) { Hand(state, EPlayer::US, { 64, 79 }); });
    int pushed = 0;
    for (const GameEvent& event : engine.TakeEvents())
        pushed += event.m_Type == EGameEvent::PushRevealCard ? 1 : 0;
    EXPECT_EQ(pushed, 2);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 164, 179 }));
    Choose(engine, SelectionHint::DISCARD_CARD_FROM_OPP_HAND, 179);
    EXPECT_EQ(engine.State().m_Hand[Index(EPlayer::US)], (std::vector<int16_t> { 64 }));
    EXPECT_TRUE(Contains(engine.State().m_Discard, 79));
    EXPECT_EQ(engine.State().m_VP, 0); // a discarded scoring card does not score
    ASSERT_TRUE(engine.State().IsInPlay(98));
    EXPECT_TRUE(engine.State().FindInPlay(98)->m_UntilEndOfTurn);
    // The rest of the hand stays shown until the end of the turn, cards that leave it included.
    EXPECT_EQ(engine.State().m_Revealed, (std::vector<int16_t> { 64 }));
    EXPECT_EQ(engine.State().m_RevealPlayer, EPlayer::USSR);
    Rearrange(engine, [](GameState& state) {
        // Without a playable card the USSR's round passes at once, and the US then has to play its
        // last card, number 64.
        state.m_Hand[0].clear();
        state.m_ChinaFaceUp = false;
    });
    // The second condition keeps this from running on without end; the check that follows tells
    // the two apart.
    AnswerFirstUntil(engine, [](const Engine& e) { return e.State().m_Revealed.empty() || e.State().m_Turn == 9; });
    EXPECT_EQ(engine.State().m_Turn, 8); // played away in the US's first round
    AnswerFirstUntil(engine, [](const Engine& e) { return e.State().m_Turn == 9; });
    // The card outlives the revealed hand: it leaves play only when the turn ends, and is then
    // removed from the game.
    EXPECT_FALSE(engine.State().IsInPlay(98));
    EXPECT_TRUE(Contains(engine.State().m_Removed, 98));
    EXPECT_TRUE(engine.State().m_Revealed.empty());
}

TEST_F(LateWarEventsTest, WargamesEndsTheGameAfterSixVPForTheOpponent)
{
    struct Case
    {
        EPlayer m_Player;
        int m_VP;
        bool m_End;
        EPlayer m_Winner;
    };
    // The 6 points go to the opponent first, and the sign of the result then names the winner: 3 -
    // 6 = -3 for the USSR, 6 - 6 = 0 for a draw, 17 + 6 = 23 for the US.
    const Case cases[] = {
        { EPlayer::US, 3, true, EPlayer::USSR }, // 3 - 6: the USSR leads
        { EPlayer::US, 6, true, EPlayer::NONE }, // 0: drawn
        { EPlayer::USSR, 17, true, EPlayer::US }, // 23: no 20-point win, a Wargames end
        { EPlayer::US, 3, false, EPlayer::NONE },
    };
    for (const Case& c : cases) {
        Engine engine = Event(100, c.m_Player, [&](GameState& state) {
            state.m_Defcon = 2;
            state.m_VP = c.m_VP;
        });
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Hint, SelectionHint::SPECIAL_CARD_INTERFACE);
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, 200);
        Choose(engine, c.m_End ? SelectionHint::YES : SelectionHint::NO, 0);
        EXPECT_EQ(engine.State().m_GameOver, c.m_End);
        if (c.m_End) {
            // At 23 points an ordinary win would also be possible, so the type shows that the
            // points were given as part of this ending.
            EXPECT_EQ(engine.State().m_GameOverType, GameOverType::Wargames);
            EXPECT_EQ(engine.State().m_Winner, c.m_Winner);
            EXPECT_EQ(engine.State().m_VP, c.m_VP + (c.m_Player == EPlayer::US ? -6 : 6));
        } else {
            EXPECT_EQ(engine.State().m_VP, c.m_VP);
        }
    }
    GameState state;
    for (int defcon = 1; defcon <= 5; ++defcon) {
        // The event can occur at DEFCON 2 only, not at the levels next to it.
        state.m_Defcon = defcon;
        EXPECT_EQ(CanOccur(state, 100, EPlayer::US), defcon == 2);
    }
}

TEST_F(LateWarEventsTest, IranIraqWar)
{
    // The two rolls lie on both sides of the limit: 4 - 1 = 3 loses and 5 - 1 = 4 wins.
    for (const int8_t die : { 4, 5 }) {
        Engine engine = Event(102, EPlayer::US, [&](GameState& state) {
            SetInfluence(state, k_Iran, 2, 0);
            SetInfluence(state, k_Iraq, 3, 0); // USSR-controlled neighbour: -1
            Dice(state, { die });
        });
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Iraq, k_Iran }));
        Choose(engine, SelectionHint::SELECT_WAR_COUNTRY, k_Iran);
        const bool victory = die - 1 >= 4;
        EXPECT_EQ(engine.State().m_VP, victory ? 2 : 0);
        // A victory replaces the 2 USSR influence in Iran with as many for the US; a defeat leaves
        // the country as it was.
        EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::US), victory ? 2 : 0);
        EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::USSR), victory ? 0 : 2);
        // The war counts as 2 military operations for the US whether it is won or lost.
        EXPECT_EQ(engine.State().m_MilOps[1], 2);
    }
}

TEST_F(LateWarEventsTest, CheCoupsAgainTheFirstRemovedUSInfluence)
{
    auto position = [](std::vector<int8_t> dice) {
        // The dice are captured by copy, since the function returned here runs after the outer
        // call has ended.
        return [dice](GameState& state) {
            SetInfluence(state, k_Honduras, 0, 1);
            SetInfluence(state, k_Zimbabwe, 0, 1);
            SetInfluence(state, k_Angola, 0, 1); // a battleground
            Dice(state, dice);
        };
    };
    {
        Engine engine = Event(107, EPlayer::USSR, position({ 6, 1 }));
        // Angola has US influence but is a battleground, so it is not offered.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Zimbabwe, k_Honduras, 0 }));
        Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Honduras);
        EXPECT_EQ(engine.State().Influence(k_Honduras, EPlayer::US), 0);
        // The first coup removed US influence, so a second is offered, but not in Honduras again.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Zimbabwe, 0 }));
        Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Zimbabwe);
        // A roll of 1 is enough here: 1 + 3 = 4 beats twice Zimbabwe's stability of 1 and takes
        // out the single US influence.
        EXPECT_EQ(engine.State().Influence(k_Zimbabwe, EPlayer::US), 0);
        // Both coups count with 3 operations each, and as neither was in a battleground, DEFCON
        // stays at 5.
        EXPECT_EQ(engine.State().m_MilOps[0], 6);
        EXPECT_EQ(engine.State().m_Defcon, 5);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
    {
        // 1 + 3 against 4 fails: no second coup.
        Engine engine = Event(107, EPlayer::USSR, position({ 1 }));
        Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Honduras);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
}

TEST_F(LateWarEventsTest, OurManInTehranDiscardsFromTheTopFive)
{
    Engine engine = Event(108, EPlayer::US, [](GameState& state) {
        for (int16_t card : { 61, 62, 63, 64, 65, 66 })
            TakeCard(state, card);
        state.m_Deck = { 61, 62, 63, 64, 65, 66 };
    });
    // The back of the deck is its top, so the cards appear from 66 down to 62, and the sixth one,
    // 61, stays hidden.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 166, 165, 164, 163, 162, 0 }));
    EXPECT_EQ(engine.Pending()->m_Options[0].m_Hint, SelectionHint::DISCARD_CARD_FROM_DRAW_PILE);
    Choose(engine, SelectionHint::DISCARD_CARD_FROM_DRAW_PILE, 164);
    // No further card moves up to fill the gap: the five cards are fixed when the event starts.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 166, 165, 163, 162, 0 }));
    Choose(engine, SelectionHint::NONE, 0);
    std::vector<int16_t> deck = engine.State().m_Deck;
    // The order of the returned cards is not part of the check, so the deck is sorted before it is
    // compared.
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, (std::vector<int16_t> { 61, 62, 63, 65, 66 }));
    EXPECT_TRUE(Contains(engine.State().m_Discard, 64));
    EXPECT_TRUE(engine.State().m_Revealed.empty());

    GameState state;
    EXPECT_FALSE(CanOccur(state, 108, EPlayer::US));
    // The event needs a country of the Middle East under US control; 2 influence is just enough
    // for Jordan.
    SetInfluence(state, k_Jordan, 0, 2);
    EXPECT_TRUE(CanOccur(state, 108, EPlayer::US));
}

TEST_F(LateWarEventsTest, YuriAndSamanthaScoresEachUSCoupAttempt)
{
    Engine engine = Event(109, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, k_Honduras, 1, 0);
        Dice(state, { 1 });
    });
    ASSERT_TRUE(engine.State().FindInPlay(109) && engine.State().FindInPlay(109)->m_UntilEndOfTurn);
    Rearrange(engine, [](GameState& state) {
        CountrySet targets;
        targets.Add(k_Honduras);
        // A task added at the back is handled first, so the US coup comes before the USSR's
        // waiting round.
        state.m_Tasks.push_back(Operations::MakeFreeCoup(64, EPlayer::US, 1, targets, false));
    });
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Honduras);
    // 1 + 1 = 2 against twice Honduras's stability of 2 fails, and the USSR's influence stays. The
    // point is given for the attempt.
    EXPECT_EQ(engine.State().m_VP, -1); // even though the coup failed
    EXPECT_EQ(engine.State().Influence(k_Honduras, EPlayer::USSR), 1);
}

TEST_F(LateWarEventsTest, OptionalCardsJoinTheirPeriodsOnlyWithTheFlag)
{
    for (const bool optional : { false, true }) {
        GameState state;
        state.m_CardFlags
            = optional ? static_cast<uint32_t>(engine::records::EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL) : 0;
        // The card sets depend on the flags of the game, so each variant needs its own state.
        const GameContext ctx = GameContext::ForQueries(Db(), state);
        const std::vector<int16_t> mid = TurnSequence::PeriodSet(ctx, kelvorlib::data::EPeriod::MidWar);
        const std::vector<int16_t> late = TurnSequence::PeriodSet(ctx, kelvorlib::data::EPeriod::LateWar);
        EXPECT_EQ(Contains(mid, 107) && Contains(mid, 108), optional);
        EXPECT_EQ(Contains(late, 109) && Contains(late, 110), optional);
        // The regular cards belong to their periods with or without the optional ones.
        for (int card = 82; card <= 102; ++card)
            EXPECT_TRUE(Contains(late, card)) << card;
        for (int card : { 61, 62, 63, 64, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81 })
            EXPECT_TRUE(Contains(mid, card)) << card;
    }
}

TEST_F(LateWarEventsTest, GrainSalesToSovietsPlaysOrReturnsTheDrawnCard)
{
    auto position = [this](GameState& state) {
        // With a single card in the hand the random draw can only be OPEC, so its options and
        // effects are known.
        Hand(state, EPlayer::USSR, { 61 }); // OPEC
        // The USSR controls Egypt, which makes OPEC worth exactly 1 point. The US influence in
        // Japan gives it a place to add more.
        SetInfluence(state, k_Egypt, 2, 0);
        SetInfluence(state, k_Japan, 0, 1);
    };
    {
        Engine engine = Event(67, EPlayer::US, position);
        EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::EventPlayDrawnCard);
        EXPECT_EQ(engine.Pending()->m_Options.front().m_Hint, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT);
        EXPECT_EQ(engine.Pending()->m_Options.back().m_Hint, SelectionHint::NONE);
        EXPECT_EQ(engine.Pending()->m_Options.back().m_Text, EOptionText::ReturnCard);
        EXPECT_FALSE(Offers(engine, SelectionHint::CANCEL, 0));
        Choose(engine, SelectionHint::NONE, 0);
        // The returned card is back in the USSR's hand, and the US gets the operations of card 67
        // itself instead.
        EXPECT_EQ(engine.State().m_Hand[Index(EPlayer::USSR)], (std::vector<int16_t> { 61 }));
        EXPECT_TRUE(Offers(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 167));
        EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0));
    }
    {
        // Played for influence by the US, OPEC's event follows for the USSR.
        Engine engine = Event(67, EPlayer::US, position);
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 161);
        EXPECT_EQ(engine.Pending()->m_Value, 3);
        for (int i = 0; i < 3; ++i)
            Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Japan);
        // OPEC's 3 operations all went to Japan, 1 + 3 = 4.
        EXPECT_EQ(engine.State().Influence(k_Japan, EPlayer::US), 4);
        EXPECT_EQ(engine.State().m_VP, -1); // Egypt
        // A card that was played does not return to the hand; it is discarded like any other.
        EXPECT_TRUE(engine.State().m_Hand[Index(EPlayer::USSR)].empty());
        EXPECT_TRUE(Contains(engine.State().m_Discard, 61));
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
    {
        // The USSR's event first, then the card as a revealed card and its operations.
        Engine engine = Event(67, EPlayer::US, position);
        Choose(engine, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, 161);
        EXPECT_EQ(engine.State().m_VP, -1);
        Choose(engine, SelectionHint::PLAY_EVENT_CARD_REVEALED, 161);
        EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_SPACE_RACE, 161));
        // Backing out leads to the revealed card again, and not to the event, which has already
        // happened.
        Choose(engine, SelectionHint::CANCEL, 0);
        Choose(engine, SelectionHint::PLAY_EVENT_CARD_REVEALED, 161);
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 161);
        for (int i = 0; i < 3; ++i)
            Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Japan);
        EXPECT_EQ(engine.State().m_VP, -1); // the event occurred once
        EXPECT_TRUE(Contains(engine.State().m_Discard, 61));
    }
    {
        Engine engine = Event(67, EPlayer::US, [](GameState& state) { state.m_Hand[0].clear(); });
        // With no card to draw, the event skips that question and offers its own operations at
        // once.
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::EventChooseOperations);
    }
}

// Every event of this file, from a game's own position and with random answers, comes back to
// the round's card without stalling.
TEST_F(LateWarEventsTest, EveryEventFinishesUnderRandomAnswers)
{
    for (int card = 61; card <= 110; ++card) {
        const kelvorlib::data::CardData* data = Db().Card(card);
        // Leaves out the numbers 103 to 106, numbers without card data and scoring cards.
        if ((card > 102 && card < 107) || !data || data->Kind == kelvorlib::data::ECardKind::Scoring)
            continue;
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            const EPlayer owner
                = CardOwner(*data) != EPlayer::NONE ? CardOwner(*data) : SideAt(static_cast<int>(seed % 2));
            Engine engine = AtFirstRound(seed);
            Rearrange(engine, [&](GameState& state) {
                TakeCard(state, static_cast<int16_t>(card));
                state.m_Resolving.push_back(static_cast<int16_t>(card));
                // Seeds 1 to 4 give DEFCON 3, 4, 5 and 2, and space race positions 1/2, 2/1, 0/2
                // and 1/1, so each card meets either side ahead as well as a tie.
                state.m_Defcon = 2 + static_cast<int>(seed % 4);
                state.m_Space = { static_cast<int32_t>(seed % 3), static_cast<int32_t>(seed % 2 + 1) };
                // The event lies above the round's own task, so the PlayCard prompt returns only
                // once the event is done.
                state.m_Tasks.push_back(CardEvents::MakeEvent(card, owner));
            });
            // The seed is built from the game's seed and the card, so a failure can be repeated
            // from the numbers in its message.
            Random chooser(seed * 13 + static_cast<uint64_t>(card));
            // The end of the game is tested first, because there is then no pending decision to
            // look at.
            for (int guard = 0; !engine.State().m_GameOver && engine.Pending()->m_Prompt != EPrompt::PlayCard;
                 ++guard) {
                ASSERT_LT(guard, 100) << "card " << card << " seed " << seed;
                const Decision* decision = engine.Pending();
                ASSERT_NE(decision, nullptr) << "card " << card;
                ASSERT_TRUE(
                    engine.Select(static_cast<int>(chooser.Below(static_cast<uint32_t>(decision->m_Options.size())))));
            }
            // Whatever was chosen, no event may take away more influence than there is.
            for (const auto& influence : engine.State().m_Influence)
                ASSERT_TRUE(influence[0] >= 0 && influence[1] >= 0) << "card " << card;
        }
    }
}

}
