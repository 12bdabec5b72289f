/*
 * Integer overlap and containment tests for pixel areas, where rects that only touch share no
 * pixel.
 */
#pragma once

#include <algorithm>

namespace platform::render {

// A rectangle of whole pixels, half-open: x .. x + width, y .. y + height.
struct PixelRect
{
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < Right() && py < Bottom(); }

    PixelRect Intersect(const PixelRect& other) const
    {
        // Rects that do not meet give a zero size, not a negative one: columns 0..4 against 6..9
        // give left 6, right 4 and so width 0.
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        const int right = std::min(Right(), other.Right());
        const int bottom = std::min(Bottom(), other.Bottom());
        return { left, top, std::max(0, right - left), std::max(0, bottom - top) };
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}
