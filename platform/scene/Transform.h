#pragma once

#include "platform/scene/Vector.h"

namespace platform::scene {

// A 2D affine map with a depth offset: scene placement is planar (interface and map), the z only
// orders and is carried along.
struct Affine
{
    float a { 1 }, b { 0 }, c { 0 }, d { 1 };
    float tx { 0 }, ty { 0 }, tz { 0 };

    static Affine FromPlacement(Vector3 position, float rotationDegrees, Vector3 scale);
    Vector3 Apply(Vector3 p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz }; }
    Vector2 ApplyVector(Vector2 v) const { return { a * v.x + c * v.y, b * v.x + d * v.y }; }
    Affine Inverse() const;
    // this ∘ inner: applies inner first.
    Affine Then(const Affine& inner) const;
    float RotationDegrees() const;
    Vector3 Scale() const;
};

// The placement of a scene object relative to its parent.
struct Transform
{
    Vector3 localPosition {};
    float localRotationZ { 0 };
    Vector3 localScale { 1, 1, 1 };

    Affine LocalMatrix() const { return Affine::FromPlacement(localPosition, localRotationZ, localScale); }
};

}
