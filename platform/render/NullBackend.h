#pragma once

#include "platform/render/NullPainter.h"
#include "platform/render/RenderBackend.h"

namespace platform::render {

// The headless backend: no window, no events, frames of a fixed size painted into nothing.
class NullBackend : public RenderBackend
{
public:
    NullBackend(int width, int height) : m_Width(width), m_Height(height) { }

    void PumpEvents(input::InputQueue&) override { }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    ui::Painter& BeginFrame() override { return m_Painter; }
    void Present() override { }

private:
    int m_Width { 0 };
    int m_Height { 0 };
    NullPainter m_Painter;
};

}
