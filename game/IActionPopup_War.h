#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace game {

class KelvorDrovik;

// The war popup. The controller talks to it only through this contract; the popup itself is built with
// the decision popups and derives from it.
class IActionPopup_War : public Popup_Base
{
public:
    virtual void UpdateDisplay(int32_t currentPlayerIndex, int32_t countryDefIndex, KelvorDrovik& controller) = 0;
};

}
