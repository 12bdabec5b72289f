/*
 * Checks the alternate space race track, which a card flag switches on: the requirements and
 * rewards of its eight boxes, and two of its abilities, the cheaper influence point and the coup
 * reroll. The first test queries bare states without an engine. The others start an engine in the
 * USSR's round 1, play Socialist Governments for operations and inspect the pending decision and
 * the state. An ability belongs to a side that has reached its box while the opponent has not, and
 * each of the two tested in play works once a turn. In the per-side arrays, index 0 is the USSR
 * and 1 the US.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/SpaceRace.h"

#include "engine/records/EAdditionalCardFlags.h"

namespace kelvorlib::rules::test {

namespace {

using kelvorlib::data::ESpaceRaceAbility;

// Cast to a plain integer because the state keeps its card flags as a uint32_t.
constexpr uint32_t k_Alternate
    = static_cast<uint32_t>(engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE);

}

// The USSR's round 1 on a cleared map holding Socialist Governments, with the space race
// positions, the track and the dice chosen.
class AlternateSpaceRaceTest : public RulesFixture
{
protected:
    // `space` holds the USSR's box, then the US's. `dice` are the rolls to come, in order.
    Engine Round(uint32_t flags, std::array<int32_t, 2> space, std::vector<int8_t> dice,
                 const std::function<void(GameState&)>& position)
    {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            ClearPosition(state);
            Hand(state, EPlayer::USSR, { k_SocialistGovernments });
            state.m_CardFlags = flags;
            state.m_Space = space;
            // Starting from zero means that a later count of 3 comes from the tested coup alone.
            state.m_MilOps = {};
            Dice(state, std::move(dice));
            // Runs last, so a test can add to or override what was set above, such as the marks
            // for abilities already used.
            position(state);
        });
        return engine;
    }
    // Playing takes two decisions, first the card and then its use, and the engine must be at the
    // USSR's card choice. The card brings 3 operations points, the figure behind the sums in the
    // tests below.
    static void PlayFor(Engine& engine, SelectionHint use)
    {
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
        Choose(engine, use, InstanceId(k_SocialistGovernments));
    }
};

TEST_F(AlternateSpaceRaceTest, LevelsAndAbilitiesOfTheTrack)
{
    struct Box
    {
        int m_Ops, m_Roll, m_FirstVP, m_SecondVP, m_GainBonus;
    };
    // Operations, success roll, VP first and second, the ability gained (by box number).
    const Box boxes[] = { { 2, 3, 2, 1, 0 }, { 2, 4, 0, 0, 2 }, { 2, 3, 2, 0, 0 }, { 2, 4, 0, 0, 4 },
                          { 3, 3, 3, 1, 0 }, { 3, 4, 0, 0, 6 }, { 3, 3, 4, 2, 0 }, { 4, 2, 2, 0, 8 } };
    for (int box = 1; box <= 8; ++box) {
        const Box& expected = boxes[box - 1];
        // An opponent on 0 makes the USSR the first to reach the box, and one on 8 has already
        // passed or reached them all. Box 3 therefore gives 2 VP in the first pass and 0 in the
        // second.
        for (const int opponent : { 0, 8 }) {
            GameState state;
            state.m_CardFlags = k_Alternate;
            state.m_Space = { box - 1, opponent };
            const SpaceRaceRecord record = SpaceRace::Standing(GameContext::ForQueries(Db(), state), EPlayer::USSR);
            EXPECT_EQ(record.m_NextBox, box);
            EXPECT_EQ(record.m_RequiredOps, expected.m_Ops) << box;
            EXPECT_EQ(record.m_RequiredRoll, expected.m_Roll) << box;
            EXPECT_EQ(record.m_VictoryPoints, opponent == 0 ? expected.m_FirstVP : expected.m_SecondVP) << box;
            // The first side to arrive gains the ability, and the second takes it away from the
            // other instead. For box 2 the record shows gain 2 and remove 0 against an opponent on
            // 0, then gain 0 and remove 2 against one on 8.
            EXPECT_EQ(record.m_GainBonus, opponent == 0 ? expected.m_GainBonus : 0) << box;
            EXPECT_EQ(record.m_RemoveBonus, opponent == 0 ? 0 : expected.m_GainBonus) << box;
            EXPECT_EQ(record.m_AttemptsLeft, 1) << box;
        }
    }
    // The standard boxes 2 and 4 give nothing here: one attempt, and nobody headlines first.
    GameState state;
    state.m_CardFlags = k_Alternate;
    state.m_Space = { 4, 0 };
    const GameContext ctx = GameContext::ForQueries(Db(), state);
    EXPECT_EQ(SpaceRace::AttemptLimit(ctx, EPlayer::USSR), 1);
    EXPECT_FALSE(SpaceRace::HoldsAbility(ctx, EPlayer::USSR, ESpaceRaceAbility::OpponentHeadlinesFirst));
    EXPECT_TRUE(SpaceRace::HoldsAbility(ctx, EPlayer::USSR, ESpaceRaceAbility::InfluenceReduction));
    EXPECT_TRUE(SpaceRace::HoldsAbility(ctx, EPlayer::USSR, ESpaceRaceAbility::CoupReroll));
    // Catching up ends the ability for both.
    state.m_Space = { 4, 2 };
    // The context was built before the positions changed, so these checks rely on it reading the
    // live state. With the US on box 2 that ability is gone, though the USSR is still alone on box
    // 4.
    EXPECT_FALSE(SpaceRace::HoldsAbility(ctx, EPlayer::USSR, ESpaceRaceAbility::InfluenceReduction));
    EXPECT_FALSE(SpaceRace::HoldsAbility(ctx, EPlayer::US, ESpaceRaceAbility::InfluenceReduction));
}

// A point in a country the opponent controls normally costs 2. Of 3 operations points the holder
// keeps 3 - 1 = 2 after the first one, and anybody else 3 - 2 = 1.
TEST_F(AlternateSpaceRaceTest, InfluenceReductionMakesTheFirstControlledPointCheap)
{
    struct Case
    {
        uint32_t m_Flags;
        std::array<int32_t, 2> m_Space;
        int m_LeftAfterFirst; // 3 operations points; Poland is US-controlled
    };
    const Case cases[] = {
        { k_Alternate, { 2, 0 }, 2 }, // the holder pays 1
        { k_Alternate, { 2, 2 }, 1 }, // nobody holds box 2
        { 0, { 2, 0 }, 1 }, // the standard track has no reduction
    };
    for (const Case& c : cases) {
        Engine engine = Round(c.m_Flags, c.m_Space, {}, [](GameState& state) { SetInfluence(state, k_Poland, 1, 4); });
        PlayFor(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE);
        Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Poland);
        ASSERT_NE(engine.Pending(), nullptr);
        EXPECT_EQ(engine.Pending()->m_Value, c.m_LeftAfterFirst) << c.m_Flags << " " << c.m_Space[1];
        // The use is recorded just when the discount was applied, which is the case that leaves 2
        // points.
        EXPECT_EQ(engine.State().m_UsedInfluenceReduction[0], c.m_LeftAfterFirst == 2);
    }
    // Once used, the next controlled point of the turn costs 2 again.
    Engine engine = Round(k_Alternate, { 2, 0 }, {}, [](GameState& state) {
        SetInfluence(state, k_Poland, 1, 4);
        // Marks the reduction as spent this turn, though the USSR still holds box 2.
        state.m_UsedInfluenceReduction[0] = true;
    });
    PlayFor(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE);
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_Poland);
    EXPECT_EQ(engine.Pending()->m_Value, 1);
}

TEST_F(AlternateSpaceRaceTest, CoupRerollOnceATurnForTheHolder)
{
    // Iran (stability 2) with 2 US: 3 ops + die - 4.
    Engine engine = Round(k_Alternate, { 4, 2 }, { 1, 5 }, [](GameState& state) { SetInfluence(state, k_Iran, 0, 2); });
    PlayFor(engine, SelectionHint::SELECT_OPERATIONS_COUP);
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Iran);
    ASSERT_NE(engine.Pending(), nullptr);
    // The whole list is compared, so the reroll and the acceptance must be the two choices, in
    // this order.
    EXPECT_EQ(OptionHints(engine),
              (std::vector<SelectionHint> { SelectionHint::SELECT_COUP_REROLL, SelectionHint::SELECT_COUP_ACCEPT }));
    // Nothing applies before the final die.
    EXPECT_EQ(engine.State().m_LastCoup.m_Die, 1);
    EXPECT_EQ(engine.State().Influence(k_Iran, EPlayer::US), 2);
    EXPECT_EQ(engine.State().m_MilOps[0], 0);
    EXPECT_EQ(engine.State().m_Defcon, 5);
    Choose(engine, SelectionHint::SELECT_COUP_REROLL);
    const GameState& state = engine.State();
    EXPECT_EQ(state.m_LastCoup.m_Reroll, 1);
    EXPECT_EQ(state.m_LastCoup.m_Die, 5);
    // 5 + 3 - 4 = 4: both US points removed, 2 USSR added; once.
    EXPECT_EQ(state.m_Influence[k_Iran], (std::array<int16_t, 2> { 2, 0 }));
    EXPECT_EQ(state.m_MilOps[0], 3);
    // Iran is a battleground, so the coup lowers DEFCON from 5 to 4, one step for the two dice
    // together.
    EXPECT_EQ(state.m_Defcon, 4);
    EXPECT_TRUE(state.m_UsedCoupReroll[0]);
    // Both dice are logged, the second marked as the reroll.
    EXPECT_EQ(LogCount(state, [](const TurnLogEntry& entry) { return entry.m_Type == ELogType::CoupResult; }), 2);
    EXPECT_EQ(LogCount(state,
                       [](const TurnLogEntry& entry) {
                           // The top bit of the entry's data marks a reroll; the first die's entry
                           // has it clear.
                           return entry.m_Type == ELogType::CoupResult && (entry.m_Data >> 31) != 0;
                       }),
              1);
}

TEST_F(AlternateSpaceRaceTest, CoupRerollOnlyWhileHeldAndUnused)
{
    struct Case
    {
        uint32_t m_Flags;
        std::array<int32_t, 2> m_Space;
        bool m_Used;
        bool m_Offered;
    };
    const Case cases[] = {
        { k_Alternate, { 4, 2 }, false, true },
        { k_Alternate, { 4, 2 }, true, false }, // used this turn
        { k_Alternate, { 4, 4 }, false, false }, // the US caught up
        { 0, { 4, 2 }, false, false }, // the standard box 4 is another ability
    };
    for (const Case& c : cases) {
        // One die is enough, because no case here takes the reroll.
        Engine engine = Round(c.m_Flags, c.m_Space, { 2 }, [&](GameState& state) {
            SetInfluence(state, k_Canada, 0, 1);
            state.m_UsedCoupReroll[0] = c.m_Used;
        });
        PlayFor(engine, SelectionHint::SELECT_OPERATIONS_COUP);
        Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, k_Canada);
        ASSERT_NE(engine.Pending(), nullptr);
        // Without the offer the coup resolves at once, and the pending decision is already a later
        // one.
        EXPECT_EQ(Offers(engine, SelectionHint::SELECT_COUP_REROLL, 0), c.m_Offered) << c.m_Space[1] << c.m_Used;
        if (c.m_Offered) {
            // Keeping the first die: 2 + 3 - 8 fails, and the reroll stays unused.
            Choose(engine, SelectionHint::SELECT_COUP_ACCEPT);
            EXPECT_EQ(engine.State().m_LastCoup.m_Reroll, 0);
            EXPECT_FALSE(engine.State().m_UsedCoupReroll[0]);
        }
        // Both paths end in the same failed coup: the US point stays, and the 3 military
        // operations count all the same.
        EXPECT_EQ(engine.State().Influence(k_Canada, EPlayer::US), 1);
        EXPECT_EQ(engine.State().m_MilOps[0], 3);
    }
}

}
