#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

// The in-game chat panel. The controller reaches it only through this contract; the component that
// does the work derives from it.
class IPopup_Chat : public platform::scene::Component
{
public:
    // Channel 0 is the lobby, any other the game of that id.
    virtual void UpdateDisplay(uint32_t channelID) = 0;
    virtual void Recolor(bool bIsUSA) = 0;

    // The local player's display name as the panel shows it.
    std::string m_localUsername;
};

}
