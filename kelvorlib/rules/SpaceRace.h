#pragma once

#include "kelvorlib/rules/RollRecords.h"
#include "kelvorlib/rules/Task.h"

namespace kelvorlib::data {
struct SpaceRaceTrack;
enum class ESpaceRaceAbility : int;
}

namespace kelvorlib::rules {

class GameContext;

// The space race: attempts with a played card, advances by events, and the abilities a side
// holds while it is ahead of the opponent on a box. The track's boxes come from the rules
// data (the standard or the alternate track, by the game's card flags).
class SpaceRace
{
public:
    static const kelvorlib::data::SpaceRaceTrack& Track(const GameContext& ctx);
    static bool HoldsAbility(const GameContext& ctx, EPlayer side, kelvorlib::data::ESpaceRaceAbility ability);
    static int AttemptLimit(const GameContext& ctx, EPlayer side);
    static bool CanAttempt(const GameContext& ctx, EPlayer side, int card);
    static SpaceRaceRecord Standing(const GameContext& ctx, EPlayer side);

    static Task MakeAttempt(int card, EPlayer side);
    static EStep StepAttempt(GameContext& ctx, Task& task);
    // Moves the side's marker `boxes` boxes (never past the last) and gives the VP of the box
    // reached only; nothing on the last box.
    static void Advance(GameContext& ctx, EPlayer side, int card, int boxes = 1);
};

}
