#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace game {

// The crisis popup of the OSTREL scenario. The controller talks to it only through this contract; the
// popup itself is built with the decision popups and derives from it.
class IActionPopup_Crisis : public Popup_Base
{
public:
    virtual void DisplayModifierUSSR(bool bDisplay, int32_t modifier) = 0;
    virtual void DisplayModifierUS(bool bDisplay, int32_t modifier) = 0;
    virtual void DisplayCrisisCardResult(int32_t dieRoll, int32_t finalResult) = 0;
    virtual void SetResolveCrisisCard(cards::KelvorCard* crisisCard) = 0;
    virtual void SetHiddenStatecraftCards(bool bHideOpponent) = 0;
};

}
