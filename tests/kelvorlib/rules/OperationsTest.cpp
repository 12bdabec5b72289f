/*
 * Checks the ways a card's operations points can be spent: placing influence, realignment, coups
 * and the space race. Most tests build a cleared map with a chosen hand, DEFCON level and dice,
 * play one card through the engine's decisions, then compare the offered options and the resulting
 * state with values worked out by hand. The last two instead build query contexts directly and
 * compare whole country sets with a plain restatement of the rule, over sampled games or over the
 * DEFCON table. Scripted dice are consumed in order, so their sequence must match the order of the
 * rolls.
 */
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/CardEvents.h"
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include <algorithm>
#include <set>

namespace kelvorlib::rules::test {

namespace {

// Keeps the order in which the options are offered, so comparing the result with a vector also
// checks the order. Options with another hint, such as Stop, drop out.
std::vector<int> Ids(const Decision& decision, SelectionHint hint)
{
    std::vector<int> ids;
    for (const Option& option : decision.m_Options)
        if (option.m_Hint == hint)
            ids.push_back(option.m_Id);
    return ids;
}

// The countries an operation may place influence in, read off the map as the rules say it: own
// influence there, in a neighbour, or the own superpower next door.
std::set<int> PlaceableByDefinition(const GameContext& ctx, EPlayer side)
{
    // The superpowers are neighbours in the map data but not map countries, so being next to one
    // is tested by id and not by influence.
    const int superpower = side == EPlayer::USSR ? kelvorlib::data::k_CountryUSSR : kelvorlib::data::k_CountryUSA;
    std::set<int> countries;
    for (int country = kelvorlib::data::k_FirstMapCountry; country <= kelvorlib::data::k_LastMapCountry; ++country) {
        bool eligible = ctx.State().Influence(country, side) > 0;
        // IsMapCountry is asked before Influence, so influence is looked up for map countries
        // alone. Once eligible is true, the || skips the remaining tests.
        for (int neighbour : ctx.Country(country).Neighbours)
            eligible = eligible || neighbour == superpower
                || (ctx.Country(neighbour).IsMapCountry() && ctx.State().Influence(neighbour, side) > 0);
        // Card effects can bar a side from a country that the map alone would allow, so they are
        // taken out last.
        if (eligible && !CardEvents::OperationsInfluenceForbidden(ctx, side, country))
            countries.insert(country);
    }
    return countries;
}

// Positions of a few games with random answers, every seventh decision.
std::vector<GameState> SampledStates(const RulesDatabase& db)
{
    std::vector<GameState> states;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        Engine engine(db);
        GameSetup setup;
        setup.m_Seed = seed;
        engine.Start(setup);
        // The answers come from a generator of their own, seeded from the game's seed, so the same
        // positions are sampled on each run.
        Random chooser(seed * 31);
        for (int step = 0; engine.Pending() != nullptr; ++step) {
            // Step 0 counts, so each game's opening position is stored, then steps 7, 14 and so
            // on. The state is copied before the answer changes it.
            if (step % 7 == 0)
                states.push_back(engine.State());
            // The option count bounds the draw, and the loop ends when the engine has nothing left
            // to ask.
            engine.Select(static_cast<int>(chooser.Below(static_cast<uint32_t>(engine.Pending()->m_Options.size()))));
        }
    }
    return states;
}

}

// The USSR's round 1 on a cleared map, with a chosen hand, DEFCON and dice.
class OperationsTest : public RulesFixture
{
protected:
    // Applies its settings in a fixed order: the map is cleared first and the position callback
    // runs last, so a test can place influence on an empty map or override any value set before
    // it. The hand is replaced as a whole, leaving the USSR with just the listed cards.
    Engine Round(std::vector<int16_t> hand, int defcon = 5, std::vector<int8_t> dice = {},
                 const std::function<void(GameState&)>& position = nullptr)
    {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            ClearMap(state);
            for (int16_t card : hand)
                TakeCard(state, card);
            state.m_Hand[0] = hand;
            state.m_Defcon = defcon;
            state.m_Script.m_Dice = dice;
            state.m_Script.m_NextDie = 0;
            // Starting these counters from zero lets tests compare absolute values, such as 3
            // military operations after a 3-point coup.
            state.m_MilOps = {};
            state.m_Space = {};
            state.m_Spaced = {};
            state.m_InPlay.clear();
            // An empty std::function must not be called; tests that need no special position pass
            // none.
            if (position)
                position(state);
        });
        return engine;
    }
};

