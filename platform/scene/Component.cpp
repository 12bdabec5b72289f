#include "platform/scene/Component.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform::scene {

void Component::SetEnabled(bool bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    SetLive(IsActiveAndEnabled());
}

bool Component::IsActiveAndEnabled() const
{
    return m_bEnabled && m_object && m_object->IsActiveInHierarchy() && !m_object->m_bTornDown;
}

void Component::Destroy()
{
    if (m_bDestroyQueued || !m_object)
        return;
    m_bDestroyQueued = true;
    if (World* world = m_object->GetWorld())
        world->QueueDestroy(*this);
}

void Component::RunStart()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    Start();
}

void Component::SetLive(bool bLive)
{
    if (m_bLive == bLive)
        return;
    m_bLive = bLive;
    if (bLive)
        OnEnable();
    else
        OnDisable();
}

}
