#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/ai/HardOpponent.h"

#include "tests/kelvorlib/api/ApiTestDatabase.h"

#include <gtest/gtest.h>

namespace kelvorlib::ai::test {

namespace {

using rules::EPlayer;
using rules::SelectionHint;

// An OSTREL game at its first bid, the crisis order chosen by the script.
rules::Engine AtCrisis(std::vector<int16_t> order)
{
    rules::Engine engine(api::test::Database());
    rules::GameSetup setup;
    setup.m_Scenario = engine::records::EScenario::OSTREL;
    setup.m_PlayerIds = { 123, 456 };
    setup.m_Script.m_DrawOrder = std::move(order);
    engine.Start(setup);
    engine.SetEventsEnabled(false);
    return engine;
}

int ChosenCard(const rules::Engine& engine, const EasyOpponent::Choice& choice)
{
    return engine.Pending()->m_Options[static_cast<std::size_t>(choice.m_Position)].m_Id - rules::k_CardInstanceOffset;
}

HardOpponent::Settings Bounded(uint64_t seed)
{
    return { .m_Threads = 1, .m_ThinkMs = 600'000, .m_MaxPlayouts = 8, .m_Seed = seed };
}

}

// A card goes to a crisis where it bids 2: Andropov on Israel, Molotov or Beria on Yalta.
TEST(StatecraftBidTest, BonusCardsGoToTheirCrises)
{
    struct Row
    {
        int16_t m_Crisis;
        std::vector<int> m_Best;
    };
    const Row rows[] = { { 144, { 129 } }, { 142, { 131, 132 } }, { 141, { 130 } } };
    for (const Row& row : rows) {
        rules::Engine engine = AtCrisis({ row.m_Crisis });
        ASSERT_EQ(engine.Pending()->m_Prompt, rules::EPrompt::ChooseStatecraft);
        const int easy = ChosenCard(engine, EasyOpponent::Choose(engine));
        const int hard = ChosenCard(engine, HardOpponent::Choose(engine, Bounded(1)));
        EXPECT_NE(std::find(row.m_Best.begin(), row.m_Best.end(), easy), row.m_Best.end()) << row.m_Crisis;
        EXPECT_EQ(hard, easy) << row.m_Crisis;
    }
}

// The bid second never depends on the card the other side laid face down.
TEST(StatecraftBidTest, TheFaceDownCardDoesNotChangeTheAnswer)
{
    for (int16_t crisis : { 141, 143, 146 }) {
        std::vector<int> answers;
        for (int ussrCard : { 129, 130, 131, 132, 133 }) {
            rules::Engine engine = AtCrisis({ crisis });
            engine.Select(engine.Pending()->Find(SelectionHint::SELECT_STATECRAFT_CARD, rules::InstanceId(ussrCard)));
            ASSERT_EQ(engine.DecidingSide(), EPlayer::US);
            answers.push_back(ChosenCard(engine, EasyOpponent::Choose(engine)));
            EXPECT_EQ(ChosenCard(engine, HardOpponent::Choose(engine, Bounded(2))), answers.back());
        }
        EXPECT_EQ(std::count(answers.begin(), answers.end(), answers.front()), 5) << crisis;
    }
}

// The dummy passes while a card waits for a crisis where it bids 2; a card whose crises are
// past is spent at 1 rather than kept.
TEST(StatecraftBidTest, DummyOnlyWhileACardWaitsForItsCrisis)
{
    for (bool bonusPast : { false, true }) {
        rules::Engine engine = AtCrisis({});
        rules::GameState state = engine.State();
        rules::CrisisState& crisis = state.m_Crisis;
        // VE Day under way; Andropov bids 2 on the UK Election (143) and Israel (144).
        crisis.m_Order = bonusPast ? std::array<int16_t, 6> { 143, 144, 141, 142, 145, 146 }
                                   : std::array<int16_t, 6> { 141, 142, 143, 144, 145, 146 };
        crisis.m_Index = bonusPast ? 3 : 1;
        crisis.m_Card = 141;
        crisis.m_ResolvedCount = bonusPast ? 2 : 0;
        crisis.m_ResolvedCards = bonusPast ? std::array<int16_t, 6> { 143, 144 } : std::array<int16_t, 6> {};
        crisis.m_ResolvedResults = bonusPast ? std::array<int8_t, 6> { 4, 4 } : std::array<int8_t, 6> {};
        state.m_Hand[0] = { 129, 133 };
        state.m_Removed.insert(state.m_Removed.end(), { 130, 131, 132 });
        state.m_HasPending = false;
        state.m_Pending = {};
        engine.Resume(state);
        ASSERT_EQ(engine.Pending()->m_Prompt, rules::EPrompt::ChooseStatecraft);
        EXPECT_EQ(ChosenCard(engine, EasyOpponent::Choose(engine)), bonusPast ? 129 : 133);
    }
}

}