// The influence list walks the task's set by its bits: every id, in order, across both words.
TEST(CountrySetTest, EachIdIsVisitedOnceSmallestFirst)
{
    // 63 and 64 lie on either side of the boundary between two 64-bit words, and the empty list
    // checks that the callback is not run at all.
    for (const std::vector<int>& ids : { std::vector<int> {}, std::vector<int> { 0 },
                                         std::vector<int> { 5, 63, 64, 127 }, std::vector<int> { 2, 3, 90 } }) {
        std::vector<int> seen;
        CountrySet::Of(ids).ForEach([&](int id) { seen.push_back(id); });
        EXPECT_EQ(seen, ids);
    }
}

TEST_F(OperationsTest, InfluenceEligibilityIsFixedWhenPlacementBegins)
{
    Engine engine
        = Round({ k_SocialistGovernments }, 5, {}, [](GameState& state) { SetInfluence(state, k_Cuba, 1, 0); });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_SocialistGovernments));
    // On the cleared map the USSR can reach its five neighbours, plus Cuba, where it has one
    // influence. Cuba's own neighbours are added below.
    std::set<int> expected { k_Finland, k_Poland, k_Romania, k_Afghanistan, k_NorthKorea, k_Cuba };
    // The filter drops the USA, which borders Cuba but cannot receive influence.
    for (int neighbour : Db().Countries[k_Cuba].Neighbours)
        if (Db().Countries[neighbour].IsMapCountry())
            expected.insert(neighbour);
    const std::vector<int> offered = Ids(*engine.Pending(), SelectionHint::OPERATIONS_INFLUENCE_COUNTRY);
    EXPECT_EQ(std::set<int>(offered.begin(), offered.end()), expected);
    // Checked apart from the set comparison above, which would hide a wrong order.
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
    EXPECT_EQ(engine.PromptText(), "Place 1 Influence: 3 points left");
    // Influence placed with this card does not open the placed country's neighbours.
    const int haiti = 75;
    // Confirms that the fixed id is one of Cuba's neighbours in the data; otherwise the choice
    // below would test something else.
    ASSERT_TRUE(expected.count(haiti));
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, haiti);
    for (int neighbour : Db().Countries[haiti].Neighbours) {
        // Countries that were eligible from the start stay on offer, so only those reached through
        // Haiti alone are checked.
        if (!expected.count(neighbour)) {
            EXPECT_FALSE(Offers(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, neighbour)) << neighbour;
        }
    }
}

TEST_F(OperationsTest, InfluenceCostsTwoWhereTheOpponentControls)
{
    // The US controls Afghanistan (stability 2): the first point costs 2 and breaks control, the next costs 1.
    Engine engine = Round({ k_SocialistGovernments, k_Blockade }, 5, {},
                          [](GameState& state) { SetInfluence(state, k_Afghanistan, 0, 2); });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Afghanistan);
    // m_Value holds the points left: 3 - 2 = 1. The USSR now has 1 against 2, a US lead of 1,
    // which is below the stability of 2, so control is broken and the last point is enough.
    EXPECT_EQ(engine.Pending()->m_Value, 1);
    EXPECT_TRUE(Offers(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Afghanistan));
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Afghanistan);
    // Three points bought two influence: one for 2 points and one for 1.
    EXPECT_EQ(engine.State().Influence(k_Afghanistan, EPlayer::USSR), 2);
    EXPECT_NE(engine.DecidingSide(), EPlayer::USSR); // the card is spent: the US plays its round
}

TEST_F(OperationsTest, AnUnaffordablePointIsLost)
{
    // One point, and every country next to the USSR's influence is US-controlled except none.
    Engine engine = Round({ k_Blockade, k_SocialistGovernments }, 5, {}, [](GameState& state) {
        // These five are the only countries within the USSR's reach on a cleared map. With all of
        // them under US control each placement costs 2, so the single point buys nothing and the
        // turn passes without a choice.
        for (int country : { k_Finland, k_Poland, k_Romania, k_Afghanistan, k_NorthKorea })
            SetInfluence(state, country, 0, 6);
    });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_Blockade));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_Blockade));
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
}

