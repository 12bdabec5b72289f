#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace game {

// The space race popup. The controller talks to it only through this contract; the popup itself is
// built with the decision popups and derives from it.
class IActionPopup_SpaceRace : public Popup_Base
{
public:
    // Without a card view the popup shows a display copy of the played card.
    virtual void UpdateDisplay(int32_t currentPlayerID, int32_t playedCardNumber, cards::KelvorCard* animateCard,
                               int32_t rollResult)
        = 0;
};

}
