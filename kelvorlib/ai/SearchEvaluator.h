#pragma once

#include "kelvorlib/rules/GameContext.h"

namespace kelvorlib::ai {

// The search's judgement of the position at the end of a playout, from one side's point of
// view, squashed into [-1, 1] so averages over playouts stay comparable (a won game is 1). It
// adds to PositionEvaluator what a look-ahead needs: the scoring cards in each hand (a held
// card will be scored, for better or worse) and the risk of a low DEFCON for the side that must
// act next. It reads both hands, so it is only ever given a sampled world.
class SearchEvaluator
{
public:
    static double Evaluate(const rules::GameContext& ctx, rules::EPlayer side);

private:
    static double HeldScoringCards(const rules::GameContext& ctx);
};

}