TEST_F(OperationsTest, ChinaCardBonusPointOnlyInAsia)
{
    {
        // First case: all points go to Asia, so the bonus point is kept to the end.
        Engine engine = Round({ k_SocialistGovernments });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_ChinaCard));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_ChinaCard));
        // The card's 4 points plus the Asian bonus. The bonus is counted from the start and lost
        // as soon as a point is spent elsewhere.
        EXPECT_EQ(engine.Pending()->m_Value, 5);
        for (int i = 0; i < 4; ++i)
            Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_NorthKorea);
        // The fifth point exists only in Asia.
        for (int country : Ids(*engine.Pending(), SelectionHint::OPERATIONS_INFLUENCE_COUNTRY))
            EXPECT_TRUE(Db().Countries[country].InRegion(ERegion::Asia)) << country;
        Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_NorthKorea);
        EXPECT_EQ(engine.State().Influence(k_NorthKorea, EPlayer::USSR), 5);
        // Once played, the China card passes to the opponent face down.
        EXPECT_EQ(engine.State().m_ChinaHolder, EPlayer::US);
        EXPECT_FALSE(engine.State().m_ChinaFaceUp);
    }
    {
        // Second case: one point outside Asia forfeits the bonus.
        Engine engine = Round({ k_SocialistGovernments });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_ChinaCard));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_ChinaCard));
        Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Poland);
        // Five were shown, but Poland is in Europe: the bonus goes and one point is spent, so 4 -
        // 1 = 3 remain.
        EXPECT_EQ(engine.Pending()->m_Value, 3);
        for (int i = 0; i < 3; ++i)
            Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_NorthKorea);
        EXPECT_EQ(engine.State().Influence(k_NorthKorea, EPlayer::USSR), 3);
        // Three more points in Asia end the operation, four in all, with no fifth offered.
        EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    }
}

TEST_F(OperationsTest, RealignmentWithFixedDice)
{
    struct Case
    {
        int m_Country;
        int m_USSR, m_US;
        int8_t m_USSRDie, m_USDie;
        int m_AfterUSSR, m_AfterUS;
    };
    // The difference between the modified totals is what the loser removes, limited by what it has
    // there. In the third case 7 - 2 = 5, but the US has only 3 to lose. In the fourth the USSR
    // has 1 + 1 = 2 against 6 and loses its single influence.
    const Case cases[] = {
        { k_Cuba, 0, 2, 6, 2, 0, 0 }, // US +1 influence, +1 next to the USA: 6 vs 4
        { k_Cuba, 0, 2, 5, 3, 0, 2 }, // 5 vs 5: no change
        { k_Finland, 0, 3, 6, 1, 0, 0 }, // USSR +1 next to the USSR: 7 vs 2, all 3 removed
        { k_Finland, 1, 1, 1, 6, 0, 1 }, // the realigning side loses its own influence
    };
    for (const Case& c : cases) {
        // The USSR's die comes first in the script and the US die second; the m_LastRealign checks
        // below confirm that order.
        Engine engine = Round({ k_SocialistGovernments }, 5, { c.m_USSRDie, c.m_USDie },
                              [&](GameState& state) { SetInfluence(state, c.m_Country, c.m_USSR, c.m_US); });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_REALIGNMENT, InstanceId(k_SocialistGovernments));
        // The option with hint NONE is Stop, which is not offered until at least one roll has been
        // made.
        EXPECT_FALSE(Offers(engine, SelectionHint::NONE, 0));
        Choose(engine, SelectionHint::SELECT_REALIGNMENT_COUNTRY, c.m_Country);
        EXPECT_EQ(engine.State().Influence(c.m_Country, EPlayer::USSR), c.m_AfterUSSR) << c.m_Country;
        EXPECT_EQ(engine.State().Influence(c.m_Country, EPlayer::US), c.m_AfterUS) << c.m_Country;
        EXPECT_EQ(engine.State().m_LastRealign.m_Die[0], c.m_USSRDie);
        EXPECT_EQ(engine.State().m_LastRealign.m_Die[1], c.m_USDie);
        // The second and fourth cases leave US influence behind, so the USSR may roll again with 3
        // - 1 = 2 points. The first and third remove the only target, which ends the operation
        // early.
        if (engine.DecidingSide() == EPlayer::USSR) {
            EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0)); // Stop, after the first roll
            EXPECT_EQ(engine.Pending()->m_Value, 2);
        } else {
            EXPECT_EQ(engine.State().Influence(c.m_Country, EPlayer::US), 0); // no target left
        }
        // Unlike coups, realignment rolls earn no military operations.
        EXPECT_EQ(engine.State().m_MilOps[0], 0);
    }
}

