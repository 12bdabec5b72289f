/*
 * Tracks whether a component is live, queues its destruction and passes its routines to the
 * world's scheduler. The world is reached through the owning object, so without one Destroy and
 * StartRoutine log a warning and the stop calls do nothing. SetEnabled computes the combined state
 * and leaves it to SetLive to call a hook when that state really changes.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneChanges.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform::scene {

World* Component::GetWorld() const
{
    return m_Object ? m_Object->GetWorld() : nullptr;
}

void Component::SetEnabled(bool bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    // The scope spans the hook that SetLive may run, so what the hook destroys is freed after it
    // returns.
    World::WalkScope scope(GetWorld());
    SetLive(IsActiveAndEnabled());
}

bool Component::IsActiveAndEnabled() const
{
    return m_bEnabled && m_Object && m_Object->IsActiveInHierarchy() && !m_Object->m_bTornDown;
}

void Component::Destroy()
{
    // A repeated call returns here, so the component is queued once.
    if (m_bDestroyQueued)
        return;
    World* world = GetWorld();
    if (!world) {
        log::Warning(
            "Component::Destroy: the component's object is in no scene; remove it with RemoveComponentImmediate");
        return;
    }
    m_bDestroyQueued = true;
    // A component queued for destruction is no longer drawn.
    SceneChanges::Note();
    world->QueueDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    World* world = GetWorld();
    if (!world) {
        log::Warning("Routine not started: the component's object is in no scene");
        return {};
    }
    World::WalkScope scope(world);
    return world->GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine)
{
    if (World* world = GetWorld())
        world->GetRoutines().Stop(routine);
}

void Component::StopAllRoutines()
{
    if (World* world = GetWorld())
        world->GetRoutines().StopAll(*this);
}

void Component::RunStart()
{
    if (m_bStarted)
        return;
    // Set before the call, so a nested RunStart from within Start cannot run it again.
    m_bStarted = true;
    Start();
}

void Component::SetLive(bool bLive)
{
    if (m_bLive == bLive)
        return;
    // Stored before the hooks run: if OnEnable disables the component, the nested call sees it
    // live and runs OnDisable.
    m_bLive = bLive;
    SceneChanges::NoteStructure();
    if (bLive)
        OnEnable();
    else
        OnDisable();
}

}
