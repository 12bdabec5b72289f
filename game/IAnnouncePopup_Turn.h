#pragma once

#include "game/IAnnouncePopup.h"

#include <cstdint>

namespace game {

// The new-turn announcement. The controller talks to it only through this contract; the announcement
// derives from it.
class IAnnouncePopup_Turn : public IAnnouncePopup
{
public:
    // extraRound names the side the space race gives an eighth round: 1 USSR, 2 USA, else neither.
    virtual void SetTurnNumber(int32_t turnNumber, int32_t handSizeUSSR, int32_t handSizeUSA, int32_t extraRound) = 0;
};

}
