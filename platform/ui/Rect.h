/*
 * Rectangle arithmetic on a minimum corner and a size. It does not care which way y points, so it
 * serves both y-up layout and y-down drawing.
 */
#pragma once

#include "platform/scene/Vector.h"

#include <algorithm>

namespace platform::ui {

using scene::Vector2;

// An axis-aligned rectangle: x, y is its minimum corner.
struct Rect
{
    float x { 0 };
    float y { 0 };
    float width { 0 };
    float height { 0 };

    Vector2 Min() const { return { x, y }; }
    Vector2 Max() const { return { x + width, y + height }; }
    Vector2 Size() const { return { width, height }; }
    Vector2 Center() const { return { x + width * 0.5f, y + height * 0.5f }; }
    // A negative size counts as empty too, such as FromMinMax gives for swapped corners.
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // All four edges are included, so two touching rects both contain a point on their shared
    // edge.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    Rect Intersect(const Rect& other) const
    {
        const float minX = std::max(x, other.x);
        const float minY = std::max(y, other.y);
        const float maxX = std::min(x + width, other.x + other.width);
        const float maxY = std::min(y + height, other.y + other.height);
        // Rects that do not meet would give a negative size, so it stops at 0: spans 0 to 10 and
        // 20 to 30 give x 20, width 0.
        return { minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY) };
    }
    static Rect FromMinMax(Vector2 min, Vector2 max) { return { min.x, min.y, max.x - min.x, max.y - min.y }; }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

}
