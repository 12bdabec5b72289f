#pragma once

#include "game/Popup_Base.h"

namespace game {

// What every announcement popup offers the controller: whether it fades out by itself or waits for its
// Continue button. The announcements themselves are built with the popups and derive from it.
class IAnnouncePopup : public Popup_Base
{
public:
    virtual void SetDisplayAutomatic(bool bAutomatic) = 0;
};

}
