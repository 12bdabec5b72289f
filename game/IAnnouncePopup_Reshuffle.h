#pragma once

#include "game/IAnnouncePopup.h"

namespace game {

// The reshuffle announcement; it takes no data. The controller talks to it only through this contract;
// the announcement derives from it.
class IAnnouncePopup_Reshuffle : public IAnnouncePopup
{
public:
    ~IAnnouncePopup_Reshuffle() override = default;
};

}
