#pragma once

namespace platform::render {

// Where a rectangle lands on the target, in pixels (y down): the corner at local (0, 0), and the
// vectors along its width and its height. Rotated and scaled interface rects are parallelograms
// of this form; an unrotated rect has a horizontal widthAxis and a vertical heightAxis.
struct Parallelogram
{
    float originX { 0 };
    float originY { 0 };
    float widthAxisX { 0 };
    float widthAxisY { 0 };
    float heightAxisX { 0 };
    float heightAxisY { 0 };

    static Parallelogram FromRect(float x, float y, float width, float height) { return { x, y, width, 0, 0, height }; }
    bool IsAxisAligned() const { return widthAxisY == 0 && heightAxisX == 0; }
};

}
