#pragma once

#include "cards/KelvorCardManager.h"
#include "scenes/TableLayout.h"

#include <array>
#include <filesystem>

namespace platform::scene {
class Scene;
class SceneManager;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::device {
class Device;
}

namespace scenes {

// The game scene: the controller "/KelvorDrovik" with the popup registry, card manager, animation
// manager and drag manager on its object, and the heads-up canvas "/uGui_HUD" (1920 x 1080
// reference) with the upper bar, the lower bar and its card rows, the table's card places, the
// prompt bar and action confirm buttons, the drop zones, the magnify panel, the popup slots, and
// the layers that markers, flying cards and dragged cards move in, and over them the pause button and
// the pause panel. Every reference of the
// controller that the scene has is set here; the map scene "KelvorDrovikMapAlt" is loaded added
// to it when it starts, and the controller initialises once the map is in. Places come from
// assets/layout/table.csv.
class KelvorDrovikScene
{
public:
    static constexpr const char* k_name = "KelvorDrovik";

    // What the scene's components need from the app; each must outlive the scene.
    struct Services
    {
        std::filesystem::path assetsRoot;
        platform::store::PreferenceStore* preferences { nullptr };
        const cards::KelvorCardManager::TemplateRegistry* cardTemplates { nullptr };
        // Asked to quit when a game is left while the app has no front end to return to.
        platform::device::Device* device { nullptr };
    };

    // The empty parents under "/uGui_HUD/Popups" that the popups are built into, by popup id.
    static constexpr std::array<const char*, 25> k_PopupSlots = { "Coup",
                                                                  "Realign",
                                                                  "War",
                                                                  "SpaceRace",
                                                                  "Trap",
                                                                  "Scoring",
                                                                  "Defcon",
                                                                  "YesNo",
                                                                  "Results",
                                                                  "Bidding",
                                                                  "Ostrel",
                                                                  "DetailsSpaceRace",
                                                                  "DetailsDefcon",
                                                                  "DetailsFinalScoring",
                                                                  "DetailsGameOver",
                                                                  "DetailsRematch",
                                                                  "DetailsTurnTrack",
                                                                  "AnnounceTurn",
                                                                  "AnnounceRoundUSSR",
                                                                  "AnnounceRoundUSA",
                                                                  "AnnounceDefcon",
                                                                  "AnnounceEndTurn",
                                                                  "AnnounceHeadline",
                                                                  "AnnounceReshuffle",
                                                                  "AnnounceOstrel" };

    // Registers both the game scene and the map scene; the layouts are read each time a scene is built.
    static void Register(platform::scene::SceneManager& scenes, Services services);
    static void Build(platform::scene::Scene& scene, const TableLayout& layout, const Services& services);
};

}
