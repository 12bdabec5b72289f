/*
 * Builds the banners of both sides and the manager that holds them. For each kind, Build puts a
 * USSR and a US banner in the same grid cell and stores each under the kind's index. All start
 * hidden, and no set is active until SetLocalSuperpower picks one.
 */
#include "popups/ActionBannerManager.h"

#include "motion/DragTargetZone.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;

namespace {

constexpr float k_AreaWidth = 1440;
constexpr float k_BannerHeight = 82;
constexpr float k_Gap = 10;
constexpr int k_Columns = 7;

// Row and column of each kind, in the order of ActionBannerManager::k_Kinds.
constexpr std::array<std::array<int, 2>, ActionBannerManager::k_KindCount> k_Places { {
    { 1, 0 }, // Generic
    { 0, 1 }, // OpponentEvent
    { 0, 0 }, // PlayEvent
    { 0, 2 }, // OpsInfluence
    { 0, 3 }, // OpsRealignment
    { 0, 4 }, // OpsCoup
    { 0, 5 }, // SpaceRace
    { 1, 2 }, // OpsInfluenceBottom
    { 1, 3 }, // OpsRealignmentBottom
    { 1, 4 }, // OpsCoupBottom
    { 1, 5 }, // SpaceRaceBottom
    { 1, 1 }, // Headline
    { 1, 6 }, // Discard
    { 0, 6 }, // ScoringCard
} };

SceneObject* AddBanner(SceneObject& area, const ActionBannerManager::KindDefinition& kind, const char* side,
                       PopupKit::Color face)
{
    // Six gaps of 10 leave 1380 for seven columns, about 197.1 each. The last column then starts
    // near 1242.9 and ends at the full 1440.
    const float width = (k_AreaWidth - (k_Columns - 1) * k_Gap) / k_Columns;
    // The lookup goes by the enum's value, so adding or moving a kind means changing k_Places in
    // step.
    const auto& [row, column] = k_Places[static_cast<std::size_t>(kind.kind)];
    // Rows are 98 apart, the banner's 82 plus a gap of 16.
    const PopupKit::Rect rect { static_cast<float>(column) * (width + k_Gap),
                                static_cast<float>(row) * (k_BannerHeight + 16), width, k_BannerHeight };
    SceneObject* banner = PopupKit::AddBox(area, std::string("Banner_") + kind.name + "_" + side, rect);
    // A drop must hit the banner; the lower operation banners only say what the operations may do.
    const bool bZone = kind.zone != ActionBannerManager::k_NoZone;
    PopupKit::AddImage(*banner, face, bZone);
    PopupKit::AddText(*banner, "Text", { 4, 0, width - 8, k_BannerHeight }, kind.label, 24);
    // SetLocalSuperpower fetches this component from the banner to fill the zone table, so it goes
    // on exactly the kinds that have a zone.
    if (bZone)
        banner->AddComponent<motion::DragTargetZone>();
    banner->SetActive(false);
    return banner;
}

}

ActionBannerManager* ActionBannerManager::Build(SceneObject& controllerObject, SceneObject& area,
                                                motion::DragManager* drags)
{
    auto* manager = controllerObject.AddComponent<ActionBannerManager>();
    manager->m_DragManager = drags;
    for (const KindDefinition& kind : k_Kinds) {
        manager->m_BannersUSSR[Index(kind.kind)] = AddBanner(area, kind, "USSR", PopupKit::k_USSR);
        manager->m_BannersUS[Index(kind.kind)] = AddBanner(area, kind, "US", PopupKit::k_USA);
    }
    return manager;
}

}
