#pragma once

#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/TurnSequence.h"
#include "tests/kelvorlib/api/ApiTestDatabase.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kelvorlib::api::test {

// A game started from setup, played by the easy computer for both sides while a decision is
// pending and more(engine) holds.
inline rules::Engine PlayedByComputer(const rules::GameSetup& setup,
                                      const std::function<bool(const rules::Engine&)>& more)
{
    rules::Engine engine(Database());
    engine.Start(setup);
    while (engine.Pending() != nullptr && more(engine)) {
        const ai::EasyOpponent::Choice choice = ai::EasyOpponent::Choose(engine);
        engine.Select(choice.m_Position, choice.m_Data);
    }
    return engine;
}

// The same for a number of decisions at the most.
inline rules::Engine PlayedByComputer(const rules::GameSetup& setup, int decisions)
{
    int made = 0;
    return PlayedByComputer(setup, [&](const rules::Engine&) { return made++ < decisions; });
}

// A game between players 123 and 456 that the easy computer has played for both sides up to
// the USSR's first action round.
inline rules::Engine AtFirstRound(uint64_t seed)
{
    rules::GameSetup setup;
    setup.m_Seed = seed;
    setup.m_PlayerIds = { 123, 456 };
    return PlayedByComputer(
        setup, [](const rules::Engine& engine) { return engine.Pending()->m_Prompt != rules::EPrompt::PlayCard; });
}

// Changes the state of a running game and lets the engine post the top task's decision again.
inline void Rearrange(rules::Engine& engine, const std::function<void(rules::GameState&)>& change)
{
    rules::GameState state = engine.State();
    change(state);
    state.m_HasPending = false;
    state.m_Pending = {};
    engine.Resume(state);
}

// Takes the card from whichever pile it lies in, so that a test can put it where it wants.
inline void TakeCard(rules::GameState& state, int card)
{
    const auto id = static_cast<int16_t>(card);
    for (std::vector<int16_t>* pile :
         { &state.m_Deck, &state.m_Discard, &state.m_Removed, &state.m_Hand[0], &state.m_Hand[1] })
        std::erase(*pile, id);
    std::erase_if(state.m_InPlay, [id](const rules::CardInPlay& entry) { return entry.m_Card == id; });
}

// Moves the game on to turn 8 with the Mid and Late War cards shuffled in, so that a test can
// put any card of the base game where it wants.
inline void InLateWar(rules::GameState& state)
{
    std::vector<int16_t> cards;
    const rules::GameContext ctx = rules::GameContext::ForQueries(Database(), state);
    for (const data::EPeriod period : { data::EPeriod::MidWar, data::EPeriod::LateWar })
        for (int16_t card : rules::TurnSequence::PeriodSet(ctx, period))
            cards.push_back(card);
    state.m_Deck.insert(state.m_Deck.begin(), cards.begin(), cards.end());
    state.m_MidWarAdded = true;
    state.m_LateWarAdded = true;
    state.m_Turn = 8;
}

// Ends every lasting effect: the cards go to the discard pile, so each card keeps its one place.
inline void ClearInPlay(rules::GameState& state)
{
    for (const rules::CardInPlay& entry : state.m_InPlay)
        state.m_Discard.push_back(entry.m_Card);
    state.m_InPlay.clear();
}

// Puts a card's lasting effect in play, for the game.
inline void PutInPlay(rules::GameState& state, int card, rules::EPlayer owner)
{
    TakeCard(state, card);
    state.m_InPlay.push_back({ static_cast<int16_t>(card), owner, false });
}

}
