#pragma once

#include "game/HeadsUpTrack.h"

namespace game {

// The heads-up space race track; the heads-up displays fill in its drawing.
class HUD_SpaceRaceTrack : public HeadsUpTrack
{ };

}
