/*
 * Keeps at most one target icon shown by remembering it in m_ActiveTargetIcon, which the next call
 * hides before choosing from the side's list.
 */
#include "board/MarkerTargetCountry.h"

namespace board {

void MarkerTargetCountry::SetTargetIcon(bool bUSSR, int32_t iconIndex)
{
    if (m_ActiveTargetIcon) {
        m_ActiveTargetIcon->SetActive(false);
        m_ActiveTargetIcon.Reset();
    }
    // The old icon is already hidden here, so an index of 0 or less simply clears the marker.
    if (iconIndex < 1)
        return;
    const auto& icons = bUSSR ? m_TargetIcons_USSR : m_TargetIcons_US;
    if (static_cast<size_t>(iconIndex) > icons.size())
        return;
    // Indices count from 1: icon 3 is element 2, and an index past the list shows nothing.
    const auto& icon = icons[static_cast<size_t>(iconIndex) - 1];
    if (!icon)
        return;
    icon->SetActive(true);
    m_ActiveTargetIcon = icon;
}

std::unique_ptr<platform::scene::Component> MarkerTargetCountry::Clone() const
{
    auto copy = std::make_unique<MarkerTargetCountry>();
    copy->m_TargetIcons_USSR = m_TargetIcons_USSR;
    copy->m_TargetIcons_US = m_TargetIcons_US;
    copy->m_ActiveTargetIcon = m_ActiveTargetIcon;
    return copy;
}

void MarkerTargetCountry::OnCloned(const platform::scene::CloneMap& map)
{
    for (auto& icon : m_TargetIcons_USSR)
        icon = map.Remap(icon);
    for (auto& icon : m_TargetIcons_US)
        icon = map.Remap(icon);
    m_ActiveTargetIcon = map.Remap(m_ActiveTargetIcon);
}

}
