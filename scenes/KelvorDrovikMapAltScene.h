#pragma once

#include "platform/scene/Vector.h"
#include "scenes/MapLayout.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform::scene {
class Scene;
class SceneManager;
}
namespace platform::ui {
class Bitmap;
}

namespace scenes {

// The map scene, added to the game scene: the map canvas with its camera, the map with pan and
// zoom, the regions' land drawn around their boxes, the lines between neighbours, a box for every
// country of the table and for both superpowers, the places of the seven region score panels, and
// the countries' flags for the popups.
// The state mirror binds the country boxes by their widget names; the Chinese Civil War box is
// built hidden for the scenario that shows it. Box places come from the layout file.
class KelvorDrovikMapAltScene
{
public:
    static constexpr const char* k_name = "KelvorDrovikMapAlt";
    static constexpr float k_LandReach = 42;
    static constexpr int k_LandPixelsPerUnit = 4;
    static constexpr platform::scene::Vector2 k_SuperpowerSize { 180, 80 };
    static constexpr platform::scene::Vector2 k_PanelSize { 140, 44 };
    static constexpr int k_FlagWidth = 54;
    static constexpr int k_FlagHeight = 36;

    // The layout is read from the assets root each time the scene is built.
    static void Register(platform::scene::SceneManager& scenes, std::filesystem::path assetsRoot);
    // Without a layout only the frame is built: canvas, camera, map and empty folders.
    static void Build(platform::scene::Scene& scene, const MapLayout* layout);

    // The land under the boxes, one pixel per k_LandPixelsPerUnit map units: each point within
    // k_LandReach of a box takes the colour of the nearest box's region, with a darker seam where
    // two regions meet; the sea is clear.
    static std::shared_ptr<platform::ui::Bitmap> DrawLand(const MapLayout& layout);
    // A country's flag for the popups ("/TempCountryManager"), in its region's colour.
    static std::shared_ptr<platform::ui::Bitmap> DrawFlag(int32_t countryIndex);
};

}
