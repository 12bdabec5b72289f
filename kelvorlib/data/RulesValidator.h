#pragma once

#include "kelvorlib/data/RulesDatabase.h"

#include <string>

namespace kelvorlib::data {

// Checks that a built database is whole and consistent before any game may use it: every id in
// range and defined once, adjacency symmetric, every region scored by a real scoring card with
// the countries the map gives it, every card complete, set-ups naming real countries and cards.
// The rules engine relies on these facts and does not test them again.
class RulesValidator
{
public:
    // Empty when the database is sound, else "<file>: <what is wrong>" for the first fault.
    static std::string Validate(const RulesDatabase& database);
};

}
