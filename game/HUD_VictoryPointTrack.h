#pragma once

#include "game/HeadsUpTrack.h"

namespace game {

// The heads-up victory-point track; the heads-up displays fill in its drawing.
class HUD_VictoryPointTrack : public HeadsUpTrack
{ };

}
