#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace board {

// The country flags by display name, for the popups that show a country ("Spain/Portugal" is
// listed under that name). Lives on "/TempCountryManager".
class TempCountryManager : public platform::scene::Component
{
public:
    static constexpr const char* k_ScenePath = "/TempCountryManager";

    struct Entry
    {
        std::string name;
        platform::ui::Sprite flag;
    };

    // The flag of the first entry named exactly so; null (and a log line) when none is.
    const platform::ui::Sprite* GetFlag(std::string_view name) const;

    // Scene data.
    std::vector<Entry> m_Flags;
};

}
