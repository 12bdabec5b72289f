#pragma once

#include "kelvorlib/rules/Task.h"

#include <vector>

namespace kelvorlib::data {
enum class EPeriod : int;
}

namespace kelvorlib::rules {

class GameContext;

// The game's flow as tasks: the set-up (sides, deal, starting influence), each turn's steps A
// to K, the headline phase, the action rounds with the extra round, and the end-of-turn
// discard of the space race. The Setup task at the bottom of a new game's stack becomes the
// Turn task, which repeats until final scoring.
class TurnSequence
{
public:
    static Task MakeSetup();

    static EStep StepSetup(GameContext& ctx, Task& task);
    static EStep StepBid(GameContext& ctx, Task& task);
    static EStep StepPlaceFree(GameContext& ctx, Task& task);
    static EStep StepTurn(GameContext& ctx, Task& task);
    static EStep StepHeadline(GameContext& ctx, Task& task);
    static EStep StepHeadlineCard(GameContext& ctx, Task& task);
    static EStep StepActionRounds(GameContext& ctx, Task& task);
    static EStep StepSpaceDiscard(GameContext& ctx, Task& task);

    // The cards of a period that the game's card flags bring in and whose events exist.
    static std::vector<int16_t> PeriodSet(const GameContext& ctx, kelvorlib::data::EPeriod period);
    // Deals both hands up to the hand size, one card at a time, the USSR first.
    static void Deal(GameContext& ctx);
    // A bid datum's side and amount: b + 1 for the US, -(b + 1) for the USSR; false when out of range.
    static bool DecodeBid(uint32_t datum, EPlayer& side, int& bid);
};

}
