/*
 * Computes the bounds of a quad and tests points against it, for corners in any rotation.
 */
#include "platform/ui/Quad.h"

namespace platform::ui {

Rect Quad::Bounds() const
{
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& c : corners) {
        min = { std::min(min.x, c.x), std::min(min.y, c.y) };
        max = { std::max(max.x, c.x), std::max(max.y, c.y) };
    }
    return Rect::FromMinMax(min, max);
}

bool Quad::Contains(Vector2 p) const
{
    // Inside a convex polygon: the point is on the same side of every edge.
    bool bPositive = false;
    bool bNegative = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[(i + 1) % corners.size()];
        // The sign tells on which side of edge a-b the point lies. Only mixed signs mean outside,
        // so either winding works, and the small tolerance counts points on an edge as inside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        bPositive |= cross > 1e-6f;
        bNegative |= cross < -1e-6f;
    }
    return !(bPositive && bNegative);
}

}
