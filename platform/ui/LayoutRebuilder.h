#pragma once

namespace platform::ui {

class RectTransform;

// The layout pass over a subtree: for widths, then for heights, each size fitter and layout
// group from the top down (through objects with a rect; layout needs rects all the way).
// Canvases run Rebuild in every frame they paint: every rect places itself and its children as it
// changes, so nothing else needs placing. ForceRebuild runs it at once and then places every rect
// of the subtree again, for code that reads positions right after changing a layout's children.
class LayoutRebuilder
{
public:
    static void Rebuild(RectTransform& root);
    static void ForceRebuild(RectTransform& root);
};

}
