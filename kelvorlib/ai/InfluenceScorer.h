#pragma once

#include "kelvorlib/rules/Engine.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvorlib::ai {

// Judges a list of influence picks (operations influence, set-up and extra influence, an event's
// placements and removals) without trying each pick on a copy of the game. A pick changes one
// country's influence and nothing else before the next pick, so the position after it differs
// from the current one only in that country's share of PositionEvaluator's judgement: one copy
// of the state serves the whole list, each pick changing its country and putting it back. A
// pick that ends the list (the last one, or NONE) is marked: what follows it, the rest of the
// card's play, is not in its score.
class InfluenceScorer
{
public:
    struct Judgement
    {
        // From the judge's point of view, the position after each option.
        std::vector<double> m_Scores;
        // Nonzero where no pick of the list follows the option.
        std::vector<uint8_t> m_EndsPicks;
    };

    // The judgement of the pending decision's options; none when the list is not one of
    // influence picks in map countries.
    static std::optional<Judgement> Judge(const rules::Engine& engine, rules::EPlayer judge);
};

}
