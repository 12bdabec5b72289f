/*
 * Keeps hover, press and selection flags from events, reduces them to one state and tints the
 * target graphic with that state's colour. GetState works the state out afresh on each call; the
 * handlers and setters that affect it finish with ApplyState, and Update repeats that each frame.
 * Selection goes through the event system: a press asks it to select this object, and the flag is
 * set in OnSelect.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

void Selectable::Awake()
{
    if (!m_TargetGraphic)
        m_TargetGraphic = GetObject()->GetComponent<Graphic>();
    ApplyState();
}

void Selectable::OnCloned(const scene::CloneMap& map)
{
    m_TargetGraphic = map.Remap(m_TargetGraphic);
    m_TabNext = map.Remap(m_TabNext);
    m_TabPrevious = map.Remap(m_TabPrevious);
}

void Selectable::SetInteractable(bool bInteractable)
{
    m_bInteractable = bInteractable;
    ApplyState();
}

bool Selectable::IsInteractable() const
{
    return m_bInteractable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    m_TargetGraphic = graphic;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    m_Colors = colors;
    ApplyState();
}

// The first match wins: a selected widget under the pointer reports Selected, and one made
// non-interactable during a press reports Disabled although m_bPointerDown is still set.
Selectable::EState Selectable::GetState() const
{
    if (!IsInteractable())
        return EState::Disabled;
    if (m_bPointerDown)
        return EState::Pressed;
    if (m_bSelected)
        return EState::Selected;
    if (m_bPointerInside)
        return EState::Highlighted;
    return EState::Normal;
}

void Selectable::ApplyState()
{
    Graphic* graphic = m_TargetGraphic.Get();
    if (!graphic)
        return;
    // In the order of EState.
    const Color tints[] { m_Colors.normal, m_Colors.highlighted, m_Colors.pressed, m_Colors.selected,
                          m_Colors.disabled };
    // Pressed has the value 2 and picks the third colour. A new enumerator needs its colour at the
    // same place, or this index reads a wrong entry or past the end.
    graphic->SetStateTint(tints[static_cast<size_t>(GetState())]);
}

void Selectable::Update()
{
    // Canvas groups above may have changed what this can do.
    ApplyState();
}

void Selectable::OnDisable()
{
    m_bPointerInside = false;
    m_bPointerDown = false;
    // Another object may hold the selection by now, and that one must be left alone.
    if (m_bSelected)
        if (EventSystem* system = EventSystem::Current(); system && system->GetSelected() == GetObject())
            system->SetSelected(nullptr);
    m_bSelected = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    m_bPointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_bPointerInside = false;
    ApplyState();
}

bool Selectable::OnPointerDown(PointerEventData& data)
{
    // The press is taken even when not interactable, so it does not fall through to what is behind.
    if (data.button != input::EMouseButton::Left || !IsInteractable())
        return true;
    m_bPointerDown = true;
    if (EventSystem* system = EventSystem::Current())
        system->SetSelected(GetObject());
    ApplyState();
    return true;
}

// Ignores interactability, so a press still ends if the widget was blocked in the meantime.
void Selectable::OnPointerUp(PointerEventData&)
{
    m_bPointerDown = false;
    ApplyState();
}

void Selectable::OnSelect()
{
    m_bSelected = true;
    ApplyState();
}

void Selectable::OnDeselect()
{
    m_bSelected = false;
    ApplyState();
}

}
