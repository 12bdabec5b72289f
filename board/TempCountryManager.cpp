/*
 * Finds a flag by a linear, case-sensitive search; the returned pointer aims into m_Flags, so
 * changing that list can invalidate it.
 */
#include "board/TempCountryManager.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace board {

const platform::ui::Sprite* TempCountryManager::GetFlag(std::string_view name) const
{
    const auto found
        = std::find_if(m_Flags.begin(), m_Flags.end(), [&](const Entry& entry) { return entry.name == name; });
    if (found == m_Flags.end()) {
        platform::log::Error("Unable to find country with name:{}", name);
        return nullptr;
    }
    return &found->flag;
}

}
