#pragma once

namespace platform::ui {

class RectTransform;

// The layout pass over a subtree: for widths, then for heights, each size fitter and layout
// group from the top down (through objects with a rect; layout needs rects all the way). Canvases run it every frame; ForceRebuild runs it at once, for code
// that reads positions right after changing a layout's children.
class LayoutRebuilder
{
public:
    static void ForceRebuild(RectTransform& root);
};

}
