/*
 * Resolves card events on staged positions and checks the resulting state, the options offered and
 * the decision that follows. Most tests use Event, which clears the board, applies the test's own
 * changes and resolves one card on top of the USSR's first round. A PlayCard prompt afterwards
 * therefore shows that the event is over and has nothing more to ask. The tests of a round under
 * Kremlin Flu restart that round with the card already in play. Influence pairs are written USSR
 * first, US second.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/TurnSequence.h"

#include "engine/records/EAdditionalCardFlags.h"

#include <algorithm>

namespace kelvorlib::rules::test {

namespace {

using engine::records::EAdditionalCardFlags;
using kelvorlib::data::EPeriod;

}

class PromoEventsTest : public RulesFixture
{
protected:
    // The USSR's round 1 begins while Kremlin Flu lies in play, with the given hand.
    Engine FluRound(std::vector<int16_t> hand, bool bearTrap = false)
    {
        Engine engine = AtFirstRound();
        // TakeCard comes before each entry into play, so the card does not also stay in the deck
        // or a hand. Hand replaces the whole hand, so the USSR holds just the listed cards.
        Rearrange(engine, [&](GameState& state) {
            TakeCard(state, static_cast<int16_t>(k_KremlinFlu));
            state.m_InPlay.push_back({ static_cast<int16_t>(k_KremlinFlu), EPlayer::US, true });
            if (bearTrap) {
                TakeCard(state, static_cast<int16_t>(k_BearTrap));
                state.m_InPlay.push_back({ static_cast<int16_t>(k_BearTrap), EPlayer::US, false });
            }
            Hand(state, EPlayer::USSR, std::move(hand));
            // The top task is the play the engine was already waiting on. Overwriting it starts
            // the round afresh under Kremlin Flu; a pushed task would leave the old play waiting
            // underneath.
            state.m_Tasks.back() = CardPlay::MakePlay(EPlayer::USSR, 1, false);
        });
        return engine;
    }
};

TEST_F(PromoEventsTest, EachPackJoinsItsPeriodsWithItsFlag)
{
    struct Case
    {
        uint32_t m_Flags;
        EPeriod m_Period;
        std::vector<int16_t> m_Promos;
    };
    const uint32_t one = static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_ONE);
    const uint32_t two = static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO);
    // The flags are independent bits, so the last case expects the Mid War cards of both packs
    // together: 121 to 123 from pack one and 128 from pack two. Without a flag no promo card may
    // appear.
    const Case cases[] = {
        { 0, EPeriod::EarlyWar, {} },
        { 0, EPeriod::MidWar, {} },
        { one, EPeriod::EarlyWar, {} },
        { one, EPeriod::MidWar, { 121, 122, 123 } },
        { one, EPeriod::LateWar, { 124 } },
        { two, EPeriod::LateWar, { 125 } },
        { two, EPeriod::EarlyWar, { 126, 127 } },
        { two, EPeriod::MidWar, { 128 } },
        { one | two, EPeriod::MidWar, { 121, 122, 123, 128 } },
    };
    for (const Case& c : cases) {
        GameState state;
        state.m_CardFlags = c.m_Flags;
        std::vector<int16_t> promos;
        // Cards numbered up to 120 are skipped, so changes to the ordinary sets do not affect this
        // test. The vectors are compared element by element, so the order PeriodSet returns
        // matters too.
        for (int16_t card : TurnSequence::PeriodSet(GameContext::ForQueries(Db(), state), c.m_Period))
            if (card > 120)
                promos.push_back(card);
        EXPECT_EQ(promos, c.m_Promos) << c.m_Flags << " " << static_cast<int>(c.m_Period);
    }
}

TEST_F(PromoEventsTest, NonAlignedMovementTakesOneOfEachWherePresent)
{
    // Each country covers one case: both sides present (2, 1 becomes 1, 0), one side only (0, 3
    // becomes 0, 2), a last point taken (India), nothing to take (Indonesia stays at zero, not
    // below) and a country the event must leave alone (Japan).
    const Engine engine = Event(k_NonAlignedMovement, EPlayer::USSR, [](GameState& state) {
        SetInfluence(state, k_Yugoslavia, 2, 1);
        SetInfluence(state, k_Egypt, 0, 3);
        SetInfluence(state, k_India, 1, 0);
        SetInfluence(state, k_Indonesia, 0, 0);
        SetInfluence(state, k_Japan, 2, 2);
    });
    const GameState& state = engine.State();
    const std::array<int16_t, 2> expected[] = { { 1, 0 }, { 0, 2 }, { 0, 0 }, { 0, 0 }, { 2, 2 } };
    const int countries[] = { k_Yugoslavia, k_Egypt, k_India, k_Indonesia, k_Japan };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(state.m_Influence[countries[i]], expected[i]) << countries[i];
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);
}

TEST_F(PromoEventsTest, MobutuRemovesFromANeighbourOnlyWithControl)
{
    // The event adds two US influence to Zaire, giving 2 against the USSR's 1. That lead of 1
    // meets the stability of 1, so the US controls Zaire and may go on to remove influence from a
    // neighbour.
    Engine controlled = Event(k_MobutuSeseSeko, EPlayer::US, [](GameState& state) {
        SetInfluence(state, k_Zaire, 1, 0);
        SetInfluence(state, k_Angola, 2, 0);
        SetInfluence(state, k_Zimbabwe, 1, 1);
    });
    EXPECT_EQ(controlled.State().Influence(k_Zaire, EPlayer::US), 2);
    ASSERT_EQ(controlled.DecidingSide(), EPlayer::US);
    // Both neighbours with USSR influence are offered. US influence in Zimbabwe does not rule it
    // out.
    EXPECT_EQ(OptionIds(controlled), (std::vector<int> { k_Angola, k_Zimbabwe }));
    EXPECT_TRUE(std::all_of(
        controlled.Pending()->m_Options.begin(), controlled.Pending()->m_Options.end(),
        [](const Option& option) { return option.m_Hint == SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY; }));
    Choose(controlled, SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY, k_Angola);
    EXPECT_EQ(controlled.State().Influence(k_Angola, EPlayer::USSR), 1);
    EXPECT_EQ(controlled.Pending()->m_Prompt, EPrompt::PlayCard);

    // Without control (Zaire's stability is 1) nothing more happens.
    const Engine contested = Event(k_MobutuSeseSeko, EPlayer::US, [](GameState& state) {
        // Two added US influence only draws level here, 2 against 2, so there is no control.
        // Cameroon keeps its USSR influence and no choice is offered.
        SetInfluence(state, k_Zaire, 2, 0);
        SetInfluence(state, k_Cameroon, 1, 0);
    });
    EXPECT_EQ(contested.State().Influence(k_Zaire, EPlayer::US), 2);
    EXPECT_EQ(contested.State().Influence(k_Cameroon, EPlayer::USSR), 1);
    EXPECT_EQ(contested.Pending()->m_Prompt, EPrompt::PlayCard);
}

TEST_F(PromoEventsTest, BerlinWallClearsEastGermanyUnlessTheWallCameDown)
{
    // The US loses both its points and the USSR gains one, so 3, 2 becomes 4, 0. Event starts from
    // a VP of 0, so the 1 checked below comes from this card alone.
    const Engine engine
        = Event(k_BerlinWall, EPlayer::USSR, [](GameState& state) { SetInfluence(state, k_EastGermany, 3, 2); });
    EXPECT_EQ(engine.State().m_Influence[k_EastGermany], (std::array<int16_t, 2> { 4, 0 }));
    EXPECT_EQ(engine.State().m_VP, 1);

    // Works on a copy, since the engine hands out its state as const. The check before the flag is
    // set shows that the flag alone blocks the event.
    GameState state = engine.State();
    EXPECT_TRUE(CanOccur(state, k_BerlinWall, EPlayer::USSR));
    state.SetFlag(EGameFlag::TearDownThisWall);
    EXPECT_FALSE(CanOccur(state, k_BerlinWall, EPlayer::USSR));
}

TEST_F(PromoEventsTest, StanislavPetrovHoldsDefconAtTwoForTheTurn)
{
    // The event itself raises DEFCON from 2 to 3. The card then has to be in play until the end of
    // the turn for the floor checked below.
    Engine engine = Event(k_StanislavPetrov, EPlayer::US, [](GameState& state) { state.m_Defcon = 2; });
    EXPECT_EQ(engine.State().m_Defcon, 3);
    const CardInPlay* entry = engine.State().FindInPlay(k_StanislavPetrov);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->m_UntilEndOfTurn);
    EXPECT_EQ(entry->m_Owner, EPlayer::US);

    GameState state = engine.State();
    // The context works on this local state, so what is changed through ctx shows in state and the
    // other way round. The engine's own game is not touched.
    GameContext ctx(Db(), state, nullptr);
    EXPECT_EQ(CardEvents::DefconFloor(ctx), 2);
    // A drop of 3 from DEFCON 3 would reach 0; the floor stops it at 2 and the game goes on.
    ctx.ChangeDefcon(-3, EPlayer::USSR);
    EXPECT_EQ(state.m_Defcon, 2);
    EXPECT_FALSE(state.m_GameOver);
    // With the card gone the floor is 1 again, so one more step from 2 reaches DEFCON 1 and ends
    // the game. The USSR loses it.
    state.m_InPlay.clear();
    EXPECT_EQ(CardEvents::DefconFloor(ctx), 1);
    ctx.ChangeDefcon(-1, EPlayer::USSR);
    EXPECT_TRUE(state.m_GameOver);
    EXPECT_EQ(state.m_Winner, EPlayer::US);
}

TEST_F(PromoEventsTest, FirstLightningDegradesThenScores)
{
    struct Case
    {
        int m_Defcon;
        bool m_Petrov;
        int m_DefconAfter;
        int m_VP;
        bool m_PhasingLoses;
    };
    // DEFCON drops by one before the score of -2. From 4 it goes to 3 and the score counts; from 2
    // it reaches 1, the game is over and VP stays at 0; with the floor at 2 it does not move, yet
    // the score still counts.
    const Case cases[] = {
        { 4, false, 3, -2, false },
        { 2, false, 1, 0, true }, // DEFCON 1 ends the game before the VP
        { 2, true, 2, -2, false }, // Stanislav Petrov keeps it at 2
    };
    for (const Case& c : cases) {
        const Engine engine = Event(k_FirstLightning, EPlayer::USSR, [&](GameState& state) {
            state.m_Defcon = c.m_Defcon;
            if (c.m_Petrov)
                state.m_InPlay.push_back({ static_cast<int16_t>(k_StanislavPetrov), EPlayer::US, true });
        });
        const GameState& state = engine.State();
        EXPECT_EQ(state.m_Defcon, c.m_DefconAfter) << c.m_Defcon;
        EXPECT_EQ(state.m_VP, c.m_VP) << c.m_Defcon;
        EXPECT_EQ(state.m_GameOver, c.m_PhasingLoses) << c.m_Defcon;
        if (c.m_PhasingLoses) {
            // The USSR is phasing in the fixture's round.
            EXPECT_EQ(state.m_Winner, EPlayer::US);
        }
    }
}

TEST_F(PromoEventsTest, DontWaitForTheTranslationEndsOnlyACrisisAgainstTheUS)
{
    struct Case
    {
        EPlayer m_CrisisOwner;
        int m_Cuba;
        bool m_CrisisAfter;
        int m_CubaAfter;
    };
    // The event takes up to two USSR influence from Cuba: 3 leaves 1, while 1 leaves 0 and not -1.
    // The crisis ends only if the USSR owns it. NONE stands for no crisis, as IsSide then keeps
    // the card out of play.
    for (const Case& c : { Case { EPlayer::USSR, 3, false, 1 }, Case { EPlayer::US, 1, true, 0 },
                           Case { EPlayer::NONE, 0, false, 0 } }) {
        const Engine engine = Event(k_DontWaitForTheTranslation, EPlayer::US, [&](GameState& state) {
            SetInfluence(state, k_Cuba, c.m_Cuba, 0);
            if (IsSide(c.m_CrisisOwner))
                state.m_InPlay.push_back({ static_cast<int16_t>(k_CubanMissileCrisis), c.m_CrisisOwner, true });
        });
        const GameState& state = engine.State();
        EXPECT_EQ(state.m_VP, 1);
        EXPECT_EQ(state.Influence(k_Cuba, EPlayer::USSR), c.m_CubaAfter);
        EXPECT_EQ(state.IsInPlay(k_CubanMissileCrisis), c.m_CrisisAfter);
        if (c.m_CrisisOwner == EPlayer::USSR) {
            // Ending the crisis must move the card to the removed pile, not just drop it from
            // play.
            EXPECT_TRUE(Contains(state.m_Removed, k_CubanMissileCrisis));
        }
    }
}

TEST_F(PromoEventsTest, NationalistChinaAddsToTaiwanThenWhereTheUSStandsInAsia)
{
    // Only Japan passes both tests of the second step. North Korea has no US influence, Cuba is
    // outside Asia, and Taiwan, which got its point in the first step, is not offered again.
    Engine engine = Event(k_NationalistChina, EPlayer::US, [](GameState& state) {
        SetInfluence(state, k_Taiwan, 0, 1);
        SetInfluence(state, k_Japan, 0, 1);
        SetInfluence(state, k_NorthKorea, 3, 0);
        SetInfluence(state, k_Cuba, 0, 2);
    });
    EXPECT_EQ(engine.State().Influence(k_Taiwan, EPlayer::US), 2);
    ASSERT_EQ(engine.DecidingSide(), EPlayer::US);
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Japan }));
    EXPECT_EQ(OptionHints(engine), (std::vector<SelectionHint> { SelectionHint::PLACE_INFLUENCE_COUNTRY }));
    Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Japan);
    EXPECT_EQ(engine.State().Influence(k_Japan, EPlayer::US), 2);

    // Nowhere else in Asia: the second step is skipped.
    const Engine alone = Event(k_NationalistChina, EPlayer::US, [](GameState&) {});
    // Event cleared the map, so Taiwan goes from 0 to 1 and no other country has US influence.
    EXPECT_EQ(alone.State().Influence(k_Taiwan, EPlayer::US), 1);
    EXPECT_EQ(alone.Pending()->m_Prompt, EPrompt::PlayCard);
}

TEST_F(PromoEventsTest, KremlinFluWaitsForARoundOfTheUssr)
{
    struct Case
    {
        int m_RoundsPlayed;
        int m_ActionRound;
        bool m_InPlay;
    };
    // The USSR plays it in its round: a later round remains, except in the last.
    for (const Case& c : { Case { 0, 1, true }, Case { 4, 5, true }, Case { 5, 6, false } }) {
        const Engine engine = Event(k_KremlinFlu, EPlayer::US, [&](GameState& state) {
            // Index 0 is the USSR. Both counters are set together to agree: with five rounds
            // played the sixth is under way, and as the last one it leaves Kremlin Flu nothing to
            // wait for.
            state.m_RoundsPlayed[0] = static_cast<int8_t>(c.m_RoundsPlayed);
            state.m_ActionRound = c.m_ActionRound;
        });
        const CardInPlay* entry = engine.State().FindInPlay(k_KremlinFlu);
        // An assertion and not an expectation, so that a wrong result stops the test before the
        // entry is used.
        ASSERT_EQ(entry != nullptr, c.m_InPlay) << c.m_ActionRound;
        if (entry) {
            EXPECT_EQ(entry->m_Owner, EPlayer::US);
            EXPECT_TRUE(entry->m_UntilEndOfTurn);
        }
        // The round under way is not the one it holds.
        EXPECT_FALSE(CardEvents::KremlinFluRound(engine.Queries(), EPlayer::USSR));
    }
}

TEST_F(PromoEventsTest, KremlinFluRoundPlaysAScoringCardOrNothing)
{
    // Two scoring cards surround an ordinary one, so the test shows that the ordinary card is left
    // out and the others keep their hand order.
    Engine engine = FluRound({ k_AsiaScoring, k_SocialistGovernments, k_EuropeScoring });
    const std::vector<GameEvent> events = engine.TakeEvents();
    const auto round = std::find_if(events.begin(), events.end(),
                                    [](const GameEvent& e) { return e.m_Type == EGameEvent::ActionRound; });
    ASSERT_NE(round, events.end());
    EXPECT_EQ(round->m_Fields[6], 1);
    EXPECT_EQ(round->m_Fields[7], 2);
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { InstanceId(k_AsiaScoring), InstanceId(k_EuropeScoring) }));
    EXPECT_EQ(OptionHints(engine),
              (std::vector<SelectionHint> { SelectionHint::PLAY_SCORING_CARD, SelectionHint::PLAY_SCORING_CARD }));
    Choose(engine, SelectionHint::PLAY_SCORING_CARD, InstanceId(k_AsiaScoring));
    // Playing the round uses Kremlin Flu up: it goes to the discard pile and the turn passes to
    // the US.
    EXPECT_FALSE(engine.State().IsInPlay(k_KremlinFlu));
    EXPECT_TRUE(Contains(engine.State().m_Discard, k_KremlinFlu));
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);

    // Without a scoring card the round is lost: no list, the hand stays.
    Engine lost = FluRound({ k_SocialistGovernments, k_Blockade });
    // The US deciding next shows that the USSR was asked nothing. The round still counts as played
    // and Kremlin Flu still leaves play.
    EXPECT_EQ(lost.DecidingSide(), EPlayer::US);
    EXPECT_EQ(lost.State().m_Hand[0].size(), 2u);
    EXPECT_EQ(lost.State().m_RoundsPlayed[0], 1);
    EXPECT_FALSE(lost.State().IsInPlay(k_KremlinFlu));
}

TEST_F(PromoEventsTest, KremlinFluUnderBearTrap)
{
    Engine engine = FluRound({ k_AsiaScoring, k_SocialistGovernments }, true);
    // The options are the trap's own, but the only card among them is the scoring card.
    EXPECT_EQ(
        OptionHints(engine),
        (std::vector<SelectionHint> { SelectionHint::TRAP_INTERFACE, SelectionHint::PLAY_SCORING_CARD_FOR_TRAP }));

    // No scoring card: the round is lost without a discard or a roll, and the trap holds.
    Engine lost = FluRound({ k_SocialistGovernments }, true);
    EXPECT_EQ(lost.DecidingSide(), EPlayer::US);
    EXPECT_EQ(lost.State().m_Hand[0], (std::vector<int16_t> { k_SocialistGovernments }));
    EXPECT_TRUE(lost.State().IsInPlay(k_BearTrap));
    // Both engines come from the same seed, and the first still waits at its trap decision. Equal
    // chance counts therefore mean that losing the round drew nothing from the dice.
    EXPECT_EQ(lost.State().m_ChanceCount, engine.State().m_ChanceCount);
}

TEST_F(PromoEventsTest, KremlinFluComesBeforeMissileEnvysDuty)
{
    Engine engine = AtFirstRound();
    Rearrange(engine, [](GameState& state) {
        TakeCard(state, static_cast<int16_t>(k_KremlinFlu));
        state.m_InPlay.push_back({ static_cast<int16_t>(k_KremlinFlu), EPlayer::US, true });
        Hand(state, EPlayer::USSR, { static_cast<int16_t>(k_MissileEnvy), k_AsiaScoring });
        // The duty would call for Missile Envy, which is in the hand. Offering only the scoring
        // card shows that Kremlin Flu is applied first.
        state.SetFlag(EGameFlag::MissileEnvyDutyUSSR);
        state.m_Tasks.back() = CardPlay::MakePlay(EPlayer::USSR, 1, false);
    });
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { InstanceId(k_AsiaScoring) }));
    Choose(engine, SelectionHint::PLAY_SCORING_CARD, InstanceId(k_AsiaScoring));
    // The duty passes to the USSR's following round.
    EXPECT_TRUE(CardEvents::MissileEnvyDuty(engine.Queries(), EPlayer::USSR));
}

}
