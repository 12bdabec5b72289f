#pragma once

#include "game/IHeadsUpTrack.h"

namespace game {

// The heads-up space race track; the heads-up displays fill in its drawing.
class IHUD_SpaceRaceTrack : public IHeadsUpTrack
{ };

}
