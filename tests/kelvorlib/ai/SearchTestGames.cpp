/*
 * Builds the games the search tests start from, letting the easy level answer each decision until
 * the wanted point or the end of the game.
 */
#include "tests/kelvorlib/ai/SearchTestGames.h"

#include "kelvorlib/ai/EasyOpponent.h"
#include "tests/kelvorlib/api/ApiTestDatabase.h"

#include <algorithm>

namespace kelvorlib::ai::test {

rules::Engine SearchTestGames::AfterDecisions(uint64_t seed, int decisions)
{
    rules::Engine engine(api::test::Database());
    rules::GameSetup setup;
    setup.m_Seed = seed;
    setup.m_PlayerIds = { 123, 456 };
    engine.Start(setup);
    engine.SetEventsEnabled(false);
    for (int i = 0; i < decisions && engine.Pending() != nullptr; ++i) {
        const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
        engine.Select(choice.m_Position, choice.m_Data);
    }
    return engine;
}

rules::GameState SearchTestGames::WithOpponentHandSwapped(const rules::GameState& state, rules::EPlayer viewer)
{
    rules::GameState swapped = state;
    std::vector<int16_t>& hand = swapped.m_Hand[rules::Index(rules::Opponent(viewer))];
    const std::size_t count = std::min(hand.size(), swapped.m_Deck.size());
    // Trades from the back of the pile: with 3 cards in hand and 10 in the pile, places 9, 8 and 7
    // are used. The China card stays, and the pile card at its turn is passed over.
    for (std::size_t i = 0; i < count; ++i)
        if (hand[i] != rules::k_ChinaCard)
            std::swap(hand[i], swapped.m_Deck[swapped.m_Deck.size() - 1 - i]);
    return swapped;
}

void SearchTestGames::ToRealChoice(rules::Engine& engine)
{
    // The side is checked first, as it then indexes the hands. The loop also stops when the game
    // ends, so callers must check that a decision is pending.
    while (engine.Pending() != nullptr
           && (!rules::IsSide(engine.Pending()->m_Side) || engine.Pending()->m_Options.size() < 2
               || engine.State().m_Hand[rules::Index(engine.Pending()->m_Side)].empty())) {
        const EasyOpponent::Choice choice = EasyOpponent::Choose(engine);
        engine.Select(choice.m_Position, choice.m_Data);
    }
}

}
