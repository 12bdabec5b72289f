#pragma once

#include "platform/scene/Handle.h"

#include <cstdint>

namespace motion {

class AnimationLocator;

// One registration of a locator under an index of the animation manager.
struct AnimationLocatorEntry
{
    int32_t m_LocatorID { 0 };
    platform::scene::Handle<AnimationLocator> m_Locator;
};

}
