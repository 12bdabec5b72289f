#pragma once

#include "game/AnnouncePopup.h"

namespace game {

// The reshuffle announcement; it takes no data. The controller talks to it only through this contract;
// the announcement derives from it.
class AnnouncePopup_Reshuffle : public AnnouncePopup
{
public:
    ~AnnouncePopup_Reshuffle() override = default;
};

}
