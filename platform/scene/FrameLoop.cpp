#include "platform/scene/FrameLoop.h"

#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace platform::scene {

void FrameLoop::Step(double realDelta)
{
    // One scope for the whole frame: what the hooks destroy at once is freed after them.
    World::WalkScope scope(&m_World);
    Time& time = m_World.GetTime();
    time.BeginFrame(realDelta);
    while (time.NextFixedStep())
        m_World.RunFixedUpdate();
    m_World.GetSceneManager().Update();
    m_World.RunUpdate();
    m_World.GetRoutines().RunPass(RoutineScheduler::EPass::AfterUpdate);
    m_World.RunLateUpdate();
    m_World.GetRoutines().RunPass(RoutineScheduler::EPass::EndOfFrame);
    m_World.FlushDestroyQueue();
    if (OnRender)
        OnRender();
    if (OnInput)
        OnInput();
}

}
