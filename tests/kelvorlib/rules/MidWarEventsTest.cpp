/*
 * Checks Mid War card events by playing them through the rules engine and reading back the state,
 * the pending prompt and the emitted events. Tests mostly start from Event, which resolves one
 * card on a prepared position, or Round, which puts one side at the start of its play; both clean
 * the position before the test's own lambda fills it in. The test then answers prompts with
 * Choose, which matches an option by hint and id, and the engine moves on to the next prompt or
 * the next player. Rules that need no play are asked directly on a bare GameState through
 * GameContext::ForQueries. Dice are fixed in the position where the outcome matters, so the
 * expected numbers can be worked out by hand.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/Operations.h"

#include <algorithm>

namespace kelvorlib::rules::test {

namespace {

// Counts the events of one type in a batch from TakeEvents. Tests take and drop the earlier batch
// first, so that the count covers only the choice under test.
int Count(const std::vector<GameEvent>& events, EGameEvent type)
{
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [type](const GameEvent& e) { return e.m_Type == type; }));
}

}

// Runs one card's event for its owner during the USSR's first round of a Mid War turn, on a
// prepared position; or starts a round of one side on a prepared position.
class MidWarEventsTest : public RulesFixture
{
protected:
    // Has to run before the test's own position, because it overwrites the turn and the military
    // operations. The SALT test relies on turn 4 here: it plays on until the turn is 5.
    static void Clean(GameState& state)
    {
        ClearPosition(state);
        state.m_Turn = 4;
        state.m_MilOps = {};
    }

    Engine Event(int card, EPlayer owner, const std::function<void(GameState&)>& position)
    {
        // The qualified name is needed: this method hides the base method of the same name, so a
        // plain call with these arguments would call itself without end.
        return RulesFixture::Event(card, owner, [&](GameState& state) {
            Clean(state);
            position(state);
        });
    }

    Engine Round(EPlayer side, const std::function<void(GameState&)>& position)
    {
        Engine engine = AtFirstRound();
        // The lambda edits a game that is already waiting at a first round. The position comes
        // after Clean, so a test can set its own DEFCON, hands or military operations and keep
        // them.
        Rearrange(engine, [&](GameState& state) {
            Clean(state);
            position(state);
            // Replaces the task on top of the stack with a play for the wanted side, whichever
            // side was about to move. The stack must not be empty here, since back() on an empty
            // container is undefined.
            state.m_Tasks.back() = CardPlay::MakePlay(side, 1, false);
        });
        return engine;
    }
};

TEST_F(MidWarEventsTest, BrushWarAttacksWeakCountriesOutsideNato)
{
    Engine engine = Event(k_BrushWar, EPlayer::USSR, [](GameState& state) {
        state.m_InPlay.push_back({ k_Nato, EPlayer::US, false });
        // SetInfluence takes the USSR's influence first and the US's second, the same order as the
        // two-element arrays for hands, military operations and rounds played: index 0 is the
        // USSR, 1 the US.
        SetInfluence(state, 13, 0, 2); // Greece, stability 2, US-controlled: NATO covers it
        SetInfluence(state, k_Iran, 0, 2); // Iran, stability 2
        SetInfluence(state, 35, 0, 3); // Pakistan, US-controlled neighbour: -1
        Dice(state, { 4 });
    });
    const std::vector<int> targets = OptionIds(engine);
    // Greece has the same stability as Iran, which is offered, so its absence shows the NATO
    // exclusion at work and not the stability limit that rules out West Germany.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), 13), 0);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), k_WestGermany), 0); // stability 4
    EXPECT_EQ(std::count(targets.begin(), targets.end(), k_Iran), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), k_Guatemala), 1); // no influence needed
    Choose(engine, SelectionHint::SELECT_WAR_COUNTRY, k_Iran);
    // 4 - 1 reaches 3: the USSR takes Iran, 1 VP, 3 military operations.
    EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::USSR), 2);
    EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::US), 0);
    // The score is one signed number, positive for the US and negative for the USSR, so a USSR
    // gain of 1 reads as -1.
    EXPECT_EQ(engine.State().m_VP, -1);
    EXPECT_EQ(engine.State().m_MilOps[0], 3);
    EXPECT_EQ(engine.State().m_Defcon, 5);
}

TEST_F(MidWarEventsTest, ArmsRaceComparesMilitaryOperations)
{
    // m_Own belongs to the US, which plays the card, and m_Other to the USSR. m_VP is the expected
    // score.
    struct Case
    {
        int m_Own, m_Other, m_Defcon, m_VP;
    };
    // Being ahead gives 1 VP, or 3 if the player's own military operations also reach the DEFCON
    // level: 3 against 1 at DEFCON 3 gives 3, while 2 against 1 gives 1. A tie gives nothing even
    // when the level is reached. Values above 5 compare as 5, so 6 against 5 is a tie, but 7
    // against 4 is still a lead.
    for (const Case& c : { Case { 3, 1, 3, 3 }, Case { 2, 1, 3, 1 }, Case { 2, 2, 2, 0 }, Case { 5, 4, 5, 3 },
                           Case { 6, 5, 5, 0 }, Case { 7, 4, 5, 3 } }) {
        Engine engine = Event(k_ArmsRace, EPlayer::US, [&](GameState& state) {
            state.m_MilOps = { c.m_Other, c.m_Own };
            state.m_Defcon = c.m_Defcon;
        });
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Own << " " << c.m_Other;
    }
}

TEST_F(MidWarEventsTest, CubanMissileCrisisSetsDefconTwoAndThreatensTheOpponentsCoups)
{
    Engine engine = Event(k_CubanMissileCrisis, EPlayer::US, [](GameState& state) {
        state.m_Defcon = 4;
        // Cuba holds 3 so that removing 2 leaves a visible remainder, and the US influence in
        // Mexico gives the USSR something to coup there.
        SetInfluence(state, k_Cuba, 3, 0);
        SetInfluence(state, k_Mexico, 0, 1);
        Hand(state, EPlayer::USSR, { k_Fidel });
    });
    EXPECT_EQ(engine.State().m_Defcon, 2);
    ASSERT_TRUE(engine.State().IsInPlay(k_CubanMissileCrisis));
    // Only the opponent of the card's owner is threatened; the US may still coup under its own
    // Cuban Missile Crisis.
    EXPECT_FALSE(CardEvents::CoupLoses(engine.Queries(), EPlayer::US));
    EXPECT_TRUE(Operations::PreviewCoup(engine.Queries(), EPlayer::USSR, k_Mexico, k_Fidel).m_CubanMissileCrisis);
    // The USSR's round list offers the removal from Cuba beside its cards.
    EXPECT_EQ(OptionHints(engine),
              (std::vector<SelectionHint> { SelectionHint::PLAY_EVENT_CARD, SelectionHint::PLAY_EVENT_CARD,
                                            SelectionHint::USE_ABILITY }));
    // An ability has no card behind it, so its id is built from a base plus the country that pays
    // the influence. The answer therefore says where the 2 points are removed.
    EXPECT_EQ(engine.Pending()->m_Options[2].m_Id, k_AbilityIdBase + k_Cuba);
    EXPECT_EQ(engine.OptionText(engine.Pending()->m_Options[2]), "Remove 2 Influence from Cuba");
    {
        // A coup by the threatened USSR loses before any die is rolled.
        Engine coup = engine;
        Choose(coup, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_Fidel));
        Choose(coup, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_Fidel));
        // The way out stays open after the coup has been chosen, up to the choice of its target.
        EXPECT_TRUE(Offers(coup, SelectionHint::USE_ABILITY, k_AbilityIdBase + k_Cuba));
        // Remembered to prove that no die was rolled: the count of chance results must be
        // unchanged after the game has ended.
        const uint32_t chance = coup.State().m_ChanceCount;
        Choose(coup, SelectionHint::SELECT_COUP_COUNTRY, k_Mexico);
        EXPECT_TRUE(coup.State().m_GameOver);
        // The type matters here: a Mexico coup at DEFCON 2 could also end the game by lowering
        // DEFCON, and the test must tell the two endings apart.
        EXPECT_EQ(coup.State().m_GameOverType, GameOverType::CubanMissileCrisis);
        EXPECT_EQ(coup.State().m_Winner, EPlayer::US);
        EXPECT_EQ(coup.State().m_ChanceCount, chance);
    }
    // Removing 2 from Cuba ends the threat and puts the card on the removed pile; the list comes back.
    Choose(engine, SelectionHint::USE_ABILITY, k_AbilityIdBase + k_Cuba);
    EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::USSR), 1);
    EXPECT_FALSE(engine.State().IsInPlay(k_CubanMissileCrisis));
    EXPECT_TRUE(Contains(engine.State().m_Removed, k_CubanMissileCrisis));
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    EXPECT_FALSE(Offers(engine, SelectionHint::USE_ABILITY, k_AbilityIdBase + k_Cuba));
}

TEST_F(MidWarEventsTest, CubanMissileCrisisUSRemovalNeedsTwoInfluence)
{
    GameState state;
    // The USSR owns the card this time, so the US is the threatened side and pays in West Germany
    // or Turkey instead of Cuba.
    state.m_InPlay.push_back({ k_CubanMissileCrisis, EPlayer::USSR, true });
    state.m_Influence[k_WestGermany] = { 0, 2 };
    state.m_Influence[k_Turkey] = { 0, 1 };
    std::vector<Option> options;
    CardEvents::AddAbilities(GameContext::ForQueries(Db(), state), EPlayer::US, options);
    // West Germany has exactly the 2 points needed; Turkey has 1 and is left out.
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].m_Id, k_AbilityIdBase + k_WestGermany);
    // The vector still holds the US option, so without this the check for an empty list would fail
    // whatever the second call did.
    options.clear();
    CardEvents::AddAbilities(GameContext::ForQueries(Db(), state), EPlayer::USSR, options);
    EXPECT_TRUE(options.empty());
}

TEST_F(MidWarEventsTest, NuclearSubsSparesDefconForUSCoupsOnly)
{
    GameState state;
    state.m_InPlay.push_back({ k_NuclearSubs, EPlayer::US, true });
    // Both sides have influence in Iran, so it is a possible coup target for either of them and
    // the two previews differ only in who attacks.
    state.m_Influence[k_Iran] = { 2, 2 };
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    EXPECT_FALSE(Operations::PreviewCoup(ctx, EPlayer::US, k_Iran, k_DuckAndCover).m_DegradesDefcon);
    EXPECT_TRUE(Operations::PreviewCoup(ctx, EPlayer::USSR, k_Iran, k_Fidel).m_DegradesDefcon);

    Engine engine = Round(EPlayer::US, [](GameState& s) {
        s.m_InPlay.push_back({ k_NuclearSubs, EPlayer::US, true });
        SetInfluence(s, k_Iran, 2, 0);
        Hand(s, EPlayer::US, { k_DuckAndCover });
        // Die 6 plus 3 operations minus twice Iran's stability of 2 gives 5: the first 2 points
        // remove the USSR's influence and the other 3 become US influence.
        Dice(s, { 6 });
    });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_DuckAndCover));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_DuckAndCover));
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Iran);
    EXPECT_EQ(engine.State().m_Defcon, 5);
    // The coup still counts as military operations; Nuclear Subs spares only DEFCON.
    EXPECT_EQ(engine.State().m_MilOps[1], 3);
    EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::US), 3);
    EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::USSR), 0);
}

TEST_F(MidWarEventsTest, QuagmireHoldsTheUSUntilAnEscapeRoll)
{
    // The event cancels NORAD and puts the trap on the US.
    Engine event = Event(k_Quagmire, EPlayer::USSR, [](GameState& state) {
        state.m_InPlay.push_back({ k_Norad, EPlayer::US, false });
    });
    EXPECT_FALSE(event.State().IsInPlay(k_Norad));
    EXPECT_TRUE(Contains(event.State().m_Removed, k_Norad));
    EXPECT_EQ(CardEvents::Trap(event.Queries(), EPlayer::US), k_Quagmire);
    // Trap returns the card that holds the side, or 0 when it is free. The USSR owns Quagmire and
    // is not held by it.
    EXPECT_EQ(CardEvents::Trap(event.Queries(), EPlayer::USSR), 0);

    struct Case
    {
        int8_t m_Die;
        bool m_Escapes;
    };
    // The two dice sit on either side of the limit: 4 is the highest roll that escapes and 5 the
    // lowest that does not.
    for (const Case& c : { Case { 4, true }, Case { 5, false } }) {
        Engine engine = Round(EPlayer::US, [&](GameState& state) {
            state.m_InPlay.push_back({ k_Quagmire, EPlayer::USSR, false });
            // The hand mixes what the trap tells apart: a card worth too little, two that may be
            // discarded and a scoring card.
            Hand(state, EPlayer::US, { 19, k_DuckAndCover, k_CentralAmericaScoring, k_MissileEnvy });
            Dice(state, { c.m_Die });
        });
        // Truman Doctrine (1 operation) does not qualify; Missile Envy (2) does.
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::Trap);
        EXPECT_EQ(OptionHints(engine),
                  (std::vector<SelectionHint> { SelectionHint::TRAP_INTERFACE, SelectionHint::DISCARD_CARD_FOR_TRAP,
                                                SelectionHint::DISCARD_CARD_FOR_TRAP,
                                                SelectionHint::PLAY_SCORING_CARD_FOR_TRAP }));
        // The list starts with the interface option, then the discards in hand order, and the
        // scoring card comes last although it sits before Missile Envy in the hand.
        EXPECT_EQ(OptionIds(engine),
                  (std::vector<int> { 142, InstanceId(k_DuckAndCover), InstanceId(k_MissileEnvy),
                                      InstanceId(k_CentralAmericaScoring) }));
        ASSERT_TRUE(engine.Select(0)); // the interface option is no answer
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::Trap);
        // Drops the events from setting up the round, so that the count below sees only what the
        // discard caused.
        engine.TakeEvents();
        Choose(engine, SelectionHint::DISCARD_CARD_FOR_TRAP, InstanceId(k_DuckAndCover));
        const GameState& state = engine.State();
        EXPECT_EQ(state.m_Defcon, 5); // the discarded card's event does not occur
        EXPECT_TRUE(Contains(state.m_Discard, k_DuckAndCover));
        EXPECT_EQ(state.IsInPlay(k_Quagmire), !c.m_Escapes);
        EXPECT_EQ(Contains(state.m_Removed, k_Quagmire), c.m_Escapes);
        // The discard stays recorded while the side is still held and is cleared to 0 on an
        // escape.
        EXPECT_EQ(state.m_TrapDiscard[1], c.m_Escapes ? 0 : k_DuckAndCover); // kept for the trap record
        EXPECT_EQ(state.m_MilOps[1], 0);
        EXPECT_EQ(Count(engine.TakeEvents(), EGameEvent::TrapRoll), 1);
        // The round is used up whether or not the roll succeeds, and the discard earns no military
        // operations.
        EXPECT_EQ(state.m_RoundsPlayed[1], 1);
    }
}

TEST_F(MidWarEventsTest, BearTrapHeldRoundsScoreOrSkip)
{
    {
        // A scoring card scores and the side stays held.
        Engine engine = Round(EPlayer::USSR, [](GameState& state) {
            state.m_InPlay.push_back({ k_BearTrap, EPlayer::US, false });
            Hand(state, EPlayer::USSR, { 19, k_CentralAmericaScoring });
            // The USSR has influence in Central America and the US is given none there, so scoring
            // the region must move the score to the USSR's side.
            SetInfluence(state, k_Mexico, 3, 0);
        });
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { 144, InstanceId(k_CentralAmericaScoring) }));
        Choose(engine, SelectionHint::PLAY_SCORING_CARD_FOR_TRAP, InstanceId(k_CentralAmericaScoring));
        EXPECT_LT(engine.State().m_VP, 0);
        EXPECT_TRUE(engine.State().IsInPlay(k_BearTrap));
        EXPECT_TRUE(Contains(engine.State().m_Discard, k_CentralAmericaScoring));
    }
    {
        // With neither kind of card the held side skips.
        Engine engine = Round(EPlayer::USSR, [](GameState& state) {
            state.m_InPlay.push_back({ k_BearTrap, EPlayer::US, false });
            Hand(state, EPlayer::USSR, { 19 });
        });
        EXPECT_EQ(
            OptionHints(engine),
            (std::vector<SelectionHint> { SelectionHint::TRAP_INTERFACE, SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP }));
        Choose(engine, SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP, 0);
        // Skipping costs no card: the 1-operation card stays in hand, but the round still counts
        // as played.
        EXPECT_EQ(engine.State().m_Hand[0].size(), 1u);
        EXPECT_EQ(engine.State().m_RoundsPlayed[0], 1);
    }
}

TEST_F(MidWarEventsTest, SaltNegotiationsImprovesDefconPenalisesCoupsAndTakesADiscard)
{
    Engine engine = Event(k_SaltNegotiations, EPlayer::US, [](GameState& state) {
        state.m_Defcon = 2;
        state.m_Discard = { k_CentralAmericaScoring, k_Fidel };
    });
    // DEFCON improves by two levels, from 2 to 4.
    EXPECT_EQ(engine.State().m_Defcon, 4);
    EXPECT_EQ(CardEvents::CoupDieModifier(engine.Queries(), EPlayer::USSR, k_Iran), -1);
    EXPECT_EQ(CardEvents::CoupDieModifier(engine.Queries(), EPlayer::US, k_Iran), -1);
    // Id 0 is the option to take nothing. The scoring card is in the discard pile too but is not
    // offered.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { InstanceId(k_Fidel), 0 })); // no scoring card
    engine.TakeEvents();
    Choose(engine, SelectionHint::PUT_DISCARD_IN_HAND, InstanceId(k_Fidel));
    EXPECT_TRUE(Contains(engine.State().m_Hand[1], k_Fidel));
    EXPECT_FALSE(Contains(engine.State().m_Discard, k_Fidel));
    const std::vector<GameEvent> events = engine.TakeEvents();
    // The card taken from the discard pile is shown to both players: one reveal is pushed and one
    // popped, and none may be left open afterwards.
    EXPECT_EQ(Count(events, EGameEvent::PushRevealCard), 1);
    EXPECT_EQ(Count(events, EGameEvent::PopRevealCard), 1);
    EXPECT_TRUE(engine.State().m_Revealed.empty());
    // The coup penalty ends with the turn.
    Rearrange(engine, [](GameState& state) {
        // With empty hands and the China card face down there is nothing left to play, so taking
        // the first answer again and again runs the turn out.
        state.m_Hand = {};
        state.m_ChinaFaceUp = false;
    });
    AnswerFirstUntil(engine, [](const Engine& e) { return e.State().m_Turn == 5; });
    EXPECT_EQ(CardEvents::CoupDieModifier(engine.Queries(), EPlayer::USSR, k_Iran), 0);
    // The card stays in play for its effect and reaches the removed pile only when the turn is
    // over.
    EXPECT_TRUE(Contains(engine.State().m_Removed, k_SaltNegotiations));
}

TEST_F(MidWarEventsTest, SummitRollsWithRegionBonusesAndTheWinnerSetsDefcon)
{
    auto position = [](std::vector<int8_t> dice) {
        // The dice are captured by value because the returned lambda runs after the parameter is
        // gone.
        return [dice](GameState& state) {
            state.m_Defcon = 3;
            SetInfluence(state, 67, 0, 2); // the US dominates Central America: Mexico, Guatemala
            SetInfluence(state, 68, 0, 1);
            Dice(state, dice);
        };
    };
    {
        // The USSR rolls 3 + 0 and the US 3 + 1 for dominating Central America. The US wins 2 VP
        // and chooses the DEFCON change, although the USSR's card caused the roll.
        Engine engine = Event(k_Summit, EPlayer::USSR, position({ 3, 3 }));
        EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
        EXPECT_EQ(engine.State().m_VP, 2);
        // The winner may move DEFCON by one level either way or leave it, so at 3 the choices are
        // 2, 3 and 4.
        EXPECT_EQ(OptionHints(engine),
                  (std::vector<SelectionHint> { SelectionHint::SELECT_DEFCON_2, SelectionHint::SELECT_DEFCON_3,
                                                SelectionHint::SELECT_DEFCON_4 }));
        // The id is the same for level 2 here and for level 4 below; the hint is what tells the
        // levels apart.
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, 145);
        Choose(engine, SelectionHint::SELECT_DEFCON_4, 145);
        EXPECT_EQ(engine.State().m_Defcon, 4);
    }
    {
        // Formosan Resolution does not make Taiwan a battleground here: the US has no domination of Asia.
        Engine engine = Event(k_Summit, EPlayer::USSR, [](GameState& state) {
            state.m_InPlay.push_back({ 35, EPlayer::US, false });
            for (const auto& [country, ussr, us] :
                 { std::array<int, 3> { 45, 0, 4 }, { 46, 0, 3 }, { 42, 0, 4 }, { 48, 3, 0 } })
                SetInfluence(state, country, ussr, us);
            // Equal dice make a missing bonus visible: if the US dominated Asia it would win 4 to
            // 3 and gain 2 VP, but 3 to 3 is a tie and play simply goes on.
            Dice(state, { 3, 3 });
        });
        EXPECT_EQ(engine.State().m_VP, 0);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
    {
        // 4 + 0 against 3 + 1: a tie, nothing happens.
        Engine engine = Event(k_Summit, EPlayer::USSR, position({ 4, 3 }));
        EXPECT_EQ(engine.State().m_VP, 0);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
}

TEST_F(MidWarEventsTest, HowILearnedOffersEveryLevelAndMaxesMilitaryOperations)
{
    Engine engine = Event(k_HowILearnedToStopWorrying, EPlayer::US, [](GameState& state) { state.m_Defcon = 3; });
    EXPECT_EQ(engine.Pending()->m_Options.size(), 5u);
    Choose(engine, SelectionHint::SELECT_DEFCON_5, 146);
    EXPECT_EQ(engine.State().m_Defcon, 5);
    // The military operations go to the full 5 for the card's owner, whatever level is chosen on
    // the way.
    EXPECT_EQ(engine.State().m_MilOps[1], 5);

    // Choosing DEFCON 1 loses for the chooser even in the other side's round.
    Engine suicide = Event(k_HowILearnedToStopWorrying, EPlayer::US, [](GameState&) {});
    Choose(suicide, SelectionHint::SELECT_DEFCON_1, 146);
    EXPECT_TRUE(suicide.State().m_GameOver);
    EXPECT_EQ(suicide.State().m_Winner, EPlayer::USSR);
}

TEST_F(MidWarEventsTest, JuntaPlacesTwoThenCoupsOrRealignsInTheAmericas)
{
    Engine engine = Event(k_Junta, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, k_Chile, 0, 2);
        SetInfluence(state, k_Iran, 0, 2); // not in the Americas
        Dice(state, { 6 });
    });
    EXPECT_EQ(engine.Pending()->m_Options.size(), 20u);
    // One answer places both points, so the influence here goes to a single country.
    Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Guatemala);
    EXPECT_EQ(engine.State().Influence(k_Guatemala, EPlayer::USSR), 2);
    // The operation after the placement is optional: NONE declines it.
    EXPECT_EQ(OptionHints(engine),
              (std::vector<SelectionHint> { SelectionHint::SELECT_OPERATIONS_REALIGNMENT,
                                            SelectionHint::SELECT_OPERATIONS_COUP, SelectionHint::NONE }));
    EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, InstanceId(k_Junta));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_Junta));
    // Iran has US influence but lies outside the Americas, and Guatemala has only USSR influence,
    // so Chile is the one target left.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Chile }));
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Chile);
    // 6 + 2 - 2 x 3 = 2: the US influence goes; Chile is a battleground.
    EXPECT_EQ(engine.State().Influence(k_Chile, EPlayer::US), 0);
    EXPECT_EQ(engine.State().m_Defcon, 4);
    EXPECT_EQ(engine.State().m_MilOps[0], 2);
}

TEST_F(MidWarEventsTest, KitchenDebatesNeedsMoreUSBattlegrounds)
{
    GameState state;
    state.m_Influence[k_Mexico] = { 0, 2 };
    EXPECT_TRUE(CanOccur(state, k_KitchenDebates, EPlayer::US));
    // Iran gives the USSR a battleground too. One against one is not enough: the US needs strictly
    // more.
    state.m_Influence[k_Iran] = { 2, 0 };
    EXPECT_FALSE(CanOccur(state, k_KitchenDebates, EPlayer::US));
    Engine engine = Event(k_KitchenDebates, EPlayer::US, [](GameState&) {});
    EXPECT_EQ(engine.State().m_VP, 2);
}

TEST_F(MidWarEventsTest, MissileEnvyTakesTheHighestCardAndPassesTheDuty)
{
    {
        // The USSR's 4-operations card is the highest: the US plays it for operations (a USSR event).
        Engine engine = Event(k_MissileEnvy, EPlayer::US, [](GameState& state) {
            // The scoring card has no operations value to compare, so the choice lies between
            // Fidel's 2 and Flower Power's 4.
            Hand(state, EPlayer::USSR, { k_Fidel, k_FlowerPower, k_CentralAmericaScoring });
        });
        EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
        EXPECT_EQ(OptionIds(engine).front(), InstanceId(k_FlowerPower));
        // The two cards change places: Flower Power leaves the USSR's hand and Missile Envy joins
        // it at the end.
        EXPECT_EQ(engine.State().m_Hand[0], (std::vector<int16_t> { k_Fidel, k_CentralAmericaScoring, k_MissileEnvy }));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_FlowerPower));
        // One placement for each of Flower Power's 4 operations.
        for (int i = 0; i < 4; ++i)
            Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, 3);
        EXPECT_FALSE(engine.State().IsInPlay(k_FlowerPower)); // its event did not occur
        EXPECT_TRUE(Contains(engine.State().m_Discard, k_FlowerPower));
        EXPECT_FALSE(Contains(engine.State().m_Discard, k_MissileEnvy));
        // The USSR must now spend its next round on Missile Envy. The duty is a flag on the state,
        // apart from the card itself, and goes away once the card has been used.
        EXPECT_TRUE(CardEvents::MissileEnvyDuty(engine.Queries(), EPlayer::USSR));
        // The USSR's round: only Missile Envy, only for operations.
        EXPECT_EQ(OptionIds(engine), (std::vector<int> { InstanceId(k_MissileEnvy) }));
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_MissileEnvy));
        EXPECT_EQ(OptionHints(engine).front(), SelectionHint::SELECT_OPERATIONS_INFLUENCE);
        // The duty allows operations only, so neither the event nor the space race may be offered.
        EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_PLAY_EVENT, InstanceId(k_MissileEnvy)));
        EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_SPACE_RACE, InstanceId(k_MissileEnvy)));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_MissileEnvy));
        AnswerFirstUntil(engine, [](const Engine& e) { return e.DecidingSide() == EPlayer::US; });
        EXPECT_TRUE(Contains(engine.State().m_Discard, k_MissileEnvy));
        EXPECT_FALSE(engine.State().HasFlag(EGameFlag::MissileEnvyDutyUSSR));
    }
    {
        // A tie lets the opponent choose; a US card's event occurs for the US.
        Engine engine = Event(k_MissileEnvy, EPlayer::US, [](GameState& state) {
            state.m_Defcon = 4;
            // Both cards have the same operations value, the highest in the hand, so the side
            // giving the card decides which one goes.
            Hand(state, EPlayer::USSR, { k_DuckAndCover, 28 });
        });
        EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
        EXPECT_EQ(
            OptionHints(engine),
            (std::vector<SelectionHint> { SelectionHint::SELECT_CARD_TO_GIVE, SelectionHint::SELECT_CARD_TO_GIVE }));
        Choose(engine, SelectionHint::SELECT_CARD_TO_GIVE, InstanceId(k_DuckAndCover));
        // The order of the event's steps shows in the numbers: DEFCON first falls from 4 to 3,
        // then the US scores 5 - 3 = 2. Scoring first would give only 1.
        EXPECT_EQ(engine.State().m_Defcon, 3);
        EXPECT_EQ(engine.State().m_VP, 2);
        EXPECT_TRUE(Contains(engine.State().m_Discard, k_DuckAndCover));
        EXPECT_TRUE(Contains(engine.State().m_Hand[0], k_MissileEnvy));
    }
}

TEST_F(MidWarEventsTest, MissileEnvyDutyKeepsTheCardOutOfTheHeadline)
{
    GameState state;
    state.m_Hand[0] = { k_MissileEnvy, k_Fidel };
    state.SetFlag(EGameFlag::MissileEnvyDutyUSSR);
    // The flag belongs to one side: the USSR holds the duty and the US has none.
    EXPECT_TRUE(CardEvents::MissileEnvyDuty(GameContext::ForQueries(Db(), state), EPlayer::USSR));
    EXPECT_FALSE(CardEvents::MissileEnvyDuty(GameContext::ForQueries(Db(), state), EPlayer::US));
    Engine engine = StartedGame();
    Rearrange(engine, [](GameState& s) {
        Hand(s, EPlayer::USSR, { k_MissileEnvy, k_Fidel });
        s.SetFlag(EGameFlag::MissileEnvyDutyUSSR);
    });
    ASSERT_EQ(engine.Pending()->m_Prompt, EPrompt::ChooseHeadline);
    // The duty is to be met in an action round, so the card is held back here and only Fidel can
    // be the headline.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { InstanceId(k_Fidel) }));
}

TEST_F(MidWarEventsTest, WeWillBuryYouScoresAtTheUSNextRoundUnlessUNIntervention)
{
    Engine event = Event(k_WeWillBuryYou, EPlayer::USSR, [](GameState&) {});
    EXPECT_EQ(event.State().m_Defcon, 4);
    EXPECT_TRUE(event.State().IsInPlay(k_WeWillBuryYou));

    // Used for both outcomes. Two USSR effects wait for what the US plays, and Korean War is a
    // USSR card, so it can also serve as UN Intervention's partner.
    auto position = [](GameState& state) {
        state.m_InPlay.push_back({ k_WeWillBuryYou, EPlayer::USSR, false });
        state.m_InPlay.push_back({ k_U2Incident, EPlayer::USSR, true });
        Hand(state, EPlayer::US, { k_UNIntervention, k_KoreanWar });
    };
    {
        Engine engine = Round(EPlayer::US, position);
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_KoreanWar));
        EXPECT_EQ(engine.State().m_VP, 0); // the play is not chosen yet
        // The penalty falls when the use of the card is known, because only then is it certain
        // that UN Intervention is not being played as an event. U2 Incident stays silent: the
        // score is -3 and not -4.
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_KoreanWar));
        EXPECT_EQ(engine.State().m_VP, -3);
        EXPECT_TRUE(Contains(engine.State().m_Removed, k_WeWillBuryYou));
    }
    {
        // UN Intervention's event cancels the 3 VP; U2 Incident still gives its 1.
        Engine engine = Round(EPlayer::US, position);
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_UNIntervention));
        Choose(engine, SelectionHint::SELECT_PLAY_EVENT, InstanceId(k_UNIntervention));
        Choose(engine, SelectionHint::PLAY_EVENT_CARD_INTERVENTION, InstanceId(k_KoreanWar));
        // The score would be -4 if both effects counted; the cancelled card also leaves play
        // without scoring.
        EXPECT_EQ(engine.State().m_VP, -1);
        EXPECT_FALSE(engine.State().IsInPlay(k_WeWillBuryYou));
        EXPECT_TRUE(engine.State().HasFlag(EGameFlag::U2IncidentUsed));
    }
}

TEST_F(MidWarEventsTest, InfluenceEvents)
{
    struct Case
    {
        const char* m_Name;
        int m_Card;
        std::vector<Placement> m_Before;
        std::vector<Placement> m_After;
        int m_VP;
    };
    // The columns after the card are the influence before the event, the influence after it as {
    // country, USSR, US }, and the score. Allende, for example, lifts the USSR in Chile from 1 to
    // 3 and leaves the US at 2.
    const Case cases[] = {
        { "Portuguese Empire Crumbles", 52, {}, { { 58, 2, 0 }, { 62, 2, 0 } }, 0 },
        { "Allende", 54, { { k_Chile, 1, 2 } }, { { k_Chile, 3, 2 } }, 0 },
        { "Willy Brandt", 55, { { k_WestGermany, 0, 4 } }, { { k_WestGermany, 1, 4 } }, -1 },
        { "U2 Incident", k_U2Incident, {}, {}, -1 },
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, EPlayer::USSR, [&](GameState& state) { SetInfluences(state, c.m_Before); });
        ExpectInfluences(engine.State(), c.m_After, c.m_Name);
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Name;
    }
    // Willy Brandt opens West Germany to USSR coups under NATO.
    GameState state;
    state.m_Influence[k_WestGermany] = { 0, 4 };
    state.m_InPlay.push_back({ k_Nato, EPlayer::US, false });
    // The same state is asked twice, so only the card added between the two questions can explain
    // the change. West Germany has 4 US influence against a stability of 4 and is therefore
    // US-controlled, which NATO protects.
    EXPECT_FALSE(Operations::IsCoupTarget(GameContext::ForQueries(Db(), state), EPlayer::USSR, k_WestGermany));
    state.m_InPlay.push_back({ 55, EPlayer::USSR, false });
    EXPECT_TRUE(Operations::IsCoupTarget(GameContext::ForQueries(Db(), state), EPlayer::USSR, k_WestGermany));
}

TEST_F(MidWarEventsTest, SouthAfricanUnrestOffersTwoEffectsInOrder)
{
    for (const bool neighbours : { false, true }) {
        Engine engine = Event(k_SouthAfricanUnrest, EPlayer::USSR, [](GameState&) {});
        EXPECT_EQ(OptionHints(engine),
                  (std::vector<SelectionHint> { SelectionHint::SPECIAL_CARD_INTERFACE, SelectionHint::CHOOSE_EFFECT,
                                                SelectionHint::CHOOSE_EFFECT }));
        EXPECT_EQ(engine.Pending()->m_Options[0].m_Id, 153);
        // Option 0 is the interface entry, so the two effects are at 1 and 2.
        ASSERT_TRUE(engine.Select(neighbours ? 2 : 1));
        if (neighbours) {
            EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Angola, k_Botswana }));
            Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Angola);
            // Both neighbour points may go to the same country. This effect gives South Africa 1
            // point in place of the 2 of the first effect.
            Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Angola);
        }
        EXPECT_EQ(engine.State().Influence(k_SouthAfrica, EPlayer::USSR), neighbours ? 1 : 2);
        EXPECT_EQ(engine.State().Influence(k_Angola, EPlayer::USSR), neighbours ? 2 : 0);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
    }
}

TEST_F(MidWarEventsTest, MuslimRevolutionClearsTwoListedCountries)
{
    Engine engine = Event(k_MuslimRevolution, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, k_Iran, 1, 3);
        SetInfluence(state, 29, 0, 1); // Iraq
        // Israel has the most US influence here, so leaving it out shows that the card's list
        // decides and not the amount.
        SetInfluence(state, 26, 0, 4); // Israel is not listed
    });
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 29, k_Iran }));
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_Iran);
    // A cleared country drops out of the list and cannot be picked as the second one.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 29 }));
    Choose(engine, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, 29);
    EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::US), 0);
    // Only the opponent's influence is removed; the USSR keeps its own point in Iran.
    EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::USSR), 1);
    EXPECT_EQ(engine.State().Influence(26, EPlayer::US), 4);
}

TEST_F(MidWarEventsTest, AbmTreatyImprovesDefconThenOffersFourOperations)
{
    Engine engine = Event(k_AbmTreaty, EPlayer::US, [](GameState& state) {
        state.m_Defcon = 2;
        // Gives the US something to coup in the Middle East. At DEFCON 2 that region is closed to
        // coups, so the coup offered below proves that DEFCON improves before the operations are
        // listed.
        SetInfluence(state, k_Iran, 2, 0);
    });
    EXPECT_EQ(engine.State().m_Defcon, 3);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::EventChooseOperations);
    EXPECT_TRUE(
        Offers(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_AbmTreaty))); // the Middle East is open at 3
    EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_AbmTreaty));
    // The prompt's value is the number of operations left to spend.
    EXPECT_EQ(engine.Pending()->m_Value, 4);
}

TEST_F(MidWarEventsTest, CulturalRevolutionTakesOrScoresTheChinaCard)
{
    Engine taken = Event(k_CulturalRevolution, EPlayer::USSR, [](GameState& state) {
        state.m_ChinaHolder = EPlayer::US;
        // The card starts face down so that the test can see it arrive face up, ready for use.
        state.m_ChinaFaceUp = false;
    });
    EXPECT_EQ(taken.State().m_ChinaHolder, EPlayer::USSR);
    EXPECT_TRUE(taken.State().m_ChinaFaceUp);
    EXPECT_EQ(taken.State().m_VP, 0);
    Engine held
        = Event(k_CulturalRevolution, EPlayer::USSR, [](GameState& state) { state.m_ChinaHolder = EPlayer::USSR; });
    // When the USSR already holds the China card there is nothing to take, and it scores 1 VP
    // instead.
    EXPECT_EQ(held.State().m_VP, -1);
}

TEST_F(MidWarEventsTest, FlowerPowerScoresUSWarPlaysButNotTheSpaceRace)
{
    Engine event = Event(k_FlowerPower, EPlayer::USSR, [](GameState&) {});
    ASSERT_TRUE(event.State().IsInPlay(k_FlowerPower));
    EXPECT_EQ(event.State().FindInPlay(k_FlowerPower)->m_UntilEndOfTurn, false);

    auto position = [](GameState& state) {
        state.m_InPlay.push_back({ k_FlowerPower, EPlayer::USSR, false });
        Hand(state, EPlayer::US, { k_BrushWar, k_KoreanWar });
    };
    {
        Engine engine = Round(EPlayer::US, position);
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_KoreanWar));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_KoreanWar));
        // Operations are enough: the USSR scores 2 even though the war itself is not fought.
        EXPECT_EQ(engine.State().m_VP, -2);
    }
    {
        Engine engine = Round(EPlayer::US, position);
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_BrushWar));
        Choose(engine, SelectionHint::SELECT_SPACE_RACE, InstanceId(k_BrushWar));
        // No die is fixed here, so both outcomes are accepted: reaching the first box gives the US
        // 2 VP and a failed attempt gives nothing. A Flower Power score would show as 0 or -2
        // instead.
        EXPECT_EQ(engine.State().m_VP, engine.State().m_Space[1] == 1 ? 2 : 0); // only the space race VP
    }
    {
        // The USSR's own war plays do not count.
        Engine engine = Round(EPlayer::USSR, [](GameState& state) {
            state.m_InPlay.push_back({ k_FlowerPower, EPlayer::USSR, false });
            Hand(state, EPlayer::USSR, { k_BrushWar });
            // A 1 loses the war, so Brush War adds no VP of its own and the 0 below speaks for
            // Flower Power alone.
            Dice(state, { 1 });
        });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_BrushWar));
        Choose(engine, SelectionHint::SELECT_PLAY_EVENT, InstanceId(k_BrushWar));
        Choose(engine, SelectionHint::SELECT_WAR_COUNTRY, k_Guatemala);
        EXPECT_EQ(engine.State().m_VP, 0);
    }
}

TEST_F(MidWarEventsTest, BrezhnevDoctrineRaisesUSSROperationsToFourAtMost)
{
    Engine engine = Event(51, EPlayer::USSR, [](GameState&) {});
    ASSERT_TRUE(engine.State().IsInPlay(51));
    EXPECT_TRUE(engine.State().FindInPlay(51)->m_UntilEndOfTurn);
    const GameContext ctx = engine.Queries();
    // Fidel's 2 operations become 3 for the USSR; the US's Duck and Cover keeps its 3.
    EXPECT_EQ(ctx.OpsValue(k_Fidel, EPlayer::USSR), 3);
    EXPECT_EQ(ctx.OpsValue(k_FlowerPower, EPlayer::USSR), 4); // never above 4
    EXPECT_EQ(ctx.OpsValue(k_DuckAndCover, EPlayer::US), 3);
    GameState purged = engine.State();
    purged.m_InPlay.push_back({ 31, EPlayer::US, true }); // Red Scare/Purge against the USSR
    // The two modifiers cancel out: 2 + 1 - 1 = 2.
    EXPECT_EQ(GameContext::ForQueries(Db(), purged).OpsValue(k_Fidel, EPlayer::USSR), 2);
}

TEST_F(MidWarEventsTest, ATrapSuspendsMissileEnvysDutyAndItsDiscardFulfilsIt)
{
    Engine engine = Round(EPlayer::US, [](GameState& state) {
        state.m_InPlay.push_back({ k_Quagmire, EPlayer::USSR, false });
        Hand(state, EPlayer::US, { k_MissileEnvy, k_DuckAndCover });
        // The US is under both rules at once. The die of 6 keeps it trapped, so the duty can only
        // have been cleared by the discard and not by an escape.
        state.SetFlag(EGameFlag::MissileEnvyDutyUS);
        Dice(state, { 6 });
    });
    const std::vector<GameEvent> events = engine.TakeEvents();
    // Searches from the back for the latest round announcement, since older ones may be in the
    // same batch.
    const auto round = std::find_if(events.rbegin(), events.rend(),
                                    [](const GameEvent& e) { return e.m_Type == EGameEvent::ActionRound; });
    // Has to stop the test on failure, because the next line dereferences the iterator.
    ASSERT_NE(round, events.rend());
    EXPECT_EQ(round->m_Fields[5], 0); // affected_by_missile_envy waits while held
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::Trap);
    Choose(engine, SelectionHint::DISCARD_CARD_FOR_TRAP, InstanceId(k_MissileEnvy));
    EXPECT_FALSE(engine.State().HasFlag(EGameFlag::MissileEnvyDutyUS));
    EXPECT_TRUE(engine.State().IsInPlay(k_Quagmire));
}

TEST_F(MidWarEventsTest, FlowerPowerCountsAWarCardTheUSReceivesThroughMissileEnvy)
{
    Engine engine = Event(k_MissileEnvy, EPlayer::US, [](GameState& state) {
        state.m_InPlay.push_back({ k_FlowerPower, EPlayer::USSR, false });
        // Brush War is the USSR's only card, so it is the highest without a tie and goes straight
        // to the US.
        Hand(state, EPlayer::USSR, { k_BrushWar });
        Dice(state, { 1 });
    });
    // Brush War is neutral: its event occurs for the US, and the USSR gains 2 VP first.
    EXPECT_EQ(engine.State().m_VP, -2);
    ASSERT_EQ(engine.Pending()->m_Prompt, EPrompt::EventChooseWar);
    Choose(engine, SelectionHint::SELECT_WAR_COUNTRY, k_Guatemala);
    EXPECT_EQ(engine.State().m_MilOps[1], 3);
    EXPECT_TRUE(Contains(engine.State().m_Discard, k_BrushWar));
}

TEST_F(MidWarEventsTest, FlowerPowerCountsAWarCardTheUSPlaysThroughGrainSalesOrStarWars)
{
    struct Case
    {
        const char* m_Name;
        int m_Card;
        SelectionHint m_Use; // the use of the drawn card, or the pick
        int m_VP;
    };
    const Case cases[] = {
        { "Grain Sales, event", 67, SelectionHint::SELECT_PLAY_EVENT, -2 },
        { "Grain Sales, influence", 67, SelectionHint::SELECT_OPERATIONS_INFLUENCE, -2 },
        { "Grain Sales, space race", 67, SelectionHint::SELECT_SPACE_RACE, 0 },
        { "Star Wars", 85, SelectionHint::COPY_EFFECT, -2 },
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, EPlayer::US, [&](GameState& state) {
            state.m_InPlay.push_back({ k_FlowerPower, EPlayer::USSR, false });
            // Puts the US ahead in the space race, which Star Wars needs in order to occur.
            state.m_Space = { 0, 1 };
            Hand(state, EPlayer::USSR, {});
            TakeCard(state, k_BrushWar);
            // Star Wars picks from the discard pile and Grain Sales draws from the USSR's hand, so
            // Brush War has to lie in a different place for each. As the only card in the hand, it
            // is certain to be the one drawn.
            if (c.m_Card == 85)
                state.m_Discard = { k_BrushWar };
            else
                state.m_Hand[Index(EPlayer::USSR)] = { k_BrushWar };
            // The 6 makes the space race attempt fail, so that case ends at 0 with no VP from the
            // track.
            Dice(state, { 6 });
        });
        Choose(engine, c.m_Use, InstanceId(k_BrushWar));
        // The VP come with the choice, before the war is fought.
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Name;
    }
}

TEST_F(MidWarEventsTest, UNInterventionReceivedThroughMissileEnvyAsksForItsPartner)
{
    Engine engine = Event(k_MissileEnvy, EPlayer::US, [](GameState& state) {
        Hand(state, EPlayer::USSR, { k_UNIntervention });
        Hand(state, EPlayer::US, { k_Fidel });
    });
    // UN Intervention is neutral: its event occurs for the US, with Fidel (a USSR card) as partner.
    EXPECT_EQ(OptionHints(engine), (std::vector<SelectionHint> { SelectionHint::PLAY_EVENT_CARD_INTERVENTION }));
    Choose(engine, SelectionHint::PLAY_EVENT_CARD_INTERVENTION, InstanceId(k_Fidel));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_Fidel));
    // The value comes from the partner: Fidel's 2 operations, spent one by one below.
    EXPECT_EQ(engine.Pending()->m_Value, 2);
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, 3);
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, 3);
    EXPECT_EQ(engine.State().Influence(k_Cuba, EPlayer::USSR), 0); // Fidel's event did not occur
    EXPECT_TRUE(Contains(engine.State().m_Discard, k_Fidel));
    EXPECT_TRUE(Contains(engine.State().m_Discard, k_UNIntervention));
    // Three cards end up in their own places: the partner and UN Intervention are discarded, while
    // Missile Envy stays with the USSR.
    EXPECT_TRUE(Contains(engine.State().m_Hand[0], k_MissileEnvy));
}

}
