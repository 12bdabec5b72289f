/*
 * Checks how the Chinese Civil War and Late War scenarios differ from a standard game. Some tests
 * start the scenario through the regular set-up and look at the state when the first headline is
 * due; others take a running standard game, switch its scenario and push a task or run one card
 * event. The civil war tests follow the USSR's points in the box up to the third, which hands over
 * the China card and closes the box. The late war tests compare the starting position, deck and
 * hands with fixed numbers.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scenarios.h"

#include "engine/records/EAdditionalCardFlags.h"

#include <algorithm>

namespace kelvorlib::rules::test {

namespace {

using engine::records::EAdditionalCardFlags;
using engine::records::EScenario;
using kelvorlib::data::k_ChineseCivilWarBox;

// The set-up takes the card sets as one uint32_t mask, so the enum values are cast before they are
// combined.
constexpr uint32_t k_AllCards = static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL)
    | static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_ONE)
    | static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO);

}

// Adds the scenario helpers: Started goes through the real set-up, while CivilWarOperations turns
// a standard game into a civil war position, which makes the number of points in the box freely
// selectable.
class ScenariosTest : public RulesFixture
{
protected:
    // A game of the scenario with its set-up placements answered, waiting for the first headline.
    static Engine Started(EScenario scenario, uint32_t flags = 0, int32_t extraInfluence = 0)
    {
        Engine engine(Db());
        GameSetup setup;
        setup.m_Scenario = scenario;
        setup.m_CardFlags = flags;
        setup.m_AdditionalInfluence = extraInfluence;
        engine.Start(setup);
        // Stops before either headline is chosen, so hands and deck are still as dealt. Pending is
        // tested first because it is null when no decision waits.
        AnswerFirstUntil(
            engine, [](const Engine& e) { return e.Pending() && e.Pending()->m_Prompt == EPrompt::ChooseHeadline; });
        return engine;
    }
    static int Total(const GameState& state, EPlayer side)
    {
        int total = 0;
        // Both end countries are included in the sum.
        for (int country = kelvorlib::data::k_FirstMapCountry; country <= kelvorlib::data::k_LastMapCountry; ++country)
            total += state.Influence(country, side);
        return total;
    }
    // A CCW game in the USSR's first round, about to place `value` operations points.
    Engine CivilWarOperations(int value, int boxInfluence)
    {
        Engine engine = AtFirstRound();
        // Rearrange posts the top task's decision again after the change, which is what brings the
        // influence task pushed below up as the pending decision.
        Rearrange(engine, [&](GameState& state) {
            state.m_Scenario = kelvorlib::data::EScenario::CCW;
            // The standard set-up gave the card to the USSR; it has to leave play, or a later
            // check of the holder could not tell winning the civil war from the start position.
            state.m_ChinaHolder = EPlayer::NONE;
            state.m_ChinaFaceUp = false;
            // The pair is ordered USSR, then US. The cast is needed because braces do not allow an
            // int to narrow to int16_t.
            state.m_Influence[k_ChineseCivilWarBox] = { static_cast<int16_t>(boxInfluence), 0 };
            const GameContext ctx = GameContext::ForQueries(Db(), state);
            // The task goes to the back of the list, which is its top. It is made after the
            // scenario and box are set, so it is built from the changed position.
            state.m_Tasks.push_back(Operations::MakeInfluence(ctx, 0, EPlayer::USSR, value, 0));
        });
        return engine;
    }
};

TEST_F(ScenariosTest, ChineseCivilWarStartsWithTheChinaCardOutOfPlay)
{
    // Both games use the default seed and take the first option each time, so any difference
    // between them comes from the scenario.
    const Engine standard = Started(EScenario::STANDARD);
    const Engine ccw = Started(EScenario::CCW);
    EXPECT_EQ(standard.State().m_ChinaHolder, EPlayer::USSR);
    EXPECT_EQ(ccw.State().m_Scenario, kelvorlib::data::EScenario::CCW);
    EXPECT_EQ(ccw.State().m_ChinaHolder, EPlayer::NONE);
    EXPECT_EQ(ccw.State().Influence(k_ChineseCivilWarBox, EPlayer::USSR), 0);
    EXPECT_TRUE(Scenarios::CivilWarOpen(ccw.Queries()));
    EXPECT_FALSE(Scenarios::CivilWarOpen(standard.Queries()));
    // Everything else is the standard set-up: the same influence after the same placements.
    EXPECT_EQ(Total(ccw.State(), EPlayer::USSR), Total(standard.State(), EPlayer::USSR));
    EXPECT_EQ(Total(ccw.State(), EPlayer::US), Total(standard.State(), EPlayer::US));
    EXPECT_EQ(ccw.State().m_Turn, 1);
}

TEST_F(ScenariosTest, OnlyTheUssrPlacesInTheCivilWarBoxAtOnePointEach)
{
    // Two points into an empty box leave it at 2, one short of winning, so the China card must
    // still have no holder.
    Engine engine = CivilWarOperations(2, 0);
    ASSERT_TRUE(Offers(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_ChineseCivilWarBox));
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_ChineseCivilWarBox);
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_ChineseCivilWarBox);
    EXPECT_EQ(engine.State().Influence(k_ChineseCivilWarBox, EPlayer::USSR), 2);
    EXPECT_EQ(engine.State().m_ChinaHolder, EPlayer::NONE);

    // The helper makes a USSR task, so the US position is built by hand. The scenario must still
    // be CCW, or the absent box option would say nothing about the US.
    Engine us = AtFirstRound();
    Rearrange(us, [&](GameState& state) {
        state.m_Scenario = kelvorlib::data::EScenario::CCW;
        state.m_Tasks.push_back(Operations::MakeInfluence(GameContext::ForQueries(Db(), state), 0, EPlayer::US, 4, 0));
    });
    EXPECT_FALSE(Offers(us, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_ChineseCivilWarBox));
    // The box is no target of coups or realignments.
    EXPECT_FALSE(Operations::IsCoupTarget(engine.Queries(), EPlayer::US, k_ChineseCivilWarBox));
}

TEST_F(ScenariosTest, ThirdPointWinsTheCivilWarAndClosesTheBox)
{
    // With 2 points in the box and 3 to spend, the first placement makes the third point: the box
    // is emptied, the USSR takes the China card face down, and 2 points remain to be placed.
    Engine engine = CivilWarOperations(3, 2);
    Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_ChineseCivilWarBox);
    const GameState& state = engine.State();
    EXPECT_EQ(state.Influence(k_ChineseCivilWarBox, EPlayer::USSR), 0);
    EXPECT_EQ(state.m_ChinaHolder, EPlayer::USSR);
    EXPECT_FALSE(state.m_ChinaFaceUp);
    EXPECT_FALSE(Scenarios::CivilWarOpen(engine.Queries()));
    // The points left are spent elsewhere, never in the closed box.
    ASSERT_NE(engine.Pending(), nullptr);
    // The same influence task goes on after the win; closing the box does not end the operation.
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlaceOperationsInfluence);
    EXPECT_FALSE(Offers(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, k_ChineseCivilWarBox));
}

TEST_F(ScenariosTest, WhoLostChinaFeedsTheOpenCivilWar)
{
    struct Case
    {
        kelvorlib::data::EScenario m_Scenario;
        int m_Box;
        EPlayer m_Holder;
        int m_BoxAfter;
        EPlayer m_HolderAfter;
        int m_VP;
    };
    // In the civil war the event adds one point to the box, 0 to 1, or 2 to 3, which wins and
    // resets it to 0. In the standard game it gives the USSR 1 VP, written as -1, if the USSR
    // holds the China card, and nothing if the US does.
    const Case cases[] = {
        { kelvorlib::data::EScenario::CCW, 0, EPlayer::NONE, 1, EPlayer::NONE, 0 },
        { kelvorlib::data::EScenario::CCW, 2, EPlayer::NONE, 0, EPlayer::USSR, 0 }, // the third point wins
        { kelvorlib::data::EScenario::STANDARD, 0, EPlayer::USSR, 0, EPlayer::USSR, -1 },
        { kelvorlib::data::EScenario::STANDARD, 0, EPlayer::US, 0, EPlayer::US, 0 },
    };
    for (const Case& c : cases) {
        // Event starts from a cleared position with VP 0, so the VP checked below is the effect of
        // this card alone.
        Engine engine = Event(k_WhoLostChina, EPlayer::USSR, [&](GameState& state) {
            state.m_Scenario = c.m_Scenario;
            state.m_Influence[k_ChineseCivilWarBox] = { static_cast<int16_t>(c.m_Box), 0 };
            state.m_ChinaHolder = c.m_Holder;
        });
        EXPECT_EQ(engine.State().Influence(k_ChineseCivilWarBox, EPlayer::USSR), c.m_BoxAfter) << c.m_Box;
        EXPECT_EQ(engine.State().m_ChinaHolder, c.m_HolderAfter) << c.m_Box;
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Box;
    }
}

TEST_F(ScenariosTest, UssrWarsInAsiaSufferWhileTheCivilWarIsOpen)
{
    struct Case
    {
        kelvorlib::data::EScenario m_Scenario;
        bool m_Won;
        int m_Adjust;
    };
    // The three rows are an open civil war, one already won, and a standard game; the -1 applies
    // to the first alone.
    for (const Case& c :
         { Case { kelvorlib::data::EScenario::CCW, false, -1 }, Case { kelvorlib::data::EScenario::CCW, true, 0 },
           Case { kelvorlib::data::EScenario::STANDARD, false, 0 } }) {
        // A die of 4 wins the Korean War (4 or more) unless a modifier takes it below.
        Engine engine = Event(k_KoreanWar, EPlayer::USSR, [&](GameState& state) {
            state.m_Scenario = c.m_Scenario;
            // The flag closes the civil war here although the box itself is empty.
            if (c.m_Won)
                state.SetFlag(EGameFlag::ChineseCivilWarWon);
            // With the USSR at 0 and the US at 2, a win shows as the 2 US points turning into USSR
            // points.
            SetInfluence(state, k_SouthKorea, 0, 2);
            Dice(state, { 4 });
        });
        // Handles both courses of the event: asking for the target country, or going straight to
        // the war.
        if (engine.Pending() && engine.Pending()->m_Prompt == EPrompt::EventChooseWar)
            Choose(engine, SelectionHint::SELECT_WAR_COUNTRY, k_SouthKorea);
        EXPECT_EQ(engine.State().m_LastWar.m_AdjustChineseCivilWar, c.m_Adjust);
        // With -1 the die counts as 3 and the war is lost, leaving the USSR at 0; with 0 the 4
        // wins and the USSR ends with 2.
        EXPECT_EQ(engine.State().Influence(k_SouthKorea, EPlayer::USSR), c.m_Adjust == 0 ? 2 : 0);
    }
}

TEST_F(ScenariosTest, LateWarStartsAtTurnEightFromItsPosition)
{
    const Engine engine = Started(EScenario::LATEWAR);
    const GameState& state = engine.State();
    EXPECT_EQ(state.m_Turn, 8);
    // Negative VP are the USSR's, so it starts 6 points ahead.
    EXPECT_EQ(state.m_VP, -6);
    EXPECT_EQ(state.m_Defcon, 4);
    // Index 0 is the USSR and index 1 the US, as in the hands below.
    EXPECT_EQ(state.m_Space, (std::array<int32_t, 2> { 4, 6 }));
    EXPECT_EQ(Total(state, EPlayer::USSR), 63);
    EXPECT_EQ(Total(state, EPlayer::US), 107);
    EXPECT_EQ(state.m_ChinaHolder, EPlayer::US);
    EXPECT_TRUE(state.m_ChinaFaceUp);
    // Both later card sets must count as added, since the game begins past the turns that would
    // bring them in.
    EXPECT_TRUE(state.m_MidWarAdded && state.m_LateWarAdded);
    EXPECT_TRUE(state.HasFlag(EGameFlag::NatoAllowed));
    for (int card : { 21, 27, 17, 55 })
        EXPECT_TRUE(state.IsInPlay(card)) << card;
    // The game was started without additional card sets; the next test switches them on and
    // expects this card in play.
    EXPECT_FALSE(state.IsInPlay(k_Norad));
    for (int card : { 8, 35, 38, 78 })
        EXPECT_TRUE(Contains(state.m_Removed, card)) << card;
    // 60 cards in the deck, 9 dealt to each side; the US holds the China card beside its hand.
    EXPECT_EQ(state.m_Hand[0].size(), 9u);
    EXPECT_EQ(state.m_Hand[1].size(), 9u);
    // The 18 dealt cards are added back, so the deck itself holds 42 at this point.
    EXPECT_EQ(state.m_Deck.size() + 18, 60u);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::ChooseHeadline);
    EXPECT_EQ(LogCount(state, [](const TurnLogEntry& entry) { return entry.m_Type == ELogType::ReportSides; }), 1);
}

TEST_F(ScenariosTest, LateWarCardSetsGoIntoTheStartingDeck)
{
    const Engine engine = Started(EScenario::LATEWAR, k_AllCards);
    const GameState& state = engine.State();
    // The deal has already moved cards out of the deck, so a card of the starting deck may lie in
    // the deck or in either hand; the three are joined before the search.
    std::vector<int16_t> inGame = state.m_Deck;
    inGame.insert(inGame.end(), state.m_Hand[0].begin(), state.m_Hand[0].end());
    inGame.insert(inGame.end(), state.m_Hand[1].begin(), state.m_Hand[1].end());
    // The optional cards except the removed and the one in play, and every promotional card with an event.
    for (int card : { 104, 105, 107, 109, 110, 121, 122, 123, 124, 125, 126, 127, 128 })
        EXPECT_TRUE(Contains(inGame, card)) << card;
    EXPECT_TRUE(Contains(state.m_Removed, 108));
    EXPECT_TRUE(state.IsInPlay(k_Norad));
    // Counts the cards with an event; equality with the full size means that no card without one
    // was shuffled in or dealt.
    const size_t withEvents = static_cast<size_t>(std::count_if(
        inGame.begin(), inGame.end(), [&](int16_t card) { return CardEvents::HasEvent(engine.Queries(), card); }));
    EXPECT_EQ(withEvents, inGame.size());
}

TEST_F(ScenariosTest, LateWarExtraInfluenceGoesWhereTheSideStands)
{
    // Started would answer the extra placements as well, so the engine is set up directly to stop
    // at the first of them.
    Engine engine(Db());
    GameSetup setup;
    setup.m_Scenario = EScenario::LATEWAR;
    // A negative value goes to the USSR: it gets 2 points, and its total rises from the scenario's
    // 63 to 65.
    setup.m_AdditionalInfluence = -2;
    engine.Start(setup);
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlaceExtraInfluence);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    for (int id : OptionIds(engine))
        EXPECT_GT(engine.State().Influence(id, EPlayer::USSR), 0) << id;
    AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending()->m_Prompt == EPrompt::ChooseHeadline; });
    EXPECT_EQ(Total(engine.State(), EPlayer::USSR), 65);
    EXPECT_EQ(engine.State().m_Turn, 8);
}

}
