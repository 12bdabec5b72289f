/*
 * Turns a position, rotation and scale into a planar affine map, and inverts, composes and
 * decomposes such maps. The columns (a, b) and (c, d) are the images of the x and y axes; z takes
 * no part in rotation or scale and is only ever offset.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <numbers>

namespace platform::scene {

Affine Affine::FromPlacement(Vector3 position, float rotationDegrees, Vector3 scale)
{
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return { cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y, position.z };
}

Affine Affine::Inverse() const
{
    const float determinant = a * d - b * c;
    // A zero scale collapses the plane; mapping everything back to the origin is the useful answer.
    if (std::fabs(determinant) < 1e-12f)
        return { 0, 0, 0, 0, 0, 0, -tz };
    const float inv = 1.0f / determinant;
    Affine r { d * inv, -b * inv, -c * inv, a * inv, 0, 0, -tz };
    // The inverse must send (tx, ty) back to the origin, so its translation is that point put
    // through the inverted 2x2 part and negated.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine Affine::Then(const Affine& inner) const
{
    return {
        a * inner.a + c * inner.b,
        b * inner.a + d * inner.b,
        a * inner.c + c * inner.d,
        b * inner.c + d * inner.d,
        a * inner.tx + c * inner.ty + tx,
        b * inner.tx + d * inner.ty + ty,
        inner.tz + tz,
    };
}

float Affine::RotationDegrees() const
{
    return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

Vector3 Affine::Scale() const
{
    const float sx = std::sqrt(a * a + b * b);
    const float determinant = a * d - b * c;
    // Dividing the determinant by sx keeps a mirror as a negative y: scale (-2, 3) without
    // rotation gives sx 2, determinant -6 and sy -3, with RotationDegrees reporting the matching
    // half turn.
    const float sy = sx > 0 ? determinant / sx : std::sqrt(c * c + d * d);
    return { sx, sy, 1 };
}

}
