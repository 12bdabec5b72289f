#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

// The hot-seat hand-over screen. The controller reaches it only through this contract; the component
// that does the work derives from it.
class IHotseatOverlay : public platform::scene::Component
{
public:
    virtual void SetIsVisible(bool bVisible) = 0;
    // Fills the screen for the incoming player.
    virtual void SetData(const std::string& name, int32_t avatarIndex, bool bIsUSA) = 0;
};

}
