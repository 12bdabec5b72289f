/*
 * Keeps the list of toggles that belong together and turns the rest off when one goes on. Toggles
 * add and remove themselves, and the list holds handles, so entries whose toggle is gone are
 * skipped when read and dropped at the next Unregister. The rule against turning the last one off
 * is enforced in Toggle::Set, which asks ActiveToggles.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform::ui {

void ToggleGroup::Register(Toggle& toggle)
{
    // A toggle may register more than once, from SetGroup and again from Awake, but is listed
    // once.
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end())
        m_Toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    std::erase_if(m_Toggles, [&toggle](const scene::Handle<Toggle>& item) { return !item || item.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> toggles;
    for (const auto& toggle : m_Toggles)
        if (toggle)
            toggles.push_back(toggle.Get());
    return toggles;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> toggles = Toggles();
    std::erase_if(toggles, [](const Toggle* toggle) { return !toggle->IsOn(); });
    return toggles;
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    // Over a snapshot: a listener of one toggle may change the group.
    for (Toggle* other : Toggles())
        if (other != &toggle && other->IsOn())
            other->Set(false, true);
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool bAllowed = m_bAllowSwitchOff;
    // Lifted for the loop, as the last toggle on would otherwise refuse to go off.
    m_bAllowSwitchOff = true;
    for (Toggle* toggle : Toggles())
        toggle->Set(false, true);
    m_bAllowSwitchOff = bAllowed;
}

}
