/*
 * Plays the OSTREL crisis phase through engine decisions and compares state and events with
 * results worked out by hand. Ostrel starts a game with scripted crises and dice, and Bid answers
 * the two statecraft choices; the second answer resolves the crisis, so a test can read the
 * outcome straight after it. Other tests rearrange a running game to reach the China Card, scoring
 * and event rules that follow from the phase. StateValidator is tried from both sides: it must
 * accept the states of real play and refuse states broken on purpose.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scoring.h"
#include "kelvorlib/rules/StateValidator.h"

#include <algorithm>

namespace kelvorlib::rules::test {

using kelvorlib::data::EChinaCardStart;
using kelvorlib::data::ENationalistChina;
using kelvorlib::data::EScenario;

namespace {

// The dummies are the last of each side's five statecraft cards, 129 to 133 for the USSR and 134
// to 138 for the US. As they bid 0, a scripted die passes through unchanged as the final result.
constexpr int k_UssrDummy = 133;
constexpr int k_UsDummy = 138;

bool IsStatecraftList(const Decision& decision)
{
    return decision.m_Prompt == EPrompt::ChooseStatecraft;
}

}

// OSTREL games: the crisis order and the dice come from the chance script, the bids from the test.
class CrisisPhaseTest : public RulesFixture
{
protected:
    // Returns the game with the first crisis open and the USSR asked to bid. The order may name
    // fewer than six crises: the engine draws the rest, so a test scripts just the ones it plays.
    static Engine Ostrel(std::vector<int16_t> crisisOrder, std::vector<int8_t> dice)
    {
        Engine engine(Db());
        GameSetup setup;
        setup.m_Scenario = engine::records::EScenario::OSTREL;
        // The script has to be in the set-up before Start, because Start already lays out the
        // crisis order and opens the first crisis.
        setup.m_Script.m_DrawOrder = std::move(crisisOrder);
        setup.m_Script.m_Dice = std::move(dice);
        engine.Start(setup);
        return engine;
    }
    // Both sides bid on the crisis under way: the USSR first, then the US.
    static void Bid(Engine& engine, int ussrCard, int usCard)
    {
        // A failed ASSERT leaves Bid but not the test that called it. The null check comes first
        // because the next line dereferences the pending decision.
        ASSERT_NE(engine.Pending(), nullptr);
        ASSERT_TRUE(IsStatecraftList(*engine.Pending()));
        ASSERT_EQ(engine.DecidingSide(), EPlayer::USSR);
        // Options carry instance ids, which are the card id plus 100: card 129 is chosen as 229.
        Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, InstanceId(ussrCard));
        ASSERT_EQ(engine.DecidingSide(), EPlayer::US);
        // This bid completes the pair, so the die is rolled and the result applied inside the
        // call. On return the next crisis, or the standard set-up after the last one, is waiting.
        Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, InstanceId(usCard));
    }
    // Works on a list already taken from the engine and keeps its order, so a test can take the
    // events once and filter them for several types.
    static std::vector<GameEvent> EventsOf(const std::vector<GameEvent>& events, EGameEvent type)
    {
        std::vector<GameEvent> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [type](const GameEvent& e) { return e.m_Type == type; });
        return found;
    }
};

// Each statecraft card bids 2 on its two named crises, 1 on the others; the dummies bid 0.
TEST_F(CrisisPhaseTest, StatecraftModifiers)
{
    // m_Sign is -1 for the USSR's cards and +1 for the US's, because low results help the USSR and
    // high ones the US.
    struct Row
    {
        int m_Card;
        std::vector<int> m_Bonus;
        int m_Sign;
    };
    // Card 129, for example, gives -2 on 143 and 144 and -1 on the other four crises; card 137
    // gives +2 on 144 and 145 and +1 elsewhere. The dummies 133 and 138 have no row because they
    // have no sign; the second loop checks them.
    const Row rows[] = { { 129, { 143, 144 }, -1 }, { 130, { 141, 146 }, -1 }, { 131, { 142, 145 }, -1 },
                         { 132, { 142, 143 }, -1 }, { 134, { 142, 145 }, +1 }, { 135, { 143, 146 }, +1 },
                         { 136, { 141, 146 }, +1 }, { 137, { 144, 145 }, +1 } };
    // The context is built over an empty GameState, so the modifier has to come from the card and
    // the crisis alone, not from hands or the crisis in progress.
    const GameContext ctx = GameContext::ForQueries(Db(), GameState {});
    for (const Row& row : rows)
        for (int crisis = 141; crisis <= 146; ++crisis) {
            const bool bonus = std::find(row.m_Bonus.begin(), row.m_Bonus.end(), crisis) != row.m_Bonus.end();
            EXPECT_EQ(CrisisPhase::Modifier(ctx, row.m_Card, crisis), row.m_Sign * (bonus ? 2 : 1))
                << row.m_Card << " on " << crisis;
        }
    for (int crisis = 141; crisis <= 146; ++crisis) {
        EXPECT_EQ(CrisisPhase::Modifier(ctx, k_UssrDummy, crisis), 0);
        EXPECT_EQ(CrisisPhase::Modifier(ctx, k_UsDummy, crisis), 0);
    }
}

// Crisis 144 alone is scripted, so the other five must be drawn by the engine without a gap or a
// repeat. No die is scripted because the test stops before the US bid, which is what rolls it.
TEST_F(CrisisPhaseTest, PhaseOpensWithStatecraftHandsAndTheFirstCrisis)
{
    Engine engine = Ostrel({ 144 }, {});
    const GameState& state = engine.State();
    EXPECT_EQ(state.m_Hand[0], (std::vector<int16_t> { 129, 130, 131, 132, 133 }));
    EXPECT_EQ(state.m_Hand[1], (std::vector<int16_t> { 134, 135, 136, 137, 138 }));
    // The hands above hold statecraft cards and nothing else: the deck is not built yet, and the
    // ordinary deal follows the phase.
    EXPECT_TRUE(state.m_Deck.empty());
    EXPECT_EQ(state.m_Crisis.m_Card, 144);
    // The index counts from one: it is already 1 while the first crisis is open.
    EXPECT_EQ(state.m_Crisis.m_Index, 1);
    // The fixed starting influence is down before the crisis phase; the free placements come after.
    EXPECT_EQ(state.Influence(k_EastGermany, EPlayer::USSR), 3);
    EXPECT_EQ(state.Influence(k_UK, EPlayer::US), 5);
    // Sorts a copy, since the engine's state is const here and the test fixes which six cards are
    // in the order, not their places after the first.
    std::vector<int16_t> order(state.m_Crisis.m_Order.begin(), state.m_Crisis.m_Order.end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int16_t> { 141, 142, 143, 144, 145, 146 }));

    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 229, 230, 231, 232, 233 }));
    // No option may carry another hint, so a bid can be neither passed nor cancelled from this
    // list.
    for (SelectionHint hint : OptionHints(engine))
        EXPECT_EQ(hint, SelectionHint::SELECT_STATECRAFT_CARD);
    Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, 229);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 234, 235, 236, 237, 238 }));
    // The state stores the card id 129, not the option's instance id 229. The bid is held
    // unrevealed while the US chooses.
    EXPECT_EQ(engine.State().m_Crisis.m_Committed[0], 129);
    EXPECT_FALSE(engine.State().m_Crisis.m_Revealed);
    // Validate returns the problem it finds, so nullopt means accepted. A state with one bid made
    // and the other open must pass, as a game may rest there.
    EXPECT_EQ(StateValidator::Validate(engine.State(), Db()), std::nullopt);
}

// The row of the final result changes the set-up: influence, VP, the Europe scoring card and
// The China Card. Dummies bid 0, so the die is the result.
TEST_F(CrisisPhaseTest, ResultRowsChangeTheSetUp)
{
    // A change is a difference from the board before the bids, so the fixed starting influence
    // does not appear in the rows.
    struct Change
    {
        int m_Country;
        EPlayer m_Side;
        int m_Delta;
    };
    struct Row
    {
        int m_Crisis;
        int m_Result;
        std::vector<Change> m_Changes;
        int m_VP;
    };
    // Crisis 143 with die 1 shows how a row reads: 1 + 0 + 0 = 1, so US influence in the UK falls
    // from 5 to 3 and the USSR gets 1 in Greece, with no VP. An empty list, as for 145 with result
    // 4, means the board must stay as it was.
    const Row rows[] = {
        { 141, 1, { { k_EastGermany, EPlayer::USSR, 2 }, { k_Austria, EPlayer::USSR, 1 } }, 0 },
        { 141, 6, { { k_WestGermany, EPlayer::US, 1 }, { k_Austria, EPlayer::US, 1 } }, 0 },
        { 142, 2, { { k_Poland, EPlayer::USSR, 1 }, { 12, EPlayer::US, 1 } }, 0 },
        { 142, 6, { { k_EastGermany, EPlayer::US, 1 }, { k_Poland, EPlayer::US, 1 } }, 0 },
        { 143, 1, { { k_UK, EPlayer::US, -2 }, { k_Greece, EPlayer::USSR, 1 } }, 0 },
        { 143, 6, { { k_Greece, EPlayer::US, 1 }, { k_Turkey, EPlayer::US, 1 } }, 1 },
        { 144, 1, { { k_Israel, EPlayer::USSR, 1 }, { k_Egypt, EPlayer::USSR, 1 } }, 0 },
        { 144, 5, { { 28, EPlayer::USSR, 1 }, { k_Israel, EPlayer::US, 1 } }, 0 },
        { 145, 6, { { k_Japan, EPlayer::US, 1 }, { k_SouthKorea, EPlayer::US, 1 } }, 0 },
        { 145, 4, {}, 0 },
        { 146, 1, { { k_NorthKorea, EPlayer::USSR, 1 } }, 0 },
        { 146, 6, { { k_Taiwan, EPlayer::US, 1 } }, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "crisis " << row.m_Crisis << " result " << row.m_Result);
        // The casts are required: braces refuse to narrow an int variable to int16_t or int8_t.
        Engine engine = Ostrel({ static_cast<int16_t>(row.m_Crisis) }, { static_cast<int8_t>(row.m_Result) });
        // This has to be a copy. A reference to the engine's state would show the board after the
        // bids and turn every difference into 0.
        const GameState before = engine.State();
        Bid(engine, k_UssrDummy, k_UsDummy);
        const GameState& after = engine.State();
        // The loop covers the whole range of countries, not just those in the row, so influence
        // placed in a wrong country fails as well.
        for (int country = 3; country <= 86; ++country)
            for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
                int delta = 0;
                // The conditional applies to both comparisons together: a change counts when
                // country and side match, and a country the row does not name expects 0.
                for (const Change& change : row.m_Changes)
                    delta += change.m_Country == country && change.m_Side == side ? change.m_Delta : 0;
                EXPECT_EQ(after.Influence(country, side) - before.Influence(country, side), delta) << country;
            }
        EXPECT_EQ(after.m_VP, row.m_VP);
        EXPECT_EQ(after.m_Crisis.m_ResolvedCount, 1);
        EXPECT_EQ(after.m_Crisis.m_ResolvedResults[0], row.m_Result);
        // The crisis card leaves the game once resolved, whichever result it had.
        EXPECT_TRUE(Contains(after.m_Removed, row.m_Crisis));
    }
}

// The dice 3 and 4 lie on either side of the limit: at 3 the cards stay as they are, at 4 Allied
// Berlin comes in.
TEST_F(CrisisPhaseTest, YaltaAndPotsdamFourToSixBringsAlliedBerlin)
{
    for (int8_t result : { 3, 4 }) {
        Engine engine = Ostrel({ 142 }, { result });
        Bid(engine, k_UssrDummy, k_UsDummy);
        const bool berlin = result >= 4;
        EXPECT_EQ(engine.State().m_Crisis.m_AlliedBerlin, berlin);
        // The flag and the removal must go together: Allied Berlin replaces Europe Scoring, so one
        // without the other would leave two Europe scoring cards or none.
        EXPECT_EQ(Contains(engine.State().m_Removed, CrisisPhase::k_EuropeScoring), berlin);
        EXPECT_EQ(StateValidator::Validate(engine.State(), Db()), std::nullopt);
    }
}

TEST_F(CrisisPhaseTest, ChineseCivilWarDecidesTheChinaCard)
{
    // Each field is one consequence of the same die: who holds The China Card, which way it faces,
    // and where Nationalist China goes.
    struct Row
    {
        int8_t m_Result;
        EPlayer m_Holder;
        bool m_FaceUp;
        ENationalistChina m_Nationalist;
    };
    // With 2 the USSR gets the card face up, with 3 face down. From 4 on nobody holds it, and the
    // face-up flag stays true. Results 5 and 6 also bring in Nationalist China, first through the
    // Early War cards, then straight into the US hand.
    const Row rows[] = { { 2, EPlayer::USSR, true, ENationalistChina::None },
                         { 3, EPlayer::USSR, false, ENationalistChina::None },
                         { 4, EPlayer::NONE, true, ENationalistChina::None },
                         { 5, EPlayer::NONE, true, ENationalistChina::EarlyWarSet },
                         { 6, EPlayer::NONE, true, ENationalistChina::USHand } };
    for (const Row& row : rows) {
        // An int8_t would be streamed as a character, so it is widened to print as a number.
        SCOPED_TRACE(testing::Message() << "result " << static_cast<int>(row.m_Result));
        Engine engine = Ostrel({ 146 }, { row.m_Result });
        Bid(engine, k_UssrDummy, k_UsDummy);
        EXPECT_EQ(engine.State().m_ChinaHolder, row.m_Holder);
        EXPECT_EQ(engine.State().m_ChinaFaceUp, row.m_FaceUp);
        EXPECT_EQ(engine.State().m_Crisis.m_NationalistChina, row.m_Nationalist);
    }
}

// Final result = die + both modifiers, held within 1 to 6; the roll event carries every part.
TEST_F(CrisisPhaseTest, RollAddsBothModifiersWithinOneToSix)
{
    // The rows in order: 3 - 2 + 2 = 3, where the modifiers cancel; 3 - 1 + 0 = 2; 1 - 2 + 1 = 0,
    // held at 1; 6 + 0 + 2 = 8, held at 6; and 4 + 0 + 1 = 5. The third and fourth are the ones
    // that reach the limits.
    struct Row
    {
        int m_Ussr;
        int m_Us;
        int8_t m_Die;
        int m_Result;
    };
    // On Yalta and Potsdam (142): Molotov and Beria -2, Andropov -1; Kennan +2, Acheson +1.
    const Row rows[] = { { 131, 134, 3, 3 },
                         { 129, 138, 3, 2 },
                         { 132, 135, 1, 1 },
                         { k_UssrDummy, 134, 6, 6 },
                         { k_UssrDummy, 135, 4, 5 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_Ussr << " " << row.m_Us << " die " << static_cast<int>(row.m_Die));
        Engine engine = Ostrel({ 142 }, { row.m_Die });
        // Drops the events of the start, so what is counted below comes from this pair of bids.
        engine.TakeEvents();
        Bid(engine, row.m_Ussr, row.m_Us);
        const std::vector<GameEvent> rolls = EventsOf(engine.TakeEvents(), EGameEvent::CrisisCardRoll);
        ASSERT_EQ(rolls.size(), 1u);
        const GameContext ctx = engine.Queries();
        // The expected modifiers come from the code under test, which StatecraftModifiers holds to
        // fixed numbers. Here the point is that the event reports the same values in the right
        // places.
        const int ussr = CrisisPhase::Modifier(ctx, row.m_Ussr, 142);
        const int us = CrisisPhase::Modifier(ctx, row.m_Us, 142);
        // Only the first m_FieldCount entries belong to the event, so the comparison must not run
        // over the rest of the array.
        const std::vector<int32_t> fields(rolls[0].m_Fields.begin(), rolls[0].m_Fields.begin() + rolls[0].m_FieldCount);
        // After the leading 1 come the crisis as instance id, the bare die, the USSR's modifier,
        // the US's modifier and the limited result. The third row gives 1, 242, 1, -2, 1, 1.
        EXPECT_EQ(fields, (std::vector<int32_t> { 1, 242, row.m_Die, ussr, us, row.m_Result }));
        EXPECT_EQ(engine.State().m_Crisis.m_ResolvedResults[0], row.m_Result);
    }
}

// A used statecraft card leaves the game; a dummy comes back for the next crisis.
TEST_F(CrisisPhaseTest, UsedCardsLeaveAndDummiesReturn)
{
    // The second die is not reached: the test stops after the USSR's bid on crisis 142.
    Engine engine = Ostrel({ 141, 142 }, { 4, 4 });
    Bid(engine, 130, k_UsDummy);
    const GameState& state = engine.State();
    EXPECT_TRUE(Contains(state.m_Removed, 130));
    EXPECT_FALSE(Contains(state.m_Removed, k_UsDummy));
    EXPECT_EQ(state.m_Crisis.m_Card, 142);
    // Both slots go back to 0, which stands for no bid, before the next crisis asks for one.
    EXPECT_EQ(state.m_Crisis.m_Committed, (std::array<int16_t, 2> {}));
    // Option 230 is missing because card 130 was spent on the first crisis.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 229, 231, 232, 233 }));
    // The USSR has to bid again before the US list comes up, the one in which the dummy 238 must
    // be back.
    Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, 233);
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { 234, 235, 236, 237, 238 }));
}

// The whole phase with fixed bids and dice, then the standard set-up on the board it left.
TEST_F(CrisisPhaseTest, WholePhaseGivesTheExpectedSetUp)
{
    // Crisis order 141 to 146 with dice 4, 2, 3, 4, 4, 5.
    Engine engine = Ostrel({ 141, 142, 143, 144, 145, 146 }, { 4, 2, 3, 4, 4, 5 });
    // Events of the start must not enter the counts below, which expect exactly one Ostrel event
    // and six rolls.
    engine.TakeEvents();
    Bid(engine, k_UssrDummy, 136); // VE Day: 4 + Marshall 2 = 6
    Bid(engine, k_UssrDummy, 134); // Yalta and Potsdam: 2 + Kennan 2 = 4
    Bid(engine, 129, k_UsDummy); // UK Election: 3 - Andropov 2 = 1
    Bid(engine, k_UssrDummy, k_UsDummy); // Israel: 4
    Bid(engine, 131, 137); // VJ Day: 4 - Molotov 2 + Dulles 2 = 4
    Bid(engine, k_UssrDummy, 135); // Chinese Civil War: 5 + Acheson 2, held at 6
    const GameState& state = engine.State();
    // Stops the test if a crisis is still open, because everything below describes the board after
    // the phase.
    ASSERT_EQ(state.m_Crisis.m_Phase, ECrisisPhase::Over);
    // Results are kept in the order of play and after the limit is applied: the last entry is 6
    // although die and modifier add up to 7.
    const std::vector<int8_t> results(state.m_Crisis.m_ResolvedResults.begin(), state.m_Crisis.m_ResolvedResults.end());
    EXPECT_EQ(results, (std::vector<int8_t> { 6, 4, 1, 4, 4, 6 }));

    const std::vector<GameEvent> events = engine.TakeEvents();
    const std::vector<GameEvent> phase = EventsOf(events, EGameEvent::Ostrel);
    ASSERT_EQ(phase.size(), 1u);
    EXPECT_EQ(phase[0].m_Fields[0], 0);
    EXPECT_EQ(EventsOf(events, EGameEvent::CrisisCardRoll).size(), 6u);

    // Every statecraft and crisis card is out; Allied Berlin and Nationalist China are in.
    for (int card = 129; card <= 146; ++card)
        EXPECT_EQ(Contains(state.m_Removed, card),
                  card != CrisisPhase::k_AlliedBerlin && card != CrisisPhase::k_NationalistChina)
            << card;
    EXPECT_TRUE(Contains(state.m_Removed, CrisisPhase::k_EuropeScoring));
    // Allied Berlin is shuffled in with the other cards, so the deal may have put it in the deck
    // or in either hand. The test accepts all three places.
    const auto inPlay = [&](int card) {
        return Contains(state.m_Deck, card) || Contains(state.m_Hand[0], card) || Contains(state.m_Hand[1], card);
    };
    EXPECT_TRUE(inPlay(CrisisPhase::k_AlliedBerlin));
    // Unlike Allied Berlin this card has a fixed place: result 6 on the Chinese Civil War puts it
    // into the US hand.
    EXPECT_TRUE(Contains(state.m_Hand[1], CrisisPhase::k_NationalistChina));
    EXPECT_EQ(state.m_Hand[0].size(), 8u);
    // Eight dealt cards plus Nationalist China, which comes on top of the deal and does not take
    // the place of a card.
    EXPECT_EQ(state.m_Hand[1].size(), 9u);
    EXPECT_EQ(state.m_ChinaHolder, EPlayer::NONE);

    // VE Day 6: US West Germany and Austria; Yalta 4: US East Germany; UK Election 1: US UK -2,
    // USSR Greece; Chinese Civil War 6: US Taiwan. The standard fixed influence stays.
    EXPECT_EQ(state.Influence(k_EastGermany, EPlayer::USSR), 3);
    EXPECT_EQ(state.Influence(k_EastGermany, EPlayer::US), 1);
    EXPECT_EQ(state.Influence(k_WestGermany, EPlayer::US), 1);
    EXPECT_EQ(state.Influence(k_Austria, EPlayer::US), 1);
    // The fixed set-up gives 5 and the UK Election takes away 2.
    EXPECT_EQ(state.Influence(k_UK, EPlayer::US), 3);
    EXPECT_EQ(state.Influence(k_Greece, EPlayer::USSR), 1);
    EXPECT_EQ(state.Influence(k_Taiwan, EPlayer::US), 1);

    // Then the free placements of the standard set-up, the USSR first.
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlaceSetupInfluence);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    EXPECT_EQ(StateValidator::Validate(state, Db()), std::nullopt);
}

// Turns 3 and 4 lie on either side of the limit. The same position is started as each of them, so
// the turn number alone decides whether the USSR gets the card.
TEST_F(CrisisPhaseTest, ChinaCardKeptOutComesToTheUssrAtTurnFour)
{
    for (const auto& [turn, holder] : { std::pair { 3, EPlayer::NONE }, std::pair { 4, EPlayer::USSR } }) {
        // Die 4 with two dummies is the lowest result that leaves The China Card without a holder.
        Engine engine = Ostrel({ 146 }, { 4 });
        Bid(engine, k_UssrDummy, k_UsDummy);
        // Answers the rest of the set-up with the first option each time. The predicate tests
        // Pending first because the engine may have no open decision when it is called.
        AnswerFirstUntil(
            engine, [](const Engine& e) { return e.Pending() && e.Pending()->m_Prompt == EPrompt::ChooseHeadline; });
        ASSERT_EQ(engine.State().m_ChinaHolder, EPlayer::NONE);
        // The turn begins again as that turn, from its first step.
        Rearrange(engine, [turn](GameState& state) {
            // Both assignments are needed: the number sets the turn to be tested, and a lone Turn
            // task makes the engine run its beginning again, where the card is handed over.
            // Reaching the headline prompt below shows that this beginning has passed.
            state.m_Turn = turn;
            state.m_Tasks = { Task(ETask::Turn) };
        });
        ASSERT_NE(engine.Pending(), nullptr);
        EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::ChooseHeadline);
        EXPECT_EQ(engine.State().m_ChinaHolder, holder) << "turn " << turn;
        EXPECT_TRUE(engine.State().m_ChinaFaceUp);
    }
}

// The USSR's bid is a provisional move that asks for a commit; the US bid rolls the die and
// so stands at once.
TEST_F(CrisisPhaseTest, BidsAreCommittedMoves)
{
    Engine engine = Ostrel({ 141 }, { 3 });
    // Buffering is on for both sides, so the US bid standing at once cannot be put down to the US
    // having no buffer.
    engine.SetBufferedSides(true, true);
    engine.TakeEvents();
    Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, 230);
    EXPECT_TRUE(engine.AwaitingCommit());
    EXPECT_EQ(EventsOf(engine.TakeEvents(), EGameEvent::CommitPlayerDecision).size(), 1u);
    // Revert must clear the stored bid as well as the prompt: the slot reads 0 again and a
    // different card can be chosen next.
    engine.Revert();
    EXPECT_EQ(engine.State().m_Crisis.m_Committed[0], 0);
    Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, 231);
    // The commit closes the USSR's move and lets the US bid.
    engine.Commit();
    Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, 236);
    EXPECT_FALSE(engine.AwaitingCommit());
    // A rolled die cannot be taken back, so after the US bid there is neither a commit to wait for
    // nor a buffer to revert to, and the crisis already counts as resolved.
    EXPECT_FALSE(engine.HasMoveBuffer());
    EXPECT_EQ(engine.State().m_Crisis.m_ResolvedCount, 1);
}

// Europe Scoring - Allied Berlin: with US influence in East Germany the US gains 1 more and
// the USSR's level stops at domination, so its control wins nothing.
TEST_F(CrisisPhaseTest, AlliedBerlinScoring)
{
    // m_UssrLevel uses the scoring levels, where 3 is control and 2 is domination.
    struct Row
    {
        bool m_Berlin;
        int m_UsInEastGermany;
        int m_UssrLevel;
        EPlayer m_Wins;
    };
    // The flag alone changes nothing: in the second row the USSR still wins with control. It takes
    // both Allied Berlin and a US point in East Germany to lower the level to 2 and remove the
    // win.
    const Row rows[] = { { false, 0, 3, EPlayer::USSR }, { true, 0, 3, EPlayer::USSR }, { true, 1, 2, EPlayer::NONE } };
    for (const Row& row : rows) {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            ClearPosition(state);
            state.m_Crisis.m_AlliedBerlin = row.m_Berlin;
            // The USSR controls every European battleground and more countries than the US.
            for (int country : { 10, 12, 15, 16, 17 })
                SetInfluence(state, country, 6, 0);
            // Even with the US point the USSR leads here by 6 to 1 and keeps the country, so the
            // lower level comes from the card and not from a lost battleground.
            SetInfluence(state, k_EastGermany, 6, row.m_UsInEastGermany);
            SetInfluence(state, k_UK, 0, 5);
        });
        const RegionScore score = Scoring::Score(engine.Queries(), ERegion::Europe, true);
        EXPECT_EQ(score.m_Side[0].m_Level, row.m_UssrLevel);
        EXPECT_EQ(score.m_WinsGame, row.m_Wins);
        // The points are compared only in the row where nobody wins the game outright.
        if (row.m_Wins == EPlayer::NONE) {
            // The US has presence only (the UK), plus the Allied Berlin point.
            EXPECT_EQ(score.m_Side[1].m_VP, Db().Region(ERegion::Europe)->PresenceVP + 1);
            EXPECT_EQ(score.m_ScoringCard, CrisisPhase::k_AlliedBerlin);
        }
    }
}

TEST_F(CrisisPhaseTest, NationalistChinaEvent)
{
    // The US has influence in Japan and South Korea, the USSR alone in North Korea. This separates
    // countries that qualify for the second point from one that does not.
    Engine engine = Event(CrisisPhase::k_NationalistChina, EPlayer::US, [&](GameState& state) {
        SetInfluence(state, k_Japan, 0, 1);
        SetInfluence(state, k_SouthKorea, 0, 2);
        SetInfluence(state, k_NorthKorea, 3, 0);
    });
    EXPECT_EQ(engine.State().Influence(k_Taiwan, EPlayer::US), 1);
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    // North Korea is missing for want of US influence. Taiwan is missing too, although the event
    // has just placed a US point there.
    EXPECT_EQ(OptionIds(engine), (std::vector<int> { k_Japan, k_SouthKorea }));
    // The option NONE with id 0 would be a pass. Its absence means the US must place the point.
    EXPECT_EQ(engine.Pending()->Find(SelectionHint::NONE, 0), -1);
    Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_SouthKorea);
    EXPECT_EQ(engine.State().Influence(k_SouthKorea, EPlayer::US), 3);
    // One choice ends the event: the engine has moved on to another prompt.
    EXPECT_NE(engine.Pending()->m_Prompt, EPrompt::EventPlaceInfluence);

    // Without other US influence in Asia only Taiwan gets its point.
    Engine alone = Event(CrisisPhase::k_NationalistChina, EPlayer::US, [](GameState&) {});
    EXPECT_EQ(alone.State().Influence(k_Taiwan, EPlayer::US), 1);
    EXPECT_NE(alone.Pending()->m_Prompt, EPrompt::EventPlaceInfluence);
}

TEST_F(CrisisPhaseTest, ValidatorRefusesABrokenCrisisTable)
{
    // Stops after the USSR's bid, with card 129 committed and no die needed. This kind of state
    // passes the validator unbroken, so each refusal below is due to the one change its row makes.
    Engine engine = Ostrel({ 143 }, {});
    Choose(engine, SelectionHint::SELECT_STATECRAFT_CARD, 229);
    struct Row
    {
        const char* m_What;
        std::function<void(GameState&)> m_Break;
    };
    const Row rows[] = {
        { "a US card committed for the USSR", [](GameState& s) { s.m_Crisis.m_Committed[0] = 134; } },
        { "a crisis card twice in the order", [](GameState& s) { s.m_Crisis.m_Order[1] = s.m_Crisis.m_Order[0]; } },
        { "a result without its crisis", [](GameState& s) { s.m_Crisis.m_ResolvedCount = 1; } },
        { "a committed card also in the hand", [](GameState& s) { s.m_Hand[0].push_back(129); } },
    };
    for (const Row& row : rows) {
        // Each row breaks its own copy, so the faults do not add up and the engine's state stays
        // intact.
        GameState broken = engine.State();
        row.m_Break(broken);
        EXPECT_NE(StateValidator::Validate(broken, Db()), std::nullopt) << row.m_What;
    }
}

// Random OSTREL games, each with another way of choosing sides: every state at rest passes the
// check of a saved game, from the crisis phase to the end.
TEST_F(CrisisPhaseTest, EveryStateOfRandomOstrelGamesIsAccepted)
{
    static constexpr engine::records::EChooseSidesMethod k_Methods[]
        = { engine::records::EChooseSidesMethod::CREATORUSSR, engine::records::EChooseSidesMethod::CREATORUS,
            engine::records::EChooseSidesMethod::RANDOM };
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Engine engine(Db());
        GameSetup setup;
        setup.m_Seed = seed;
        setup.m_Scenario = engine::records::EScenario::OSTREL;
        // The remainder picks both settings, so they vary in pairs: remainder 0 gives CREATORUSSR
        // with -1, 1 gives CREATORUS with 0, and 2 gives RANDOM with +1. Twelve seeds play each
        // pair four times.
        setup.m_ChooseSides = k_Methods[seed % 3];
        setup.m_AdditionalInfluence = static_cast<int>(seed % 3) - 1;
        engine.Start(setup);
        // The choices have their own generator, seeded from the game's seed, so a failing seed
        // replays the same game with the same selections.
        Random chooser(seed * 17);
        for (int selection = 0; !engine.State().m_GameOver; ++selection) {
            // The limit turns a game that never finishes into a failure naming its seed instead of
            // a test run that hangs.
            ASSERT_LT(selection, 5000) << "seed " << seed << " does not end";
            ASSERT_NE(engine.Pending(), nullptr) << "seed " << seed;
            const std::optional<std::string> problem = StateValidator::Validate(engine.State(), Db());
            // The check runs before each selection, so the message tells how far the game had
            // come. The problem is dereferenced only when the assertion fails, which is when there
            // is one.
            ASSERT_FALSE(problem.has_value()) << "seed " << seed << " selection " << selection << ": " << *problem;
            const auto size = static_cast<uint32_t>(engine.Pending()->m_Options.size());
            ASSERT_TRUE(engine.Select(static_cast<int>(chooser.Below(size))));
        }
        EXPECT_EQ(engine.State().m_Crisis.m_Phase, ECrisisPhase::Over) << seed;
    }
}

// A resumed game whose side has no statecraft card left cannot bid: the phase ends instead of
// waiting for a list with nothing in it.
TEST_F(CrisisPhaseTest, ASideWithoutStatecraftCardsEndsThePhase)
{
    Engine engine = Ostrel({ 141 }, {});
    Rearrange(engine, [](GameState& state) {
        // The cards go to the removed pile before the hand is cleared: the loop still reads the
        // hand, and without the move the five cards would lie nowhere.
        for (int16_t card : state.m_Hand[0])
            state.m_Removed.push_back(card);
        state.m_Hand[0].clear();
    });
    EXPECT_EQ(engine.State().m_Crisis.m_Phase, ECrisisPhase::Over);
    EXPECT_EQ(engine.State().m_Hand[1].size(), 8u); // the deal, without statecraft cards
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlaceSetupInfluence);
}

}
