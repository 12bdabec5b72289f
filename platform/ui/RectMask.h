#pragma once

#include "platform/ui/UIBehaviour.h"

namespace platform::ui {

// Clips the drawing and the hit-testing of everything below its object to the object's rect
// (the viewport of a scroll view). The clip is the rect's screen-aligned bounds.
class RectMask : public UIBehaviour
{
public:
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<RectMask>(*this); }
};

}
