#pragma once

#include "game/IHeadsUpTrack.h"

namespace game {

// The heads-up DEFCON and military operations track; the heads-up displays fill in its drawing.
class IHUD_DefconTrack : public IHeadsUpTrack
{ };

}
