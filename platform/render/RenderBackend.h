#pragma once

#include "platform/input/InputQueue.h"
#include "platform/ui/Painter.h"

namespace platform::render {

// Where a frame goes: a window that shows it, or nothing at all when headless. The frame loop
// pumps events before its update, then paints the canvas through BeginFrame's painter and
// calls Present.
class RenderBackend
{
public:
    virtual ~RenderBackend() = default;

    // Hands what happened to the window since the last call to input.
    virtual void PumpEvents(input::InputQueue& input) = 0;
    // The size of the frame in pixels.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual ui::Painter& BeginFrame() = 0;
    virtual void Present() = 0;
};

}
