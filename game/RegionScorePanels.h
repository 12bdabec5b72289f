#pragma once

#include "game/IScorePanel.h"
#include "platform/scene/Handle.h"

#include <array>

namespace platform::scene {
class World;
}

namespace game {

// The map's seven region score panels, numbered 1 Europe to 7 Southeast Asia, drawn each frame
// from the library's running score. A panel the map lacks is skipped.
class RegionScorePanels
{
public:
    static constexpr std::array<const char*, 7> k_Names { "Europe",         "Asia",         "MiddleEast",   "Africa",
                                                          "CentralAmerica", "SouthAmerica", "SouthEastAsia" };

    // Looks the panels up on the map and numbers them.
    void Find(platform::scene::World* world);
    void Refresh();

private:
    std::array<platform::scene::Handle<IScorePanel>, k_Names.size()> m_Panels {};
};

}
