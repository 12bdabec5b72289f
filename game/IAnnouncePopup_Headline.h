#pragma once

#include "game/IAnnouncePopup.h"

#include <string>

namespace game {

// The headline announcement. The controller talks to it only through this contract; the announcement
// derives from it.
class IAnnouncePopup_Headline : public IAnnouncePopup
{
public:
    // Without a space race result the announcement closes by itself.
    virtual void SetHeadlineData(bool bSpaceRace, const std::string& spaceRacePlayer,
                                 const std::string& spaceRaceOpponent)
        = 0;
};

}
