#pragma once

#include "game/IAnnouncePopup.h"

#include <cstdint>

namespace game {

// The end-of-turn military operations announcement. The controller talks to it only through this
// contract; the announcement derives from it.
class IAnnouncePopup_EndTurn : public IAnnouncePopup
{
public:
    virtual void SetEndTurnData(int32_t defcon, int32_t USSROps, int32_t USAOps, int32_t spaceRace) = 0;
};

}
