#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

// The online profile popup of a player. The opener activates the popup's object first, then asks for
// the profile. The table reaches it only through this contract; the component that does the work
// derives from it.
class IUIP_ProfilePopup : public platform::scene::Component
{
public:
    virtual void DisplayPlayerProfile(uint32_t userId) = 0;
};

}
