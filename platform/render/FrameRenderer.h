#pragma once

#include <cstdint>

namespace platform::scene {
class World;
}

namespace platform::render {

class RenderBackend;

// Paints the canvases of a world through a backend each frame that can show something new: after
// a change in any scene (see scene::SceneChanges), a new frame size, or when the backend lost its
// picture. Otherwise the frame is skipped whole, without layout, walk or present: a table that
// waits for the player costs next to nothing.
class FrameRenderer
{
public:
    explicit FrameRenderer(RenderBackend& backend) : m_Backend(&backend) { }

    // True when the frame was painted and presented.
    bool Render(const scene::World& world);

private:
    RenderBackend* m_Backend;
    bool m_bPainted { false };
    uint64_t m_PaintedChanges { 0 };
    int m_PaintedWidth { 0 };
    int m_PaintedHeight { 0 };
};

}
