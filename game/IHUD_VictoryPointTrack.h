#pragma once

#include "game/IHeadsUpTrack.h"

namespace game {

// The heads-up victory-point track; the heads-up displays fill in its drawing.
class IHUD_VictoryPointTrack : public IHeadsUpTrack
{ };

}
