/*
 * Matches the active state of the drop zones to the current drag once per frame.
 */
#include "scenes/DropZoneRow.h"

#include "platform/scene/SceneObject.h"

namespace scenes {

void DropZoneRow::LateUpdate()
{
    const motion::DragManager* drags = m_DragManager.Get();
    // A missing drag manager counts as no drag, which hides the zones.
    const bool bDragging = drags != nullptr && drags->IsDraggingObject();
    for (const auto& handle : m_Zones)
        if (motion::DragTargetZone* zone = handle.Get()) {
            // A hint of 0 keeps the zone hidden.
            const bool bShown = bDragging && zone->GetDragSelectionHint() != 0;
            if (zone->GetObject()->IsActiveSelf() != bShown)
                zone->GetObject()->SetActive(bShown);
        }
}

}
