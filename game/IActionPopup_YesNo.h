#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace cards {
class KelvorCardInPlay;
}

namespace game {

// The yes/no decision and results popup. The controller talks to it only through this contract; the
// popup itself is built with the decision popups and derives from it.
class IActionPopup_YesNo : public Popup_Base
{
public:
    virtual void UpdateDisplayDecision(int32_t cardID) = 0;
    virtual void UpdateDisplayResult(int32_t cardID, int32_t rollUSSR, int32_t modifyUSSR, int32_t rollUSA,
                                     int32_t modifyUSA)
        = 0;
    // The abilities of a card in play, offered from its glowing icon.
    virtual void UpdateDisplayUseAbility(cards::KelvorCardInPlay* cardInPlay) = 0;
};

}
