#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace game {

class KelvorDrovik;

// The scoring popup. The controller talks to it only through this contract; the popup itself is built
// with the decision popups and derives from it.
class IActionPopup_Scoring : public Popup_Base
{
public:
    virtual void UpdateDisplay(int32_t currentPlayerID, int32_t sourceCardNumber, cards::KelvorCard* animateCard,
                               KelvorDrovik& controller, bool bIsResult)
        = 0;
    // A region's scoring as it stands, without a played card (region 1 Europe to 7 Southeast Asia).
    virtual void UpdateDisplayNoCard(int32_t region, KelvorDrovik& controller) = 0;
};

}