TEST_F(OperationsTest, CoupWithFixedDice)
{
    struct Case
    {
        int m_Country;
        int m_US;
        int8_t m_Die;
        int m_AfterUSSR, m_AfterUS;
        int m_Defcon;
    };
    // The margin is the die plus the card's 3 points minus twice the country's stability. It first
    // removes US influence, and what is left over is added for the USSR: in Iran 4 + 3 - 4 = 3
    // takes away 2 and adds 1.
    const Case cases[] = {
        { k_Iran, 2, 4, 1, 0, 4 }, // 4 + 3 - 4 = 3: 2 removed, 1 added; a battleground degrades DEFCON
        { k_Iran, 2, 1, 0, 2, 4 }, // margin 0 fails, DEFCON still degrades
        { k_Canada, 2, 6, 0, 1, 5 }, // 6 + 3 - 8 = 1, not a battleground
    };
    for (const Case& c : cases) {
        Engine engine = Round({ k_SocialistGovernments }, 5, { c.m_Die },
                              [&](GameState& state) { SetInfluence(state, c.m_Country, 0, c.m_US); });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_SocialistGovernments));
        // Exact equality shows that a country without US influence is not a target: the only one
        // offered is the one set up for the case.
        EXPECT_EQ(Ids(*engine.Pending(), SelectionHint::SELECT_COUP_COUNTRY), std::vector<int> { c.m_Country });
        Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, c.m_Country);
        const GameState& state = engine.State();
        EXPECT_EQ(state.Influence(c.m_Country, EPlayer::USSR), c.m_AfterUSSR);
        EXPECT_EQ(state.Influence(c.m_Country, EPlayer::US), c.m_AfterUS);
        // Credited by the card's points and not by the result, so the failed coup in the second
        // case earns 3 as well.
        EXPECT_EQ(state.m_MilOps[0], 3);
        EXPECT_EQ(state.m_Defcon, c.m_Defcon);
        EXPECT_EQ(state.m_LastCoup.m_Die, c.m_Die);
    }
}

TEST_F(OperationsTest, ChinaCardCoupInAsiaUsesFiveOperations)
{
    // With a die of 1 the coup fails whether the card counts as 4 points (1 + 4 - 8 = -3) or 5
    // (-2), so the military operations are what shows that the Asian bonus was applied.
    Engine engine
        = Round({ k_SocialistGovernments }, 5, { 1 }, [](GameState& state) { SetInfluence(state, k_Japan, 0, 1); });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_ChinaCard));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_ChinaCard));
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Japan);
    // 1 + 5 - 8 fails; 5 military operations are credited anyway.
    EXPECT_EQ(engine.State().m_MilOps[0], 5);
    EXPECT_EQ(engine.State().Influence(k_Japan, EPlayer::US), 1);
}

TEST_F(OperationsTest, CoupOfABattlegroundAtDefconTwoLosesTheGame)
{
    // Angola is a battleground in a region still open at DEFCON 2. The coup lowers the level to 1,
    // which ends the game against the side that made it, whatever the die says.
    Engine engine
        = Round({ k_SocialistGovernments }, 2, { 6 }, [](GameState& state) { SetInfluence(state, k_Angola, 0, 1); });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Angola);
    EXPECT_TRUE(engine.State().m_GameOver);
    EXPECT_EQ(engine.State().m_GameOverType, GameOverType::DEFCON);
    EXPECT_EQ(engine.State().m_Winner, EPlayer::US);
    EXPECT_EQ(engine.Pending(), nullptr);
}

