#pragma once

#include "platform/ui/LayoutSizes.h"

namespace platform::ui {

class RectTransform;

// The sizes a layout reads for an object along an axis (0 width, 1 height): a layout group's
// computed sizes, else the largest preferred size of its graphics, then any LayoutElement values
// on top. preferred is never below min.
class LayoutUtility
{
public:
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
    // Active, with a rect, and not ignoring layout.
    static bool TakesPartInLayout(const RectTransform& rect);
};

}
