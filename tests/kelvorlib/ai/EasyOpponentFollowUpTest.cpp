#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/rules/RulesIds.h"

#include "tests/kelvorlib/api/ApiTestGames.h"

#include <gtest/gtest.h>

namespace kelvorlib::ai::test {

namespace {

using rules::EPlayer;
using rules::SelectionHint;

constexpr int k_ArabIsraeliWar = 13;
// Far more decisions than any whole game takes.
constexpr int k_DecisionBound = 5000;

int USRoundsPlayed(const rules::Engine& engine)
{
    return engine.State().m_RoundsPlayed[rules::Index(EPlayer::US)];
}

void PlayChoice(rules::Engine& engine)
{
    const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
    engine.Select(choice.m_Position, choice.m_Data);
}

// The US to play, holding UN Intervention and a war card only, under Flower Power: the war card
// as UN Intervention's partner gives the USSR 2 VP.
rules::Engine AtUNInterventionUse(int vp)
{
    rules::Engine engine(api::test::Database());
    rules::GameSetup setup;
    setup.m_Seed = 7;
    setup.m_PlayerIds = { 123, 456 };
    engine.Start(setup);
    while (engine.Pending() != nullptr
           && !(engine.Pending()->m_Prompt == rules::EPrompt::PlayCard && engine.Pending()->m_Side == EPlayer::US))
        PlayChoice(engine);
    api::test::Rearrange(engine, [vp](rules::GameState& state) {
        for (int card : { rules::k_UNIntervention, k_ArabIsraeliWar })
            api::test::TakeCard(state, card);
        std::vector<int16_t>& hand = state.m_Hand[rules::Index(EPlayer::US)];
        state.m_Deck.insert(state.m_Deck.end(), hand.begin(), hand.end());
        hand = { static_cast<int16_t>(rules::k_UNIntervention), static_cast<int16_t>(k_ArabIsraeliWar) };
        api::test::PutInPlay(state, rules::k_FlowerPower, EPlayer::USSR);
        state.m_VP = vp;
    });
    const rules::Decision& cards = *engine.Pending();
    engine.Select(cards.Find(SelectionHint::PLAY_EVENT_CARD, rules::InstanceId(rules::k_UNIntervention)));
    return engine;
}

}

// UN Intervention's event takes a partner first, and its partner list may be cancelled. Where the
// only partner loses the game, the computer would cancel that list and get this one back: it must
// take another use instead of the event.
TEST(EasyOpponentFollowUpTest, TakesTheEventOnlyWhenItWouldNotCancelItsPartner)
{
    struct Case
    {
        int m_VP;
        bool m_bEvent;
    };
    for (const Case& c : { Case { -18, false }, Case { 0, true } }) {
        rules::Engine engine = AtUNInterventionUse(c.m_VP);
        ASSERT_NE(engine.Pending(), nullptr);
        const rules::Decision& uses = *engine.Pending();
        ASSERT_EQ(uses.m_Prompt, rules::EPrompt::ChooseUse);
        ASSERT_GE(uses.Find(SelectionHint::SELECT_PLAY_EVENT, rules::InstanceId(rules::k_UNIntervention)), 0);
        const SelectionHint chosen = uses.m_Options[EasyOpponent::Choose(engine).m_Position].m_Hint;
        EXPECT_EQ(chosen == SelectionHint::SELECT_PLAY_EVENT, c.m_bEvent) << "VP " << c.m_VP;

        // Either way the round is played out and the US does not hand the USSR its 20th VP.
        const int rounds = USRoundsPlayed(engine);
        for (int i = 0; i < 50 && engine.Pending() != nullptr && USRoundsPlayed(engine) == rounds; ++i)
            PlayChoice(engine);
        EXPECT_GT(USRoundsPlayed(engine), rounds) << "VP " << c.m_VP;
        EXPECT_NE(engine.State().m_GameOverType, rules::GameOverType::VictoryPoints) << "VP " << c.m_VP;
    }
}

// botmatch's game 1000258: the US came to exactly that UN Intervention in turn 5 and cancelled its
// partner over and over.
TEST(EasyOpponentFollowUpTest, TheUNInterventionGameEnds)
{
    rules::Engine engine(api::test::Database());
    rules::GameSetup setup;
    setup.m_Seed = 1000258;
    setup.m_ChooseSides = engine::records::EChooseSidesMethod::CREATORUS;
    setup.m_PlayerIds = { 123, 456 };
    engine.Start(setup);
    engine.SetEventsEnabled(false);
    for (int i = 0; i < k_DecisionBound && engine.Pending() != nullptr; ++i)
        PlayChoice(engine);
    EXPECT_TRUE(engine.State().m_GameOver);
}

}
