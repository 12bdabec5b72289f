#pragma once

#include <functional>

namespace platform::scene {

class World;

// Drives one world frame by frame. Step runs, in order: the fixed steps due (50 Hz of game
// time), the background scene loads, Update (with Start first), the routines, LateUpdate, the
// end-of-frame routines, the deferred destruction, then the render and input hooks. Headless, the
// app passes a fixed delta, so N frames always run the same way.
class FrameLoop
{
public:
    explicit FrameLoop(World& world) : m_World(world) { }

    // One frame of realDelta seconds.
    void Step(double realDelta);

    World& GetWorld() const { return m_World; }

    // Set by the app: draw the frame, then gather the input the next frame will see.
    std::function<void()> OnRender;
    std::function<void()> OnInput;

private:
    World& m_World;
};

}
