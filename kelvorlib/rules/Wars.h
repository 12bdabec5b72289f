#pragma once

#include "kelvorlib/rules/RollRecords.h"
#include "kelvorlib/rules/Task.h"

namespace kelvorlib::rules {

class GameContext;

// The war events: the attacker (the event's owner) picks one of the war's targets (a single
// option even for a fixed target, so the war popup can preview it), rolls one die with -1 per
// neighbour the defender controls, and on a roll at or above the target number gains the VP
// and replaces the defender's influence with its own. Military operations are gained either
// way. A war is not a coup: DEFCON neither limits nor changes.
class Wars
{
public:
    static Task MakeWar(int card, EPlayer attacker, const CountrySet& targets, int targetNumber, int victoryPoints,
                        int militaryOps, int flags);
    static EStep StepWar(GameContext& ctx, Task& task);
    static WarRecord Preview(const GameContext& ctx, const Task& war, int country);
};

}
