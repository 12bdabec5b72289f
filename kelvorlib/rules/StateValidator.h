#pragma once

#include "kelvorlib/rules/GameState.h"

#include <optional>
#include <string>

namespace kelvorlib::rules {

// The structural check of a game state that comes from outside (a saved game). The engine
// trusts its own states: it indexes piles, countries and sides with the values it finds and
// calls card procedures by number. A state that passes here is one the engine can run: every
// enum in range, every card of the game in exactly one place, every task's fields within what
// its kind allows, and the waiting decision exactly the one its task offers.
class StateValidator
{
public:
    // The first problem found, in words for the log; none for a sound state.
    static std::optional<std::string> Validate(const GameState& state, const RulesDatabase& db);
};

}
