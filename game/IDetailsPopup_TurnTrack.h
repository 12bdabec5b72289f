#pragma once

#include "game/Popup_Base.h"

namespace game {

class KelvorDrovik;

// The turn-track details popup. The controller talks to it only through this contract; the popup
// itself is built with the decision popups and derives from it.
class IDetailsPopup_TurnTrack : public Popup_Base
{
public:
    virtual void Setup(KelvorDrovik& controller) = 0;
};

}