TEST_F(OperationsTest, DefconClosesRegionsToCoupsAndRealignment)
{
    const int targets[] = { k_France, k_Japan, k_Thailand, k_Iran, k_Angola, k_Mexico, k_Brazil };
    // Rows run from DEFCON 5 down to 2, so the row for a level is 5 - defcon; level 4, for
    // example, reads row 1.
    const std::vector<std::vector<int>> open {
        { k_France, k_Japan, k_Thailand, k_Iran, k_Angola, k_Mexico, k_Brazil }, // 5
        { k_Japan, k_Thailand, k_Iran, k_Angola, k_Mexico, k_Brazil }, // 4: Europe closed
        { k_Iran, k_Angola, k_Mexico, k_Brazil }, // 3: Asia too
        { k_Angola, k_Mexico, k_Brazil }, // 2: the Middle East too
    };
    for (int defcon = 5; defcon >= 2; --defcon) {
        // No dice are scripted, because the test stops at the list of targets and rolls nothing.
        Engine engine = Round({ k_SocialistGovernments }, defcon, {}, [&](GameState& state) {
            for (int country : targets)
                SetInfluence(state, country, 0, 1);
        });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_SocialistGovernments));
        std::vector<int> expected = open[5 - defcon];
        // Targets are offered in ascending id order, while the rows above are grouped by region.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Ids(*engine.Pending(), SelectionHint::SELECT_COUP_COUNTRY), expected) << "DEFCON " << defcon;
        EXPECT_EQ(engine.Queries().DefconClosesRegion(ERegion::Europe), defcon <= 4);
        EXPECT_EQ(engine.Queries().DefconClosesRegion(ERegion::Africa), false);

        // Realignment needs an engine of its own, since the first has already committed its card
        // to a coup. Both lists must match the same expected row.
        Engine realign = Round({ k_SocialistGovernments }, defcon, {}, [&](GameState& state) {
            for (int country : targets)
                SetInfluence(state, country, 0, 1);
        });
        Choose(realign, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
        Choose(realign, SelectionHint::SELECT_OPERATIONS_REALIGNMENT, InstanceId(k_SocialistGovernments));
        EXPECT_EQ(Ids(*realign.Pending(), SelectionHint::SELECT_REALIGNMENT_COUNTRY), expected) << "DEFCON " << defcon;
    }
}

TEST_F(OperationsTest, NoTargetNoCoupOrRealignmentOption)
{
    // The US does have influence here, but only in Europe, which is closed at DEFCON 2. The coup
    // and realignment options must therefore disappear when no legal target is left, while placing
    // influence stays possible.
    Engine engine
        = Round({ k_SocialistGovernments }, 2, {}, [](GameState& state) { SetInfluence(state, k_France, 0, 3); });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_SocialistGovernments)));
    EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_OPERATIONS_REALIGNMENT, InstanceId(k_SocialistGovernments)));
    EXPECT_TRUE(Offers(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_SocialistGovernments)));
}

TEST_F(OperationsTest, SpaceRaceWithFixedDice)
{
    struct Case
    {
        int8_t m_Die;
        int m_OpponentBox;
        int m_Box;
        int m_VP;
    };
    // Points run negative for the USSR, so -2 is a gain of 2. With the US on box 1 already, the
    // same step is worth only 1.
    const Case cases[] = {
        { 3, 0, 1, -2 }, // success, first on box 1: 2 VP for the USSR
        { 4, 0, 0, 0 }, // roll above 3 fails
        { 1, 1, 1, -1 }, // the US is there already: second-side VP
    };
    for (const Case& c : cases) {
        Engine engine = Round({ k_SocialistGovernments, k_Blockade }, 5, { c.m_Die }, [&](GameState& state) {
            state.m_Space[1] = c.m_OpponentBox;
            state.m_VP = 0;
        });
        EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_SPACE_RACE, InstanceId(k_Blockade)));
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
        Choose(engine, SelectionHint::SELECT_SPACE_RACE, InstanceId(k_SocialistGovernments));
        const GameState& state = engine.State();
        EXPECT_EQ(state.m_Space[0], c.m_Box);
        EXPECT_EQ(state.m_VP, c.m_VP);
        // The attempt is counted on a failed roll too, and the card goes to the discard pile
        // either way.
        EXPECT_EQ(state.m_Spaced[0], 1);
        EXPECT_EQ(state.m_Discard.back(), k_SocialistGovernments);
    }
}

