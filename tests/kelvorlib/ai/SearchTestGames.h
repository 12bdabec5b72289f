#pragma once

#include "kelvorlib/rules/Engine.h"

#include <cstdint>

namespace kelvorlib::ai::test {

// Positions for the search's tests: games played by the easy level from a seed.
class SearchTestGames
{
public:
    // A game after this many of the easy level's decisions (fewer if it ends first).
    static rules::Engine AfterDecisions(uint64_t seed, int decisions);
    // The same game with the opponent's hand traded for cards of the draw pile: what the viewer
    // sees is unchanged.
    static rules::GameState WithOpponentHandSwapped(const rules::GameState& state, rules::EPlayer viewer);
    // Plays on until a side holding cards must choose among several options.
    static void ToRealChoice(rules::Engine& engine);
};

}
