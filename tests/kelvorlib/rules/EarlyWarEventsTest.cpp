/*
 * Plays card events through the rules engine and compares the resulting state, offered options and
 * emitted events with worked positions. A test usually hands Event a lambda that edits the
 * GameState, then answers the pending decisions with Choose or Select and reads engine.State().
 * Tests that need a real card play start from AtFirstRound and edit the position with Rearrange
 * before choosing. Throughout, index 0 and the first number of an influence pair are the USSR,
 * index 1 and the second number the US, and m_VP counts up for the US and down for the USSR.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/Scoring.h"

namespace kelvorlib::rules::test {

// Early War events run by the fixture's Event on prepared positions of turn 1.
class EarlyWarEventsTest : public RulesFixture
{ };

TEST_F(EarlyWarEventsTest, DuckAndCoverDegradesDefconAndScoresForTheUS)
{
    struct Case
    {
        // m_Defcon is the level before the event; the other two fields are the results expected
        // after it.
        int m_Defcon;
        int m_VP;
        bool m_GameOver;
    };
    // The points are 5 minus the lowered DEFCON: from 5 it drops to 4 and scores 1, from 3 it
    // drops to 2 and scores 3. From 2 it drops to 1, which ends the game before anything is
    // scored, so m_VP stays 0.
    for (const Case& c : { Case { 5, 1, false }, Case { 3, 3, false }, Case { 2, 0, true } }) {
        Engine engine = Event(k_DuckAndCover, EPlayer::US, [&](GameState& state) { state.m_Defcon = c.m_Defcon; });
        EXPECT_EQ(engine.State().m_Defcon, c.m_Defcon - 1);
        EXPECT_EQ(engine.State().m_VP, c.m_VP);
        EXPECT_EQ(engine.State().m_GameOver, c.m_GameOver);
        if (c.m_GameOver) {
            EXPECT_EQ(engine.State().m_Winner, EPlayer::US); // the phasing USSR set it off
            EXPECT_EQ(engine.State().m_GameOverType, GameOverType::DEFCON);
        }
    }
}

TEST_F(EarlyWarEventsTest, FiveYearPlanDiscardsARandomUSSRCard)
{
    {
        // A USSR card is only discarded.
        Engine engine = Event(k_FiveYearPlan, EPlayer::US, [](GameState& state) {
            TakeCard(state, k_SocialistGovernments);
            // With a single card in the USSR hand the random pick has only one possible outcome,
            // so the test needs no scripted draw.
            state.m_Hand[0] = { k_SocialistGovernments };
        });
        EXPECT_TRUE(engine.State().m_Hand[0].empty());
        EXPECT_EQ(engine.State().m_Discard.back(), k_SocialistGovernments);
        EXPECT_EQ(engine.State().m_Defcon, 5);
    }
    {
        // A US card's event occurs for the US, then the card is discarded.
        Engine engine = Event(k_FiveYearPlan, EPlayer::US, [](GameState& state) {
            TakeCard(state, k_DuckAndCover);
            state.m_Hand[0] = { k_DuckAndCover };
        });
        // Duck and Cover ran inside Five Year Plan: DEFCON went from 5 to 4 and the US scored 5 -
        // 4 = 1.
        EXPECT_EQ(engine.State().m_Defcon, 4);
        EXPECT_EQ(engine.State().m_VP, 1);
        EXPECT_EQ(engine.State().m_Discard.back(), k_DuckAndCover);
        // The nested card has left m_Resolving by now, while the outer event's card is still
        // listed there.
        EXPECT_TRUE(engine.State().m_Resolving.size() == 1 && engine.State().m_Resolving[0] == k_FiveYearPlan);
    }
    {
        // With an empty USSR hand nothing can be discarded, yet the last log item still gets a
        // Discard entry, with 0 in place of a card.
        Engine engine = Event(k_FiveYearPlan, EPlayer::US, [](GameState& state) { state.m_Hand[0].clear(); });
        const auto& item = engine.State().m_Log.Item(engine.State().m_Log.ItemCount() - 1);
        EXPECT_TRUE(std::any_of(item.begin(), item.end(), [](const TurnLogEntry& e) {
            return e.m_Type == ELogType::Discard && e.m_Target == 0;
        }));
    }
}

// Only the USSR's own round play of Defectors for operations gives the US its point; the card's
// event set off by another card in the USSR's round gives nothing.
TEST_F(EarlyWarEventsTest, DefectorsScoresOnlyForTheUSSRsOperationsPlay)
{
    constexpr int k_Defectors = 103;
    constexpr int k_GrainSales = 67;
    constexpr int k_StarWars = 85;
    struct Case
    {
        const char* m_Name;
        // When this is not Defectors itself, Defectors is placed where this card's event can reach
        // it.
        int m_Card; // the USSR's card of the round
        SelectionHint m_Use;
        SelectionHint m_Then; // the US's answer to the event that follows, NONE for none
        int m_VP;
    };
    const Case cases[] = {
        { "for operations, its event first", k_Defectors, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT,
          SelectionHint::NONE, 1 },
        { "for influence", k_Defectors, SelectionHint::SELECT_OPERATIONS_INFLUENCE, SelectionHint::NONE, 1 },
        { "to the space race", k_Defectors, SelectionHint::SELECT_SPACE_RACE, SelectionHint::NONE, 0 },
        { "through Five Year Plan", k_FiveYearPlan, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, SelectionHint::NONE,
          0 },
        { "through Grain Sales", k_GrainSales, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT,
          SelectionHint::SELECT_PLAY_EVENT, 0 },
        { "through Star Wars", k_StarWars, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, SelectionHint::COPY_EFFECT,
          0 },
    };
    for (const Case& c : cases) {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            state.m_VP = 0;
            // The US stands one box ahead, the lead in the space race that the event of Star Wars
            // depends on. The USSR at 0 also leaves it a box to try for in the space race case.
            state.m_Space = { 0, 1 };
            TakeCard(state, k_Defectors);
            Hand(state, EPlayer::USSR, { static_cast<int16_t>(c.m_Card) });
            // Star Wars copies an event out of the discard pile, so Defectors must lie there. Five
            // Year Plan and Grain Sales draw from the USSR hand, where Defectors is the only card
            // left once the played one is gone, so the random draw has to hit it.
            if (c.m_Card == k_StarWars)
                state.m_Discard.push_back(k_Defectors);
            else if (c.m_Card != k_Defectors)
                state.m_Hand[Index(EPlayer::USSR)].push_back(k_Defectors);
            // The 6 makes the space attempt fail. A success would put the USSR second on box 1 and
            // score a point for it, which would hide whether Defectors itself gave 0.
            Dice(state, { 6 });
        });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(c.m_Card));
        Choose(engine, c.m_Use, InstanceId(c.m_Card));
        // Only Grain Sales and Star Wars ask the US something about Defectors: whether to play its
        // event, or which event to copy.
        if (c.m_Then != SelectionHint::NONE)
            Choose(engine, c.m_Then, InstanceId(k_Defectors));
        // Playing the opponent's event first still leaves the USSR its operations to spend. Taking
        // first answers until the US decides finishes that round, so the score is read once the
        // whole play is over.
        AnswerFirstUntil(engine, [](const Engine& e) { return e.DecidingSide() == EPlayer::US; });
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Name;
        EXPECT_FALSE(engine.State().m_GameOver) << c.m_Name;
    }
}

TEST_F(EarlyWarEventsTest, SocialistGovernmentsRemovesThreeAtMostTwoPerCountry)
{
    Engine engine = Event(k_SocialistGovernments, EPlayer::USSR, [](GameState& state) {
        // The UK holds 5, enough to give up all three points alone, so only the limit of two per
        // country can take it off the list. France holds 2 so that it can supply the third point.
        SetInfluence(state, k_UK, 0, 5);
        SetInfluence(state, k_France, 0, 2);
        SetInfluence(state, 16, 0, 2); // East Germany is not Western Europe
    });
    ASSERT_NE(engine.Pending(), nullptr);
    // The two options are the UK and France. There is no NONE among them, so the removal cannot be
    // declined.
    EXPECT_EQ(engine.Pending()->m_Options.size(), 2u);
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_UK);
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_UK);
    EXPECT_FALSE(Offers(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_UK));
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_France);
    // Two of the three points came from the UK, 5 - 2 = 3, and one from France, 2 - 1 = 1.
    EXPECT_EQ(engine.State().Influence(k_UK, EPlayer::US), 3);
    EXPECT_EQ(engine.State().Influence(k_France, EPlayer::US), 1);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard); // back to the round

    // Working on a copy of the state lets the condition be tested with another card in play,
    // without touching the engine's own game.
    GameState barred = engine.State();
    barred.m_InPlay.push_back({ k_TheIronLady, EPlayer::US, false });
    EXPECT_FALSE(CanOccur(barred, k_SocialistGovernments, EPlayer::USSR));
}

TEST_F(EarlyWarEventsTest, FidelTakesCuba)
{
    // The triples are USSR before, US before and USSR after. The USSR is raised only as far as
    // control needs: 1 becomes 3, while an existing 5 is neither lowered nor increased. The US
    // ends with 0 in both cases.
    for (const auto& [ussr, us, after] : { std::array<int, 3> { 1, 2, 3 }, std::array<int, 3> { 5, 0, 5 } }) {
        Engine engine = Event(k_Fidel, EPlayer::USSR, [&](GameState& state) { SetInfluence(state, k_Cuba, ussr, us); });
        EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::US), 0);
        EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::USSR), after);
        EXPECT_TRUE(engine.Queries().Controls(EPlayer::USSR, k_Cuba));
    }
}

TEST_F(EarlyWarEventsTest, FidelPlayedAsAnEventIsRemoved)
{
    // This goes through a real round play from the hand instead of Event, because the check is
    // where the card ends up after being played for its event.
    Engine engine = AtFirstRound();
    Rearrange(engine, [](GameState& state) {
        TakeCard(state, k_Fidel);
        state.m_Hand[0] = { k_Fidel };
    });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_Fidel));
    Choose(engine, SelectionHint::SELECT_PLAY_EVENT, InstanceId(k_Fidel));
    EXPECT_EQ(engine.State().m_Removed.back(), k_Fidel);
}

TEST_F(EarlyWarEventsTest, VietnamRevoltsBonusLastsUntilTheEndOfTheTurn)
{
    Engine engine = Event(k_VietnamRevolts, EPlayer::USSR, [](GameState& state) {
        TakeCard(state, k_SocialistGovernments);
        state.m_Hand[0] = { k_SocialistGovernments };
    });
    // The event places the 2 points and then keeps the card in play for its bonus, so the card is
    // no longer in m_Resolving.
    EXPECT_EQ(engine.State().Influence(k_Vietnam, EPlayer::USSR), 2);
    ASSERT_TRUE(engine.State().IsInPlay(k_VietnamRevolts));
    EXPECT_TRUE(engine.State().m_Resolving.empty());
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_SocialistGovernments));
    // The card's 3 operations become 4 through the bonus for spending them all in Southeast Asia.
    EXPECT_EQ(engine.Pending()->m_Value, 4);
    // Two points go to each country and both lie in Southeast Asia, which is the condition for the
    // fourth point. Vietnam therefore ends at 2 from the event plus 2, and Thailand at 2.
    for (int i = 0; i < 4; ++i)
        Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, i < 2 ? k_Vietnam : k_Thailand);
    EXPECT_EQ(engine.State().Influence(k_Vietnam, EPlayer::USSR), 4);
    EXPECT_EQ(engine.State().Influence(k_Thailand, EPlayer::USSR), 2);
    // At the end of the turn the effect ends and the card is removed.
    Rearrange(engine, [](GameState& state) {
        // With both hands empty and the China Card face down there is no card left to play, so
        // taking first answers runs through to turn 2 without other events disturbing the result.
        state.m_Hand = {};
        state.m_ChinaFaceUp = false;
    });
    AnswerFirstUntil(engine, [](const Engine& e) { return e.State().m_Turn == 2; });
    EXPECT_FALSE(engine.State().IsInPlay(k_VietnamRevolts));
    EXPECT_NE(std::find(engine.State().m_Removed.begin(), engine.State().m_Removed.end(), k_VietnamRevolts),
              engine.State().m_Removed.end());
}

TEST_F(EarlyWarEventsTest, BlockadeDiscardOrLoseWestGermany)
{
    auto position = [](std::vector<int16_t> usHand, int westGermany) {
        // The inner lambda must capture by value: it is returned and run later inside Event, when
        // the parameters of the outer lambda no longer exist.
        return [usHand, westGermany](GameState& state) {
            for (int16_t card : usHand)
                TakeCard(state, card);
            state.m_Hand[1] = usHand;
            SetInfluence(state, k_WestGermany, 0, westGermany);
        };
    };
    {
        // Only printed 3+ event cards qualify: not Fidel (2), not a scoring card.
        Engine engine = Event(k_Blockade, EPlayer::USSR, position({ k_Fidel, k_DuckAndCover, 3 }, 2));
        ASSERT_NE(engine.Pending(), nullptr);
        EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
        // Out of three cards in hand only Duck and Cover is offered. The second option is NONE,
        // the refusal, which comes last.
        ASSERT_EQ(engine.Pending()->m_Options.size(), 2u);
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, InstanceId(k_DuckAndCover));
        EXPECT_EQ(engine.Pending()->m_Options[1].m_Hint, SelectionHint::NONE);
        Choose(engine, SelectionHint::DISCARD_CARD_FROM_HAND, InstanceId(k_DuckAndCover));
        EXPECT_EQ(engine.State().Influence(k_WestGermany, EPlayer::US), 2);
        EXPECT_EQ(engine.State().m_Discard.back(), k_DuckAndCover);
        EXPECT_EQ(engine.State().m_Defcon, 5); // a discarded card's event does not occur
    }
    {
        Engine engine = Event(k_Blockade, EPlayer::USSR, position({ k_DuckAndCover }, 2));
        // Refusing costs the whole US influence in West Germany, here 2, and leaves the hand as it
        // was.
        Choose(engine, SelectionHint::NONE, 0);
        EXPECT_EQ(engine.State().Influence(k_WestGermany, EPlayer::US), 0);
        EXPECT_EQ(engine.State().m_Hand[1].size(), 1u);
    }
    {
        // Fidel is worth 2, so no card qualifies. The influence is lost at once without asking the
        // US, even though its hand is not empty, and the next decision is the USSR's.
        Engine engine = Event(k_Blockade, EPlayer::USSR, position({ k_Fidel }, 3));
        EXPECT_EQ(engine.State().Influence(k_WestGermany, EPlayer::US), 0);
        EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    }
    {
        Engine engine = Event(k_Blockade, EPlayer::USSR, position({ k_DuckAndCover }, 0));
        EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR); // nothing to lose: no question
        EXPECT_EQ(engine.State().m_Hand[1].size(), 1u);
    }
}

TEST_F(EarlyWarEventsTest, ComeconPlacesInFourCountriesNotControlledByTheUS)
{
    Engine engine = Event(k_Comecon, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, 18, 0, 3); // Czechoslovakia, US-controlled
    });
    std::vector<int> offered;
    for (const Option& option : engine.Pending()->m_Options)
        offered.push_back(option.m_Id);
    // Eight Eastern European countries remain once the US-controlled 18 is left out. Country 7 is
    // among them although Marshall Plan can place there too, so a country may count for both
    // halves of Europe. Comparing whole vectors also fixes the ascending order of the options.
    EXPECT_EQ(offered, (std::vector<int> { 7, 14, 16, 17, 19, 20, 21, 22 }));
    for (int country : { 16, 17, 19, 20 }) {
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::EventPlaceInfluence);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, country);
        // A country drops out as soon as it has received its point, so the four points must go to
        // four different countries.
        EXPECT_FALSE(Offers(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, country));
    }
    for (int country : { 16, 17, 19, 20 })
        EXPECT_EQ(engine.State().Influence(country, EPlayer::USSR), 1);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
}

TEST_F(EarlyWarEventsTest, WarsawPactFormedOffersTwoEffectsInOrder)
{
    for (const bool remove : { true, false }) {
        Engine engine = Event(k_WarsawPactFormed, EPlayer::USSR, [](GameState& state) {
            // Five countries hold one US point each, one more than the removal may touch, so a
            // country has to be left over.
            for (int country : { 17, 18, 19, 20, 21 })
                SetInfluence(state, country, 0, 1);
        });
        // The reference is read only before the first Select. After that the test asks
        // engine.Pending() again, because selecting can replace the pending decision.
        const Decision& decision = *engine.Pending();
        ASSERT_EQ(decision.m_Options.size(), 3u);
        EXPECT_EQ(decision.m_Options[0].m_Hint, SelectionHint::SPECIAL_CARD_INTERFACE);
        EXPECT_EQ(decision.m_Options[0].m_Id, InstanceId(k_WarsawPactFormed));
        EXPECT_EQ(decision.m_Options[1].m_Text, EOptionText::RemoveEffect);
        EXPECT_EQ(decision.m_Options[2].m_Text, EOptionText::AddEffect);
        // Selecting the interface option is no answer.
        ASSERT_TRUE(engine.Select(0));
        EXPECT_EQ(engine.Pending()->m_Options.size(), 3u);
        ASSERT_TRUE(engine.Select(remove ? 1 : 2));
        // The flag is set once an effect has been chosen, before any country is picked, and
        // whichever effect it is. It is what NATO's event later requires.
        EXPECT_TRUE(engine.State().HasFlag(EGameFlag::NatoAllowed));
        if (remove) {
            // Each removal takes all US influence from its country. The fourth pick uses up the
            // limit, so 21 keeps its point.
            for (int country : { 17, 18, 19, 20 })
                Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, country);
            EXPECT_EQ(engine.State().Influence(21, EPlayer::US), 1);
            EXPECT_EQ(engine.State().Influence(17, EPlayer::US), 0);
        } else {
            // The other effect adds five points with at most two in a country: two in 20, two in
            // 18 and the last in 16. Country 20 is refused while one point is still to be placed,
            // so it is the limit per country that closes it and not the end of the event.
            for (int country : { 20, 20, 18, 18 })
                Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, country);
            EXPECT_FALSE(Offers(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, 20));
            Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, 16);
            EXPECT_EQ(engine.State().Influence(20, EPlayer::USSR), 2);
        }
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
}

TEST_F(EarlyWarEventsTest, OlympicGamesParticipation)
{
    // USSR sponsor: USSR 1 + 2 ties US 3, so both roll again: USSR 4 + 2 beats US 5.
    Engine engine = Event(k_OlympicGames, EPlayer::USSR, [](GameState& state) {
        // The script is read in order, the sponsor's die first in each pair: 1 and 3, then 4 and
        // 5. Setting m_NextDie to 0 makes reading begin at the first of them.
        state.m_Script.m_Dice = { 1, 3, 4, 5 };
        state.m_Script.m_NextDie = 0;
    });
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    // Events emitted up to the question are taken out here, so that the count below covers only
    // what participation causes.
    engine.TakeEvents();
    Choose(engine, SelectionHint::YES, 0);
    // The sponsoring USSR wins 4 + 2 against 5 and gains 2 points, which count downwards.
    EXPECT_EQ(engine.State().m_VP, -2);
    int rolls = 0;
    for (const GameEvent& event : engine.TakeEvents())
        rolls += event.m_Type == EGameEvent::EffectRoll ? 1 : 0;
    // There is one EffectRoll event for each pair of dice, so the tie and the second roll give 2,
    // not 4.
    EXPECT_EQ(rolls, 2);
}

TEST_F(EarlyWarEventsTest, OlympicGamesBoycott)
{
    {
        // The US influence in 30 gives the USSR a coup target that is still open after the boycott
        // has lowered DEFCON to 4. Without a legal target the coup option checked below would have
        // nothing to act on.
        Engine engine = Event(k_OlympicGames, EPlayer::USSR, [](GameState& state) { SetInfluence(state, 30, 0, 2); });
        Choose(engine, SelectionHint::NO, 0);
        EXPECT_EQ(engine.State().m_Defcon, 4);
        ASSERT_EQ(engine.DecidingSide(), EPlayer::USSR);
        EXPECT_TRUE(Offers(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_OlympicGames)));
        EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_OlympicGames));
        // The sponsor's operations after a boycott are worth 4, and the NONE option above lets the
        // sponsor decline them.
        EXPECT_EQ(engine.Pending()->m_Value, 4);
    }
    {
        // At DEFCON 2 the boycott ends the game and the sponsor loses.
        Engine engine = Event(k_OlympicGames, EPlayer::USSR, [](GameState& state) { state.m_Defcon = 2; });
        Choose(engine, SelectionHint::NO, 0);
        EXPECT_TRUE(engine.State().m_GameOver);
        EXPECT_EQ(engine.State().m_Winner, EPlayer::US);
    }
}

TEST_F(EarlyWarEventsTest, WarsRollAgainstTheTargetNumber)
{
    struct Case
    {
        int m_Card;
        int m_Target;
        std::vector<Placement> m_Position;
        int8_t m_Die;
        bool m_Victory;
        // This is the expected total change to the die, the target's own control and its
        // controlled neighbours taken together.
        int m_Modifier;
    };
    // These wars are won when the modified die reaches 4. The two Korean cases sit on either side
    // of that limit: 5 - 1 = 4 wins and 4 - 1 = 3 loses. In the last case US control of 25 costs
    // another point, so 5 - 2 = 3 loses where the same die won before.
    const Case cases[] = {
        { k_KoreanWar, 47, { { 47, 0, 2 }, { 45, 0, 4 } }, 5, true, -1 }, // Japan US-controlled: 5 - 1 reaches 4
        { k_KoreanWar, 47, { { 47, 0, 2 }, { 45, 0, 4 } }, 4, false, -1 },
        { k_ArabIsraeliWar, 26, { { 26, 0, 4 } }, 5, true, -1 }, // US control of Israel itself counts
        { k_ArabIsraeliWar, 26, { { 26, 0, 4 }, { 25, 0, 2 } }, 5, false, -2 },
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, EPlayer::USSR, [&](GameState& state) {
            SetInfluences(state, c.m_Position);
            state.m_Defcon = 2; // no DEFCON limit on wars
            state.m_Script.m_Dice = { c.m_Die };
            state.m_Script.m_NextDie = 0;
        });
        ASSERT_NE(engine.Pending(), nullptr);
        ASSERT_EQ(engine.Pending()->m_Options.size(), 1u); // one option even for a fixed target
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Hint, SelectionHint::SELECT_WAR_COUNTRY);
        // The influence is read before the target is chosen, because that choice rolls the die and
        // may move the points.
        const int usBefore = engine.State().Influence(c.m_Target, EPlayer::US);
        const int ussrBefore = engine.State().Influence(c.m_Target, EPlayer::USSR);
        Choose(engine, SelectionHint::SELECT_WAR_COUNTRY, c.m_Target);
        const GameState& state = engine.State();
        EXPECT_EQ(state.m_LastWar.m_AdjustTargetControl + state.m_LastWar.m_AdjustAdjacentControl, c.m_Modifier)
            << c.m_Card;
        // The military operations are credited whether the war is won or lost.
        EXPECT_EQ(state.m_MilOps[0], 2);
        EXPECT_EQ(state.m_Defcon, 2);
        EXPECT_EQ(state.m_VP, c.m_Victory ? -2 : 0) << c.m_Card;
        EXPECT_EQ(state.Influence(c.m_Target, EPlayer::US), c.m_Victory ? 0 : usBefore);
        // A victory replaces the US influence with as much for the USSR: with 0 and 4 before in
        // Israel, the USSR ends with 4 and the US with 0. A lost war changes neither side.
        EXPECT_EQ(state.Influence(c.m_Target, EPlayer::USSR), c.m_Victory ? ussrBefore + usBefore : ussrBefore);
    }
    // CanOccur needs only a state, so a default one with the single barring card is enough here.
    GameState barred;
    barred.m_InPlay.push_back({ k_CampDavidAccords, EPlayer::US, false });
    EXPECT_FALSE(CanOccur(barred, k_ArabIsraeliWar, EPlayer::USSR));
}

TEST_F(EarlyWarEventsTest, IndoPakistaniWarOffersBothTargetsToThePlayer)
{
    Engine engine = Event(k_IndoPakistaniWar, EPlayer::US, [](GameState& state) {
        // No influence is set up that would lower the die, and a 6 wins, so the result depends
        // only on which side played the card.
        state.m_Script.m_Dice = { 6 };
        state.m_Script.m_NextDie = 0;
    });
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    ASSERT_EQ(engine.Pending()->m_Options.size(), 2u);
    EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, 35);
    EXPECT_EQ(engine.Pending()->m_Options[1].m_Id, 36);
    Choose(engine, SelectionHint::SELECT_WAR_COUNTRY, 36);
    // The player of the card is the US, so the 2 points count upwards and the military operations
    // go to index 1.
    EXPECT_EQ(engine.State().m_VP, 2);
    EXPECT_EQ(engine.State().m_MilOps[1], 2);
}

TEST_F(EarlyWarEventsTest, InfluenceEventsChangeTheirCountries)
{
    // Nasser halves the US influence rounding the loss up: 3 loses 2 and keeps 1, while 4 loses 2
    // and keeps 2, and the USSR gains 2 each time. US/Japan raises the US to the USSR's influence
    // plus the 4 needed for control, so 2 + 4 = 6, but an existing 7 is not lowered. De Gaulle
    // takes 2 from the US and gives 1 to the USSR.
    const InfluenceEventCase cases[] = {
        { "Romanian Abdication", 12, EPlayer::USSR, { { 21, 1, 2 } }, { { 21, 3, 0 } } },
        { "Nasser, 3 US", 15, EPlayer::USSR, { { 25, 0, 3 } }, { { 25, 2, 1 } } },
        { "Nasser, 4 US", 15, EPlayer::USSR, { { 25, 1, 4 } }, { { 25, 3, 2 } } },
        { "De Gaulle", 17, EPlayer::USSR, { { 10, 0, 3 } }, { { 10, 1, 1 } } },
        { "US/Japan", 27, EPlayer::US, { { 45, 2, 1 } }, { { 45, 2, 6 } } },
        { "US/Japan, already there", 27, EPlayer::US, { { 45, 0, 7 } }, { { 45, 0, 7 } } },
    };
    for (const InfluenceEventCase& c : cases) {
        Engine engine = Event(c.m_Card, c.m_Owner, [&](GameState& state) { SetInfluences(state, c.m_Before); });
        ExpectInfluences(engine.State(), c.m_After, c.m_Name);
    }
}

TEST_F(EarlyWarEventsTest, PickEventsOfferTheirCountries)
{
    struct Case
    {
        const char* m_Name;
        int m_Card;
        EPlayer m_Owner;
        // The turn is part of the position because East European Unrest removes more in the Late
        // War.
        int m_Turn;
        std::vector<Placement> m_Before;
        // These are the ids offered at the first pick, in the engine's order.
        std::vector<int> m_Offered;
        std::vector<int> m_Picks;
        std::vector<Placement> m_After;
    };
    const Case cases[] = {
        // Uncontrolled European countries with USSR influence: not East Germany (controlled), not Cuba.
        { "Truman Doctrine",
          19,
          EPlayer::US,
          1,
          { { 16, 3, 0 }, { 17, 2, 1 }, { 9, 1, 0 }, { 74, 1, 0 } },
          { 9, 17 },
          { 17 },
          { { 17, 0, 1 }, { 9, 1, 0 } } },
        { "Independent Reds",
          22,
          EPlayer::US,
          1,
          { { 18, 2, 0 }, { 21, 1, 1 }, { 17, 3, 0 } },
          { 18 },
          { 18 },
          { { 18, 2, 2 } } },
        { "Suez Crisis",
          28,
          EPlayer::USSR,
          1,
          { { 4, 0, 5 }, { 26, 0, 1 }, { 15, 0, 3 } },
          { 4, 26 },
          { 4, 4, 26 },
          { { 4, 0, 3 }, { 26, 0, 0 } } },
        { "East European Unrest",
          29,
          EPlayer::US,
          1,
          { { 16, 3, 0 }, { 17, 2, 0 }, { 18, 1, 0 }, { 10, 2, 0 } },
          { 16, 17, 18 },
          { 16, 17, 18 },
          { { 16, 2, 0 }, { 17, 1, 0 }, { 18, 0, 0 } } },
        { "East European Unrest, Late War",
          29,
          EPlayer::US,
          8,
          { { 16, 3, 0 }, { 17, 2, 0 } },
          { 16, 17 },
          { 16, 17 },
          { { 16, 1, 0 }, { 17, 0, 0 } } },
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, c.m_Owner, [&](GameState& state) {
            state.m_Turn = c.m_Turn;
            SetInfluences(state, c.m_Before);
        });
        ASSERT_NE(engine.Pending(), nullptr) << c.m_Name;
        EXPECT_EQ(engine.DecidingSide(), c.m_Owner) << c.m_Name;
        EXPECT_EQ(OptionIds(engine), c.m_Offered) << c.m_Name;
        for (int country : c.m_Picks) {
            // Checking the side before every pick stops the case if the event ended too early,
            // before an answer could go to some other decision.
            ASSERT_EQ(engine.DecidingSide(), c.m_Owner) << c.m_Name;
            // Some of these events remove influence and others place it, so the hint is taken from
            // the options and not fixed in the table.
            const SelectionHint hint = engine.Pending()->m_Options.front().m_Hint;
            Choose(engine, hint, country);
        }
        ExpectInfluences(engine.State(), c.m_After, c.m_Name);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard) << c.m_Name;
    }
}

TEST_F(EarlyWarEventsTest, MarshallPlanAndDecolonizationPlaceInDifferentCountries)
{
    Engine marshall = Event(23, EPlayer::US, [](GameState& state) { SetInfluence(state, 10, 3, 0); });
    EXPECT_TRUE(marshall.State().HasFlag(EGameFlag::NatoAllowed));
    EXPECT_FALSE(Offers(marshall, SelectionHint::PLACE_INFLUENCE_COUNTRY, 10)); // USSR-controlled France
    // Taking the first option seven times reaches 3 to 9 only because a country leaves the list
    // once it has its point. Otherwise all seven points would land in the first country.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(marshall.Select(0));
    for (int country : { 3, 4, 5, 6, 7, 8, 9 })
        EXPECT_EQ(marshall.State().Influence(country, EPlayer::US), 1) << country;

    Engine decolonization = Event(30, EPlayer::USSR, [](GameState&) {});
    for (int id : OptionIds(decolonization))
        EXPECT_TRUE(Db().Countries[id].InRegion(ERegion::Africa) || Db().Countries[id].InRegion(ERegion::SoutheastAsia))
            << id;
    Choose(decolonization, SelectionHint::PLACE_INFLUENCE_COUNTRY, 40);
    EXPECT_FALSE(Offers(decolonization, SelectionHint::PLACE_INFLUENCE_COUNTRY, 40));
}

TEST_F(EarlyWarEventsTest, CapturedNaziScientistAdvancesWithoutAnAttempt)
{
    Engine engine = Event(18, EPlayer::USSR, [](GameState& state) {
        state.m_Space = { 0, 1 };
        state.m_Spaced = {};
    });
    // The USSR moves from 0 to box 1, where the US already stands, so it gets the second player's
    // single point.
    EXPECT_EQ(engine.State().m_Space[0], 1);
    EXPECT_EQ(engine.State().m_VP, -1); // second on box 1
    // The advance does not use up the space attempt the USSR has for the turn.
    EXPECT_EQ(engine.State().m_Spaced[0], 0);
}

TEST_F(EarlyWarEventsTest, NuclearTestBanScoresThenImprovesDefcon)
{
    // The order matters: the score is the old DEFCON minus 2, so 3 gives 1, and only then does
    // DEFCON rise by 2 to 5. Raising it first would have scored 3.
    Engine engine = Event(34, EPlayer::US, [](GameState& state) { state.m_Defcon = 3; });
    EXPECT_EQ(engine.State().m_VP, 1);
    EXPECT_EQ(engine.State().m_Defcon, 5);
}

TEST_F(EarlyWarEventsTest, OperationsModifiersOfContainmentAndRedScare)
{
    Engine engine = Event(25, EPlayer::US, [](GameState&) {});
    const GameContext ctx = engine.Queries();
    // Duck and Cover goes from 3 to 4, while the card already at 4 stays there. The USSR's Fidel
    // keeps its 2, since the bonus belongs to the US alone.
    EXPECT_EQ(ctx.OpsValue(k_DuckAndCover, EPlayer::US), 4);
    EXPECT_EQ(ctx.OpsValue(23, EPlayer::US), 4); // never above 4
    EXPECT_EQ(ctx.OpsValue(k_Fidel, EPlayer::USSR), 2);

    GameState purge = engine.State();
    // The entry belongs to the USSR and lowers the US's cards only, which is why Blockade below
    // keeps its 1 for the USSR.
    purge.m_InPlay.push_back({ 31, EPlayer::USSR, true });
    const GameContext both = GameContext::ForQueries(Db(), purge);
    EXPECT_EQ(both.OpsValue(k_DuckAndCover, EPlayer::US), 3); // 3 + 1 - 1
    EXPECT_EQ(both.OpsValue(k_Blockade, EPlayer::USSR), 1);
    // Containment is dropped here, leaving the penalty alone: Duck and Cover falls from 3 to 2,
    // and card 19 would fall from 1 to 0 but is held at 1.
    purge.m_InPlay = { { 31, EPlayer::USSR, true } };
    EXPECT_EQ(GameContext::ForQueries(Db(), purge).OpsValue(19, EPlayer::US), 1); // never below 1
    EXPECT_EQ(GameContext::ForQueries(Db(), purge).OpsValue(k_DuckAndCover, EPlayer::US), 2);
}

TEST_F(EarlyWarEventsTest, NatoProtectsUSControlledEurope)
{
    GameState state;
    state.m_InPlay.push_back({ 21, EPlayer::US, false });
    // The single USSR point does not break US control, since 6 - 1 = 5 still controls the UK. It
    // is there so that the US has something to coup in the last of the first four target checks.
    state.m_Influence[4] = { 1, 6 }; // UK, US-controlled
    state.m_Influence[15] = { 0, 4 }; // West Germany, US-controlled
    state.m_Influence[10] = { 0, 3 }; // France, US-controlled
    state.m_Influence[12] = { 0, 1 }; // Italy, not controlled
    // NATO cannot occur in a fresh state: the NatoAllowed flag must be set first, which Marshall
    // Plan and Warsaw Pact Formed do.
    EXPECT_FALSE(CanOccur(GameState {}, 21, EPlayer::US));
    GameState allowed;
    allowed.SetFlag(EGameFlag::NatoAllowed);
    EXPECT_TRUE(CanOccur(allowed, 21, EPlayer::US));
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    EXPECT_FALSE(Operations::IsCoupTarget(ctx, EPlayer::USSR, 4));
    EXPECT_FALSE(Operations::IsCoupTarget(ctx, EPlayer::USSR, 10));
    EXPECT_TRUE(Operations::IsCoupTarget(ctx, EPlayer::USSR, 12));
    EXPECT_TRUE(Operations::IsCoupTarget(ctx, EPlayer::US, 4)); // it binds the USSR only
    state.m_InPlay.push_back({ 17, EPlayer::USSR, false }); // De Gaulle: France is open again
    // A new context is built after De Gaulle has been added, and France, closed above, becomes a
    // target although the US still controls it.
    EXPECT_TRUE(Operations::IsCoupTarget(GameContext::ForQueries(Db(), state), EPlayer::USSR, 10));
}

TEST_F(EarlyWarEventsTest, JapanPactClosesJapanToTheUSSR)
{
    Engine engine = Event(27, EPlayer::US, [](GameState&) {});
    EXPECT_TRUE(engine.State().IsInPlay(27));
    // The event has just given the US influence in Japan, so it is the pact and not an empty
    // country that rules out the coup and the realignment.
    EXPECT_FALSE(Operations::IsCoupTarget(engine.Queries(), EPlayer::USSR, 45));
    EXPECT_FALSE(Operations::IsRealignTarget(engine.Queries(), EPlayer::USSR, 45));
}

TEST_F(EarlyWarEventsTest, FormosanResolutionMakesTaiwanABattleground)
{
    GameState state;
    state.m_Influence[46] = { 0, 3 }; // Taiwan, US-controlled
    state.m_InPlay.push_back({ 35, EPlayer::US, false });
    // Taiwan is the only country with influence, so the US score is presence for 3 plus 1 for a
    // controlled battleground. The region counts 7 battlegrounds instead of 6, and without the
    // card the same position scores only the 3.
    const RegionScore with = Scoring::Score(GameContext::ForQueries(Db(), state), ERegion::Asia);
    EXPECT_EQ(with.m_Battlegrounds, 7);
    EXPECT_EQ(with.m_Side[1].m_BattlegroundCount, 1);
    EXPECT_EQ(with.m_Side[1].m_VP, 3 + 1);
    state.m_InPlay.clear();
    const RegionScore without = Scoring::Score(GameContext::ForQueries(Db(), state), ERegion::Asia);
    EXPECT_EQ(without.m_Battlegrounds, 6);
    EXPECT_EQ(without.m_Side[1].m_VP, 3);
}

TEST_F(EarlyWarEventsTest, TheUSPlayingTheChinaCardEndsFormosanResolution)
{
    Engine engine = AtFirstRound();
    ASSERT_TRUE(engine.Select(FirstAnswer(*engine.Pending())));
    // The prompt is tested as well as the side, because the US may also be asked to answer an
    // event during the USSR's round. The test needs the moment when it chooses its own card.
    AnswerFirstUntil(engine, [](const Engine& e) {
        return e.DecidingSide() == EPlayer::US && e.Pending()->m_Prompt == EPrompt::PlayCard;
    });
    Rearrange(engine, [](GameState& state) {
        TakeCard(state, 35);
        state.m_InPlay.push_back({ 35, EPlayer::US, false });
        state.m_ChinaHolder = EPlayer::US;
        state.m_ChinaFaceUp = true;
    });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_ChinaCard));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_ChinaCard));
    // The effect ends as soon as the China Card is committed to operations, before any influence
    // has been placed.
    EXPECT_FALSE(engine.State().IsInPlay(35));
    EXPECT_EQ(engine.State().m_Removed.back(), 35);
}

namespace {

// The reveal tray's events of a batch, in order.
std::vector<EGameEvent> RevealEvents(const std::vector<GameEvent>& events)
{
    std::vector<EGameEvent> types;
    for (const GameEvent& event : events)
        if (event.m_Type == EGameEvent::PushRevealCard || event.m_Type == EGameEvent::PopRevealCard
            || event.m_Type == EGameEvent::SetRevealCardPlayer || event.m_Type == EGameEvent::PauseForRevealedCards)
            types.push_back(event.m_Type);
    return types;
}

}

TEST_F(EarlyWarEventsTest, CiaCreatedShowsTheUSSRHandThenOffersOneOperation)
{
    Engine engine = Event(26, EPlayer::US, [](GameState& state) {
        TakeCard(state, k_Fidel);
        TakeCard(state, k_Blockade);
        // The events show one push and one pop for each of these two cards, around a single player
        // entry and a single pause.
        state.m_Hand[0] = { k_Fidel, k_Blockade };
        state.m_InPlay.push_back({ 25, EPlayer::US, true }); // Containment makes it 2 points
        // One USSR point in 30 gives the US a coup target, which the coup option checked below
        // depends on.
        SetInfluence(state, 30, 1, 0);
    });
    const std::vector<GameEvent> events = engine.TakeEvents();
    using E = EGameEvent;
    EXPECT_EQ(RevealEvents(events),
              (std::vector<E> { E::PushRevealCard, E::PushRevealCard, E::SetRevealCardPlayer, E::PauseForRevealedCards,
                                E::PopRevealCard, E::PopRevealCard }));
    const auto set = std::find_if(events.begin(), events.end(),
                                  [](const GameEvent& e) { return e.m_Type == E::SetRevealCardPlayer; });
    // The field holds the player id of the US side, the one who gets to see the hand.
    EXPECT_EQ(set->m_Fields[0], engine.State().m_SidePlayerId[1]);
    // Showing the cards is temporary: the revealed list is empty again and both cards are still in
    // the USSR hand.
    EXPECT_TRUE(engine.State().m_Revealed.empty());
    EXPECT_EQ(engine.State().m_Hand[0].size(), 2u);
    ASSERT_EQ(engine.DecidingSide(), EPlayer::US);
    // The operations are carried out with the event's own card, whose instance id is 126.
    EXPECT_TRUE(Offers(engine, SelectionHint::SELECT_OPERATIONS_COUP, 126));
    EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, 126);
    // The event's 1 operation is raised to 2 by Containment.
    EXPECT_EQ(engine.Pending()->m_Value, 2);
}

TEST_F(EarlyWarEventsTest, UNInterventionPlaysThePartnersOperationsWithoutItsEvent)
{
    Engine engine = AtFirstRound();
    Rearrange(engine, [](GameState& state) {
        ClearMap(state);
        // Clearing the cards in play removes anything that could change operations values, so the
        // 3 expected further down is the partner card's plain value.
        state.m_InPlay.clear();
        for (int16_t card : { 32, k_DuckAndCover, k_Fidel })
            TakeCard(state, card);
        // Fidel is in the hand as the card that must not be offered, since its event is the USSR's
        // own.
        state.m_Hand[0] = { 32, k_DuckAndCover, k_Fidel };
    });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, 132);
    Choose(engine, SelectionHint::SELECT_PLAY_EVENT, 132);
    // Only the card of the US event qualifies; CANCEL goes back to the use list.
    EXPECT_EQ(OptionHints(engine),
              (std::vector<SelectionHint> { SelectionHint::PLAY_EVENT_CARD_INTERVENTION, SelectionHint::CANCEL }));
    EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, InstanceId(k_DuckAndCover));
    Choose(engine, SelectionHint::CANCEL, 0);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::ChooseUse);
    // The event can be chosen again after CANCEL, so cancelling has neither spent the card nor
    // left it half resolved.
    Choose(engine, SelectionHint::SELECT_PLAY_EVENT, 132);
    Choose(engine, SelectionHint::PLAY_EVENT_CARD_INTERVENTION, InstanceId(k_DuckAndCover));
    EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_SPACE_RACE, InstanceId(k_DuckAndCover)));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_DuckAndCover));
    // The points come from Duck and Cover's 3, not from the card that was played.
    EXPECT_EQ(engine.Pending()->m_Value, 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(engine.Select(0));
    // The third placement finished the play, so both cards must now be in the discard pile and
    // neither is left resolving.
    const GameState& state = engine.State();
    EXPECT_EQ(state.m_Defcon, 5); // Duck and Cover's event did not occur
    EXPECT_EQ(state.m_VP, 0);
    EXPECT_TRUE(std::find(state.m_Discard.begin(), state.m_Discard.end(), 32) != state.m_Discard.end());
    EXPECT_TRUE(std::find(state.m_Discard.begin(), state.m_Discard.end(), k_DuckAndCover) != state.m_Discard.end());
    EXPECT_TRUE(state.m_Resolving.empty());

    // Not in the headline, and not without a partner.
    GameState headline = state;
    // Round 0 is the headline phase. The suitable partner is in hand at this point, so the round
    // alone is what bars the event.
    headline.m_ActionRound = 0;
    headline.m_Hand[0] = { k_DuckAndCover };
    EXPECT_FALSE(CanOccur(headline, 32, EPlayer::USSR));
    headline.m_ActionRound = 2;
    EXPECT_TRUE(CanOccur(headline, 32, EPlayer::USSR));
    headline.m_Hand[0] = { k_Fidel };
    EXPECT_FALSE(CanOccur(headline, 32, EPlayer::USSR));
}

TEST_F(EarlyWarEventsTest, DestalinizationMovesUpToFourInfluence)
{
    Engine engine = Event(33, EPlayer::USSR, [](GameState& state) {
        // Country 16 is the only one with USSR influence, so the first list has a single source
        // besides NONE, which ends the event.
        SetInfluence(state, 16, 3, 0);
        SetInfluence(state, k_France, 0, 3); // US-controlled: no destination
    });
    EXPECT_EQ(OptionHints(engine),
              (std::vector<SelectionHint> { SelectionHint::RELOCATE_INFLUENCE_FROM_COUNTRY, SelectionHint::NONE }));
    Choose(engine, SelectionHint::RELOCATE_INFLUENCE_FROM_COUNTRY, 16);
    EXPECT_FALSE(Offers(engine, SelectionHint::RELOCATE_INFLUENCE_TO_COUNTRY, 16));
    EXPECT_FALSE(Offers(engine, SelectionHint::RELOCATE_INFLUENCE_TO_COUNTRY, k_France));
    EXPECT_FALSE(Offers(engine, SelectionHint::NONE, 0)); // a taken point must be placed
    // Every country is a destination except the source itself and US-controlled France: 82 and
    // those two make 84.
    EXPECT_EQ(engine.Pending()->m_Options.size(), 82u);
    Choose(engine, SelectionHint::RELOCATE_INFLUENCE_TO_COUNTRY, 12);
    Choose(engine, SelectionHint::RELOCATE_INFLUENCE_FROM_COUNTRY, 16);
    Choose(engine, SelectionHint::RELOCATE_INFLUENCE_TO_COUNTRY, 12);
    Choose(engine, SelectionHint::RELOCATE_INFLUENCE_FROM_COUNTRY, 16);
    // The limit of two counts what this event has moved into a country, so the third point has to
    // go elsewhere.
    EXPECT_FALSE(Offers(engine, SelectionHint::RELOCATE_INFLUENCE_TO_COUNTRY, 12)); // 2 already
    Choose(engine, SelectionHint::RELOCATE_INFLUENCE_TO_COUNTRY, 20);
    // Three of the four moves are used. NONE is offered again now that no point is waiting to be
    // placed, and it gives up the fourth.
    Choose(engine, SelectionHint::NONE, 0);
    EXPECT_EQ(engine.State().Influence(16, EPlayer::USSR), 0);
    EXPECT_EQ(engine.State().Influence(12, EPlayer::USSR), 2);
    EXPECT_EQ(engine.State().Influence(20, EPlayer::USSR), 1);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
}

TEST_F(EarlyWarEventsTest, CambridgeFiveShowsUSScoringCardsAndPlacesInTheirRegions)
{
    {
        Engine engine = Event(104, EPlayer::USSR, [](GameState& state) {
            TakeCard(state, 1);
            TakeCard(state, k_DuckAndCover);
            // The hand mixes a scoring card with an ordinary one, so the four reveal events, a
            // push, the player, the pause and a pop, also prove that Duck and Cover was not shown.
            state.m_Hand[1] = { k_DuckAndCover, 1 };
        });
        EXPECT_EQ(RevealEvents(engine.TakeEvents()).size(), 4u); // one card shown, then popped
        ASSERT_EQ(engine.Pending()->m_Options.size(), 16u); // Asia's 15 countries and NONE
        for (const Option& option : engine.Pending()->m_Options)
            EXPECT_TRUE(option.m_Hint == SelectionHint::NONE || Db().Countries[option.m_Id].InRegion(ERegion::Asia));
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, 36);
        EXPECT_EQ(engine.State().Influence(36, EPlayer::USSR), 1);
    }
    {
        Engine engine = Event(104, EPlayer::USSR, [](GameState& state) {
            TakeCard(state, k_DuckAndCover);
            state.m_Hand[1] = { k_DuckAndCover };
        });
        // Without a scoring card nothing is revealed and no region is open for placement, so the
        // event ends with no question.
        EXPECT_TRUE(RevealEvents(engine.TakeEvents()).empty());
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
    GameState late;
    // Turn 8 begins the Late War, where the event is barred, and turn 7 is the last on which it
    // can occur.
    late.m_Turn = 8;
    EXPECT_FALSE(CanOccur(late, 104, EPlayer::USSR));
    late.m_Turn = 7;
    EXPECT_TRUE(CanOccur(late, 104, EPlayer::USSR));
}

TEST_F(EarlyWarEventsTest, SpecialRelationshipNeedsTheUKAndRewardsNato)
{
    struct Case
    {
        bool m_UKControlled, m_Nato;
        // A country of 0 marks the case in which the event has no effect and offers no placement.
        int m_Country, m_Added, m_VP;
    };
    for (const Case& c :
         { Case { false, false, 0, 0, 0 }, Case { true, false, k_France, 1, 0 }, Case { true, true, 12, 2, 2 } }) {
        Engine engine = Event(105, EPlayer::US, [&](GameState& state) {
            // The position of 2 against 4 leaves the US a lead of only 2, short of the 5 that
            // controls the UK, while 0 against 5 just reaches it.
            SetInfluence(state, k_UK, c.m_UKControlled ? 0 : 2, c.m_UKControlled ? 5 : 4);
            if (c.m_Nato)
                state.m_InPlay.push_back({ 21, EPlayer::US, false });
        });
        if (c.m_Country == 0) {
            EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
            continue;
        }
        EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
        // Without NATO the choice is the UK's four neighbours, for 1 point of influence. With NATO
        // it widens to the 14 countries of Western Europe, for 2 influence and 2 victory points.
        EXPECT_EQ(engine.Pending()->m_Options.size(), c.m_Nato ? 14u : 4u);
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, c.m_Country);
        EXPECT_EQ(engine.State().Influence(c.m_Country, EPlayer::US), c.m_Added);
        EXPECT_EQ(engine.State().m_VP, c.m_VP);
    }
}

TEST_F(EarlyWarEventsTest, NoradAddsInfluenceAfterARoundThatDegradedDefconToTwo)
{
    Engine event = Event(106, EPlayer::US, [](GameState&) {});
    ASSERT_TRUE(event.State().IsInPlay(106));

    for (const bool canada : { true, false }) {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            // With the map cleared, the only US influence is what is set below, which makes the
            // list of possible countries exact.
            ClearMap(state);
            state.m_InPlay = { { 106, EPlayer::US, false } };
            state.m_Defcon = 3;
            // Control of Canada takes 4, so 3 is the nearest position in which the effect must not
            // trigger.
            SetInfluence(state, 3, 0, canada ? 4 : 3);
            SetInfluence(state, 30, 0, 1);
            TakeCard(state, k_Fidel);
            state.m_Hand[0] = { k_Fidel };
            // A die of 1 with Fidel's 2 operations is too low for the coup to succeed, so the US
            // point in 30 survives and the country can still be chosen afterwards.
            state.m_Script.m_Dice = { 1 };
            state.m_Script.m_NextDie = 0;
        });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_Fidel));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_Fidel));
        Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, 30);
        // The coup alone lowers DEFCON from 3 to 2, the change that the card in play waits for at
        // the end of the round.
        EXPECT_EQ(engine.State().m_Defcon, 2);
        if (!canada) {
            EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
            EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
            continue;
        }
        ASSERT_EQ(engine.Pending()->m_Prompt, EPrompt::EventPlaceInfluence);
        // The two placements are Canada and 30, the countries that already hold US influence, and
        // NONE lets the US decline.
        EXPECT_EQ(OptionHints(engine),
                  (std::vector<SelectionHint> { SelectionHint::PLACE_INFLUENCE_COUNTRY,
                                                SelectionHint::PLACE_INFLUENCE_COUNTRY, SelectionHint::NONE }));
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, 30);
        // The failed coup left 1 point and the effect adds 1. The US then goes on to its own card
        // play.
        EXPECT_EQ(engine.State().Influence(30, EPlayer::US), 2);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
}

}
