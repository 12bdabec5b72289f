#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

// An image that shows an avatar by index (player banners, the hand-over screen). The table reaches it
// only through this contract; the component that does the work derives from it.
class IAvatar_UI : public platform::scene::Component
{
public:
    virtual void SetAvatar(int32_t index) = 0;
};

}
