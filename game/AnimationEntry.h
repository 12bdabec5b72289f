#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace game {

// One flight under way or queued: the object flying and whether it applies its update on landing.
struct AnimationEntry
{
    platform::scene::Handle<platform::scene::SceneObject> m_AnimateObject;
    bool m_bApplyUpdateAtDestination { false };
};

}
