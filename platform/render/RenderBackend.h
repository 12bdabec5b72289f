#pragma once

#include "platform/input/InputQueue.h"
#include "platform/ui/Painter.h"

namespace platform::render {

// Where a frame goes: a window that shows it, or nothing at all when headless. The frame loop
// pumps events before its update, then, when something may have changed (FrameRenderer), paints
// the canvas through BeginFrame's painter and calls Present.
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
    // Shows the frame; a frame that painted nothing new shows nothing.
    virtual void Present() = 0;
    // True when the backend must present the next frame although nothing in the scene changed
    // (a window uncovered or its contents lost).
    virtual bool NeedsFrame() const { return false; }
};

}