TEST_F(OperationsTest, OneSpaceRaceAttemptPerTurn)
{
    // The 6 makes the attempt fail, which shows that a failed try uses up the turn's allowance as
    // well. The two extra cards leave the USSR something to play in its next round.
    Engine engine = Round({ k_SocialistGovernments, 4, 5 }, 5, { 6 });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_SPACE_RACE, InstanceId(k_SocialistGovernments));
    // Through the US round to the USSR's next one.
    AnswerFirstUntil(engine, [](const Engine& e) {
        // Checking the side alone is not enough: the USSR could be asked for some other decision
        // before its next card play.
        return e.DecidingSide() == EPlayer::USSR && e.Pending()->m_Prompt == EPrompt::PlayCard;
    });
    ASSERT_FALSE(engine.State().m_GameOver);
    // Whichever card is left is used, since the answers given on the way may have changed the
    // hand.
    const int card = engine.State().m_Hand[0].front();
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(card));
    EXPECT_FALSE(Offers(engine, SelectionHint::SELECT_SPACE_RACE, InstanceId(card)));
}

// Through the game, the operation's countries are those the map gives, for both sides.
TEST_F(OperationsTest, InfluenceCountriesFollowTheMap)
{
    const std::vector<GameState> states = SampledStates(Db());
    // Guards against an empty or tiny sample, with which the loop below would pass without testing
    // much.
    ASSERT_GT(states.size(), 50u);
    for (std::size_t i = 0; i < states.size(); ++i)
        for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
            // Each position is examined for both sides, regardless of whose decision was pending
            // when it was sampled.
            const GameContext ctx = GameContext::ForQueries(Db(), states[i]);
            const Task task = Operations::MakeInfluence(ctx, 0, side, 4, 0);
            std::set<int> listed;
            // Covers the same id range as PlaceableByDefinition, so a difference between the sets
            // comes from the rule and not from the range.
            for (int country = kelvorlib::data::k_FirstMapCountry; country <= kelvorlib::data::k_LastMapCountry;
                 ++country)
                if (task.m_Countries.Has(country))
                    listed.insert(country);
            EXPECT_EQ(listed, PlaceableByDefinition(ctx, side)) << "position " << i << ", side " << Index(side);
        }
}

// At every level, a country is open to coups and realignment rolls exactly when none of the
// regions the level closes holds it.
TEST_F(OperationsTest, DefconOpensEachCountryByItsRegions)
{
    // The state is copied out because the temporary engine is destroyed at the end of this
    // statement. Only its DEFCON level changes from here on.
    GameState state = AtFirstRound().State();
    for (const kelvorlib::data::DefconRule& rule : Db().DefconRules) {
        state.m_Defcon = rule.Defcon;
        const GameContext ctx = GameContext::ForQueries(Db(), state);
        for (const kelvorlib::data::CountryData& country : Db().Countries) {
            // A country can belong to more than one region, and one closed region among them is
            // enough to close it.
            const bool closed = std::any_of(rule.ClosedRegions.begin(), rule.ClosedRegions.end(),
                                            [&](ERegion region) { return country.InRegion(region); });
            EXPECT_EQ(ctx.DefconAllows(country.Id), !closed) << "DEFCON " << rule.Defcon << ", country " << country.Id;
        }
        // Asks about each region directly as well, so that the region query and the country query
        // are both held to the same table row.
        for (int region = 1; region <= 7; ++region)
            EXPECT_EQ(ctx.DefconClosesRegion(static_cast<ERegion>(region)),
                      std::count(rule.ClosedRegions.begin(), rule.ClosedRegions.end(), static_cast<ERegion>(region))
                          > 0)
                << "DEFCON " << rule.Defcon << ", region " << region;
    }
}

}
