#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace game {

class KelvorDrovik;

// The realignment popup. The controller talks to it only through this contract; the popup itself is
// built with the decision popups and derives from it.
class IActionPopup_Realignment : public Popup_Base
{
public:
    virtual void UpdateDisplay(int32_t currentPlayerID, int32_t countryDefIndex, KelvorDrovik& controller) = 0;
};

}
