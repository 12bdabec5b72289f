#include "platform/scene/FrameLoop.h"

#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace platform::scene {

void FrameLoop::Step(double realDelta)
{
    // One scope for the whole frame: what the hooks destroy at once is freed after them.
    World::WalkScope scope(&m_world);
    Time& time = m_world.GetTime();
    time.BeginFrame(realDelta);
    while (time.NextFixedStep())
        m_world.RunFixedUpdate();
    m_world.GetSceneManager().Update();
    m_world.RunUpdate();
    m_world.GetRoutines().RunPass(RoutineScheduler::EPass::AfterUpdate);
    m_world.RunLateUpdate();
    m_world.GetRoutines().RunPass(RoutineScheduler::EPass::EndOfFrame);
    m_world.FlushDestroyQueue();
    if (OnRender)
        OnRender();
    if (OnInput)
        OnInput();
}

}
