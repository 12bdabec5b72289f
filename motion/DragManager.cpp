/*
 * Keeps the shared state of a drag: the object being dragged and the hint each drop zone stands
 * for. Filling the zones wipes the old hints first, then finds the zone of each offered hint in
 * the hint table. Separately, it listens for focus changes on the current event system and cancels
 * the running drag on either kind of change.
 */
#include "motion/DragManager.h"

#include "game/GameOptions.h"
#include "motion/DragObject.h"
#include "motion/DragTargetZone.h"
#include "platform/ui/EventSystem.h"

namespace motion {

using platform::scene::Handle;

void DragManager::SetDraggingObject(DragObject* object)
{
    m_DraggingObject = object;
}

DragTargetZone* DragManager::GetDragTargetZone(int32_t zoneIndex) const
{
    // Number 0 stands for no zone in the table rows, so valid numbers run from 1 to the count less
    // one.
    if (zoneIndex <= 0 || zoneIndex >= InterfaceSelectionHints::k_DragTargetZoneCount)
        return nullptr;
    return m_DragTargetZones[static_cast<std::size_t>(zoneIndex)].Get();
}

void DragManager::SetDragTargetZone(int32_t zoneIndex, DragTargetZone* zone)
{
    if (zoneIndex <= 0 || zoneIndex >= InterfaceSelectionHints::k_DragTargetZoneCount)
        return;
    m_DragTargetZones[static_cast<std::size_t>(zoneIndex)] = zone;
}

void DragManager::SetDragTargetZones(uint16_t selectionID)
{
    ClearDragTargetZones();
    const std::vector<game::GameOptions::SelectionHint> hints = game::GameOptions::GetSelectionHints(selectionID);
    // In list order, so a zone that stands for several offered hints keeps the last one.
    for (const game::GameOptions::SelectionHint hint : hints) {
        const DragSelectionHintDefinition* row = InterfaceSelectionHints::FindDragSelectionHint(hint);
        if (!row)
            continue;
        const auto code = static_cast<uint16_t>(hint);
        if (DragTargetZone* zone = GetDragTargetZone(row->m_DragTargetZoneIndex))
            zone->SetDragSelectionHint(code);
        // The shortcut zone joins in only for a sole offered hint; with two hints each goes to its
        // main zone alone.
        if (row->m_DragTargetZoneShortcut != 0 && hints.size() == 1)
            if (DragTargetZone* shortcut = GetDragTargetZone(row->m_DragTargetZoneShortcut))
                shortcut->SetDragSelectionHint(code);
    }
}

void DragManager::ClearDragTargetZones()
{
    for (const Handle<DragTargetZone>& zone : m_DragTargetZones)
        if (zone)
            zone->SetDragSelectionHint(0);
}

void DragManager::OnApplicationFocus(bool)
{
    if (DragObject* dragged = GetDraggingObject())
        dragged->OnCancelDrag(nullptr);
}

void DragManager::OnEnable()
{
    BindFocusEvents();
}

void DragManager::OnDisable()
{
    UnbindFocusEvents();
}

void DragManager::Update()
{
    BindFocusEvents();
}

void DragManager::BindFocusEvents()
{
    // Keeps the call from every update cheap once bound. If the bound event system is destroyed
    // the handle reads empty, and the next update binds to its successor.
    if (m_FocusEvents)
        return;
    platform::ui::EventSystem* events = platform::ui::EventSystem::Current();
    if (!events)
        return;
    m_FocusEvents = events;
    // The listener holds a handle, so a focus event that arrives after this manager is gone does
    // nothing.
    const Handle<DragManager> self(this);
    m_FocusListener = events->OnApplicationFocus.Add([self](bool bFocused) {
        if (self)
            self->OnApplicationFocus(bFocused);
    });
}

void DragManager::UnbindFocusEvents()
{
    if (platform::ui::EventSystem* events = m_FocusEvents.Get())
        events->OnApplicationFocus.Remove(m_FocusListener);
    m_FocusEvents.Reset();
}

}
