#pragma once

#include "game/IHeadsUpTrack.h"

namespace game {

// The heads-up turn track; the heads-up displays fill in its drawing.
class IHUD_TurnTrack : public IHeadsUpTrack
{ };

}
