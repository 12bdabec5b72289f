/*
 * Makes a screen area accept dragged cards and shows this through a glow animator. The drag
 * manager gives the zone its hint, and a drop passes that hint on to the dropped object, whose end
 * listeners then act on it.
 */
#include "motion/DragTargetZone.h"

#include "motion/DragObject.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"

namespace motion {

using platform::ui::PointerEventData;

void DragTargetZone::SetDragOverGlow(platform::anim::Animator* glow)
{
    m_dragOverGlow = glow;
}

void DragTargetZone::SetGlow(const char* parameter)
{
    if (platform::anim::Animator* glow = m_dragOverGlow.Get())
        glow->SetBool(parameter, true);
}

void DragTargetZone::Enter()
{
    SetGlow("Normal");
}

void DragTargetZone::OnPointerEnter(PointerEventData& data)
{
    // A pointer that carries nothing leaves the glow as it is.
    if (data.dragged)
        SetGlow("Highlighted");
}

void DragTargetZone::OnPointerExit(PointerEventData&)
{
    SetGlow("Normal");
}

bool DragTargetZone::OnDrop(PointerEventData& data)
{
    SetGlow("Normal");
    platform::scene::SceneObject* dropped = data.dragged.Get();
    DragObject* dragObject = dropped ? dropped->GetComponent<DragObject>() : nullptr;
    // A hint of 0 means the zone stands for no option now, so the drop is refused and the object's
    // hint stays untouched.
    if (!dragObject || m_DragSelectionHint == 0)
        return false;
    dragObject->SetDragSelectionHint(m_DragSelectionHint);
    return true;
}

std::unique_ptr<platform::scene::Component> DragTargetZone::Clone() const
{
    // The hint is not copied; a clone refuses drops until it is given one.
    auto copy = std::make_unique<DragTargetZone>();
    copy->m_dragOverGlow = m_dragOverGlow;
    return copy;
}

void DragTargetZone::OnCloned(const platform::scene::CloneMap& map)
{
    // Clone leaves the handle on the original's animator; the map exchanges it for the copied one.
    m_dragOverGlow = map.Remap(m_dragOverGlow);
}

}
