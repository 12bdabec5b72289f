#pragma once

#include "platform/render/NullPainter.h"
#include "platform/render/RenderBackend.h"

namespace platform::render {

// The headless backend: no window, no events, frames of a fixed size painted into nothing.
class NullBackend : public RenderBackend {
public:
    NullBackend(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }

    void PumpEvents(input::InputQueue&) override {}
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    ui::Painter& BeginFrame() override { return m_painter; }
    void Present() override {}

private:
    int m_width { 0 };
    int m_height { 0 };
    NullPainter m_painter;
};

}
