#pragma once

#include "kelvorlib/rules/GameContext.h"

#include <array>

namespace kelvorlib::ai {

// A static judgement of a position from one side's point of view, in rough victory-point units:
// the score track, what each region would score now, battlegrounds and countries held, the space
// race and the military operations still owed this turn. A finished game is worth more than any
// position. Only public facts count: the opponent's hand is never looked at.
class PositionEvaluator
{
public:
    static constexpr double k_Win = 1.0e6;

    static double Evaluate(const rules::GameContext& ctx, rules::EPlayer side);
    // The part of the US advantage that one country's influence decides: the country's own
    // terms and the weighted score of each region it lies in. A change of that country's
    // influence alone changes the advantage by exactly the change of this share.
    static double CountryShare(const rules::GameContext& ctx, int country);
    // What each weighted region scores now, net for the US, in the evaluator's order of regions.
    using RegionScores = std::array<int, 7>;
    static RegionScores CurrentRegionScores(const rules::GameContext& ctx);
    // The same share with the regions' scores given: the position's own, measured once for
    // several countries whose influence is not changed.
    static double CountryShare(const rules::GameContext& ctx, int country, const RegionScores& scores);
    // The part of the US advantage that the military operations owed this turn decide.
    static double MilitaryTerm(const rules::GameContext& ctx);

private:
    // Positive when the position favours the US.
    static double UsAdvantage(const rules::GameContext& ctx);
};

}
