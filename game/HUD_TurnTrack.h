#pragma once

#include "game/HeadsUpTrack.h"

namespace game {

// The heads-up turn track; the heads-up displays fill in its drawing.
class HUD_TurnTrack : public HeadsUpTrack
{ };

}
