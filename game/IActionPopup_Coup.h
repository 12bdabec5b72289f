#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace game {

// The coup popup. The controller talks to it only through this contract; the popup itself is built
// with the decision popups and derives from it.
class IActionPopup_Coup : public Popup_Base
{
public:
    // A roll of 0 shows the six outcomes before the dice; any other the result with the reroll view.
    virtual void UpdateDisplay(int32_t currentPlayerID, int32_t countryDefIndex, int32_t rollResult) = 0;
};

}
