#pragma once

#include "game/IAnnouncePopup.h"

#include <cstdint>

namespace game {

// The new-turn announcement. The controller talks to it only through this contract; the announcement
// derives from it.
class IAnnouncePopup_Turn : public IAnnouncePopup
{
public:
    virtual void SetTurnNumber(int32_t turnNumber, int32_t handSizeUSSR, int32_t handSizeUSA, bool playerHasExtraRound)
        = 0;
};

}
