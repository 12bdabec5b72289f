/*
 * Resolves the pointer's dragged object to a drag source that is really dragging, and turns enter,
 * exit and drop into colour and notification events. Entering is filtered by that check, while
 * leaving restores the normal colour unconditionally. Announce stores the colour before raising
 * the event, so listeners can read the new value from the target too.
 */
#include "shell/UI_DropTarget.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventData.h"
#include "shell/UI_DragSource.h"

namespace shell {

UI_DragSource* UI_DropTarget::GetDroppedObject(const platform::ui::PointerEventData& data)
{
    const platform::scene::SceneObject* dragged = data.dragged.Get();
    UI_DragSource* source = dragged ? dragged->GetComponent<UI_DragSource>() : nullptr;
    // A gesture that the start restriction held back carries no drag: it neither highlights nor drops.
    return source && source->IsDragging() ? source : nullptr;
}

void UI_DropTarget::Announce(platform::ui::Color color)
{
    currentTargetColor = color;
    m_OnColorChangeEvent.Invoke(*this, color);
}

void UI_DropTarget::OnPointerEnter(platform::ui::PointerEventData& data)
{
    if (!GetDroppedObject(data))
        return;
    Announce(highlightColor);
    m_OnPointerEnterEvent.Invoke(*this);
}

void UI_DropTarget::OnPointerExit(platform::ui::PointerEventData& data)
{
    (void)data;
    Announce(normalColor);
    m_OnPointerExitEvent.Invoke(*this);
}

bool UI_DropTarget::OnDrop(platform::ui::PointerEventData& data)
{
    // The target returns to normal before the drop is announced, even for a gesture that carries
    // no drag.
    Announce(normalColor);
    m_OnPointerExitEvent.Invoke(*this);
    if (UI_DragSource* source = GetDroppedObject(data))
        m_OnDropEvent.Invoke(*source, *this);
    return true;
}

}
