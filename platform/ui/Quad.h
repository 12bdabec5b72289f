#pragma once

#include "platform/ui/Rect.h"

#include <array>

namespace platform::ui {

// Four corners of a possibly rotated rectangle, in the order bottom-left, top-left, top-right,
// bottom-right of the shape itself (rotation may move them anywhere on the target).
struct Quad
{
    std::array<Vector2, 4> corners {};

    static Quad FromRect(const Rect& r)
    {
        return { { Vector2 { r.x, r.y }, Vector2 { r.x, r.y + r.height }, Vector2 { r.x + r.width, r.y + r.height },
                   Vector2 { r.x + r.width, r.y } } };
    }
    // The smallest axis-aligned rectangle holding every corner.
    Rect Bounds() const;
    // Inside the (convex) quad, edges included.
    bool Contains(Vector2 p) const;
};

}
