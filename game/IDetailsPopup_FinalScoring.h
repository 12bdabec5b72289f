#pragma once

#include "game/Popup_Base.h"

namespace game {

class KelvorDrovik;

// The final-scoring details popup. The controller talks to it only through this contract; the popup
// itself is built with the decision popups and derives from it.
class IDetailsPopup_FinalScoring : public Popup_Base
{
public:
    virtual void UpdateDisplay(KelvorDrovik& controller) = 0;
};

}
