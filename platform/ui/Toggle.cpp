/*
 * Flips a switch on click or submit and keeps its check graphic, its group and its listeners in
 * step. Every change of state goes through Set, which may refuse it, then updates the graphic, the
 * group and the listeners in that order. The toggle registers with its group in Awake or SetGroup
 * and leaves it in OnDestroy, and the group calls back into Set to turn the others off.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

void Toggle::Awake()
{
    Selectable::Awake();
    if (ToggleGroup* group = m_Group.Get())
        group->Register(*this);
    ShowCheck();
}

void Toggle::OnCloned(const scene::CloneMap& map)
{
    Selectable::OnCloned(map);
    m_CheckGraphic = map.Remap(m_CheckGraphic);
    m_Group = map.Remap(m_Group);
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = m_Group.Get())
        group->Unregister(*this);
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    m_CheckGraphic = graphic;
    ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_Group.Get())
        old->Unregister(*this);
    m_Group = group;
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins: those already on in the new group are turned off.
        if (m_bOn)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool bOn)
{
    Set(bOn, true);
}

void Toggle::SetIsOnWithoutNotify(bool bOn)
{
    Set(bOn, false);
}

void Toggle::Set(bool bOn, bool bNotify)
{
    if (bOn == m_bOn)
        return;
    ToggleGroup* group = m_Group.Get();
    // The only toggle on in a group that needs one stays on.
    if (!bOn && group && !group->GetAllowSwitchOff() && group->ActiveToggles().size() <= 1)
        return;
    // Must be set before the group is told. The others are then turned off through this same
    // method, and each may go off only because this one already counts as on.
    m_bOn = bOn;
    ShowCheck();
    if (bOn && group)
        group->NotifyToggleOn(*this);
    // Comes last, so listeners find the group settled. bNotify covers this toggle only; those the
    // group turns off always notify.
    if (bNotify)
        OnValueChanged.Invoke(m_bOn);
}

void Toggle::ShowCheck()
{
    if (Graphic* check = m_CheckGraphic.Get())
        check->SetEnabled(m_bOn);
}

bool Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.button == input::EMouseButton::Left && IsInteractable())
        SetIsOn(!m_bOn);
    // The click is taken even when it flips nothing, so it does not go on to a parent.
    return true;
}

bool Toggle::OnSubmit()
{
    if (!IsInteractable())
        return false;
    SetIsOn(!m_bOn);
    return true;
}

}
