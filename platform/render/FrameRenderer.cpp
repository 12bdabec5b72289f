/*
 * Compares the scene change count and frame size with those of the last painted frame, then either
 * skips the frame or paints all canvases between BeginFrame and Present.
 */
#include "platform/render/FrameRenderer.h"

#include "platform/render/RenderBackend.h"
#include "platform/scene/SceneChanges.h"
#include "platform/ui/Canvas.h"

namespace platform::render {

bool FrameRenderer::Render(const scene::World& world)
{
    const int width = m_Backend->GetWidth();
    const int height = m_Backend->GetHeight();
    // m_bPainted forces the first frame, when the count could still equal its initial 0.
    if (m_bPainted && m_PaintedChanges == scene::SceneChanges::Count() && width == m_PaintedWidth
        && height == m_PaintedHeight && !m_Backend->NeedsFrame())
        return false;
    ui::Painter& painter = m_Backend->BeginFrame();
    ui::Canvas::PaintAll(world, painter, { static_cast<float>(width), static_cast<float>(height) });
    // Taken after the layout, whose own changes this frame shows.
    m_PaintedChanges = scene::SceneChanges::Count();
    m_PaintedWidth = width;
    m_PaintedHeight = height;
    m_bPainted = true;
    m_Backend->Present();
    return true;
}

}
