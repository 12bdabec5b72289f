#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace game {

class KelvorDrovik;

// The DEFCON choice popup. The controller talks to it only through this contract; the popup itself is
// built with the decision popups and derives from it.
class IActionPopup_Defcon : public Popup_Base
{
public:
    // Binds button index 0 to 4 to a hint; 0 = not offered.
    virtual void SetDefconButtonHint(int32_t index, uint16_t hint) = 0;
    // result -1 opens the choice.
    virtual void UpdateDisplay(int32_t playedCardID, int32_t result, KelvorDrovik& controller) = 0;
};

}
