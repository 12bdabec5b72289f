#pragma once

#include "kelvorlib/rules/Engine.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvorlib::ai {

// Judges a list of coup or realignment targets without trying each on a copy of the game. A coup
// changes the target's influence by what its die shows, adds military operations and may lower
// DEFCON; a realignment roll changes the target's influence by the difference of two dice. So the
// position after each target is the current one with that country's share of PositionEvaluator's
// judgement and the military operations terms changed, averaged over the six die results of a
// coup (the 36 pairs of a realignment): one copy of the state serves the whole list. The other
// options of such a list (a NONE that stops or declines) keep the position as it is; an option of
// another kind (a space race ability) is left unjudged.
class RollScorer
{
public:
    struct Judgement
    {
        // From the judge's point of view, the expected position after each option.
        std::vector<double> m_Scores;
        // Nonzero where the option was judged.
        std::vector<uint8_t> m_Judged;
    };

    // The judgement of the pending decision's options; none when the list is not one of coup or
    // realignment targets.
    static std::optional<Judgement> Judge(const rules::Engine& engine, rules::EPlayer judge);
};

}
