#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"

namespace platform::render {

// Frames of a fixed size painted by the software renderer into memory, exactly as the window
// paints them, without a window to show them: for measuring and checking what a window would show.
class OffscreenBackend : public RenderBackend
{
public:
    OffscreenBackend(int width, int height, int bandThreads = SoftwarePainter::DefaultBandThreads())
        : m_Width(width), m_Height(height), m_Painter(m_Text, bandThreads)
    { }

    void PumpEvents(input::InputQueue&) override { }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    ui::Painter& BeginFrame() override
    {
        m_Painter.BeginFrame(m_Width, m_Height);
        return m_Painter;
    }
    void Present() override
    {
        m_Painter.EndFrame();
        m_bNeedsFrame = false;
    }
    bool NeedsFrame() const override { return m_bNeedsFrame; }

    // The next frame is painted whole, whether or not anything changed.
    void PaintNextFrameWhole()
    {
        m_Painter.PaintNextFrameWhole();
        m_bNeedsFrame = true;
    }
    SoftwarePainter& GetPainter() { return m_Painter; }

private:
    int m_Width;
    int m_Height;
    bool m_bNeedsFrame { false };
    TextRunCache m_Text;
    SoftwarePainter m_Painter;
};

}
