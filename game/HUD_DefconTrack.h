#pragma once

#include "game/HeadsUpTrack.h"

namespace game {

// The heads-up DEFCON and military operations track; the heads-up displays fill in its drawing.
class HUD_DefconTrack : public HeadsUpTrack
{ };

}
