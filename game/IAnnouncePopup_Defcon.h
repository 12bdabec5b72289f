#pragma once

#include "game/IAnnouncePopup.h"

#include <cstdint>

namespace game {

// The DEFCON change announcement. The controller talks to it only through this contract; the
// announcement derives from it.
class IAnnouncePopup_Defcon : public IAnnouncePopup
{
public:
    virtual void SetDefconValues(int32_t oldDefcon, int32_t newDefcon) = 0;
};

}
