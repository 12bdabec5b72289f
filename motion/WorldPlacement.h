#pragma once

#include "platform/scene/SceneObject.h"

#include <cmath>

namespace motion {

// World rotation helpers for planar objects: rotations read in [0, 360) as flights compare them.
inline float WorldRotationOf(const platform::scene::SceneObject& object)
{
    const float degrees = std::fmod(object.LocalToWorld().RotationDegrees(), 360.0f);
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// Turns the object so that its rotation in the world becomes worldDegrees.
inline void SetWorldRotation(platform::scene::SceneObject& object, float worldDegrees)
{
    const platform::scene::SceneObject* parent = object.GetParent();
    const float parentDegrees = parent ? parent->LocalToWorld().RotationDegrees() : 0.0f;
    object.SetLocalRotationZ(worldDegrees - parentDegrees);
}

}
