#include "scenes/KelvorDrovikMapAltScene.h"

#include "scenes/MapCameraView.h"
#include "scenes/WidgetKit.h"

#include "board/Country.h"
#include "board/CountryWidgetBuilder.h"
#include "board/Country_SuperpowerHighlight.h"
#include "board/PinchZoomMap.h"
#include "board/TempCountryManager.h"
#include "board/TransformMap.h"
#include "board/hud/ScorePanel.h"
#include "platform/log/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace scenes {

using namespace platform;
using board::Country;
using board::CountryWidgetBuilder;
using board::ECountryRegion;
using scene::SceneObject;
using scene::Vector2;
using ui::Color;

namespace {

constexpr Color k_Sea { 0.09f, 0.17f, 0.28f, 1 };
constexpr Color k_LinkColor { 0.12f, 0.12f, 0.16f, 0.9f };
constexpr Color k_PanelColor { 0.06f, 0.08f, 0.12f, 0.82f };
constexpr Color k_PanelInk { 0.95f, 0.93f, 0.86f, 1 };
constexpr Vector2 k_SuperpowerSize = KelvorDrovikMapAltScene::k_SuperpowerSize;
constexpr Vector2 k_PanelSize = KelvorDrovikMapAltScene::k_PanelSize;
constexpr float k_BarLeft = 64;
constexpr float k_BarHeight = 8;
constexpr float k_IconSize = 14;
constexpr float k_BarGlideTime = 0.5f;
constexpr Color k_BarTrack { 0.2f, 0.22f, 0.26f, 1 };
constexpr Color k_IconColor { 1, 0.85f, 0.3f, 1 };
// The special rules a score panel marks, in its icon order: a discarded scoring card, a DEFCON
// restriction, Formosan Resolution, Shuttle Diplomacy, Chernobyl, Allied Berlin.
constexpr std::array<const char*, 6> k_RuleIcons = { "S", "D", "F", "SD", "C", "B" };
constexpr float k_LinkWidth = 3;
// A link longer than half the map runs round the back of the world: two stubs to the edges.
constexpr float k_LongestDirectLink = MapLayout::k_Width / 2;
constexpr float k_WidestFov = board::PinchZoomMap::k_DefaultMaxPerspectiveFOV;
constexpr float k_MapSpeedAtClosestZoom = 0.135f;

struct RegionColor
{
    ECountryRegion region;
    Color color;
};
constexpr std::array k_RegionColors = {
    RegionColor { ECountryRegion::WESTERN_EUROPE, { 0.45f, 0.58f, 0.86f, 1 } },
    RegionColor { ECountryRegion::EASTERN_EUROPE, { 0.64f, 0.47f, 0.80f, 1 } },
    RegionColor { ECountryRegion::EUROPE, { 0.55f, 0.52f, 0.84f, 1 } },
    RegionColor { ECountryRegion::MIDDLE_EAST, { 0.38f, 0.70f, 0.64f, 1 } },
    RegionColor { ECountryRegion::ASIA, { 0.91f, 0.60f, 0.30f, 1 } },
    RegionColor { ECountryRegion::SOUTHEAST_ASIA, { 0.87f, 0.79f, 0.32f, 1 } },
    RegionColor { ECountryRegion::AFRICA, { 0.77f, 0.45f, 0.32f, 1 } },
    RegionColor { ECountryRegion::CENTRAL_AMERICA, { 0.50f, 0.74f, 0.38f, 1 } },
    RegionColor { ECountryRegion::SOUTH_AMERICA, { 0.82f, 0.55f, 0.62f, 1 } },
};

// Score panel key and the name it shows.
constexpr std::array<std::pair<const char*, const char*>, 7> k_PanelTitles = { {
    { "Europe", "Europe" },
    { "Asia", "Asia" },
    { "MiddleEast", "Middle East" },
    { "Africa", "Africa" },
    { "CentralAmerica", "Central America" },
    { "SouthAmerica", "South America" },
    { "SouthEastAsia", "SE Asia" },
} };

// The region presets of the map, by region button: the regions whose boxes each one frames. The
// tutorial relies on 0 Europe, 1 Central America, 3 the Middle East and 5 Southeast Asia.
constexpr std::array<std::array<ECountryRegion, 3>, 6> k_PresetRegions = { {
    { ECountryRegion::WESTERN_EUROPE, ECountryRegion::EASTERN_EUROPE, ECountryRegion::EUROPE },
    { ECountryRegion::CENTRAL_AMERICA, ECountryRegion::CENTRAL_AMERICA, ECountryRegion::CENTRAL_AMERICA },
    { ECountryRegion::SOUTH_AMERICA, ECountryRegion::SOUTH_AMERICA, ECountryRegion::SOUTH_AMERICA },
    { ECountryRegion::MIDDLE_EAST, ECountryRegion::MIDDLE_EAST, ECountryRegion::MIDDLE_EAST },
    { ECountryRegion::AFRICA, ECountryRegion::AFRICA, ECountryRegion::AFRICA },
    { ECountryRegion::SOUTHEAST_ASIA, ECountryRegion::SOUTHEAST_ASIA, ECountryRegion::SOUTHEAST_ASIA },
} };

Color ColorOf(ECountryRegion region)
{
    for (const RegionColor& entry : k_RegionColors)
        if (entry.region == region)
            return entry.color;
    return k_Sea;
}

// Layout points are y down from the top-left; interface positions are y up from the centre.
Vector2 ToCentred(MapLayout::Point point)
{
    return { point.x - MapLayout::k_Width / 2, MapLayout::k_Height / 2 - point.y };
}

ui::Image* AddImage(SceneObject& parent, std::string name, Vector2 centre, Vector2 size, Color color)
{
    SceneObject* object = parent.CreateChild(std::move(name));
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    auto* image = object->AddComponent<ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The folder a row's widget lives in, read off its scene path ("Europe", "Asia", ...).
std::string FolderOf(int32_t id)
{
    const std::string path = Country::GetPathName(id, true);
    const size_t root = std::string_view(Country::k_WidgetRoot).size();
    return path.substr(root, path.rfind('/') - root);
}

SceneObject* FolderFor(SceneObject& widgets, int32_t id)
{
    const std::string name = FolderOf(id);
    SceneObject* folder = widgets.Find(name);
    return folder ? folder : WidgetKit::AddFolder(widgets, name);
}

void AddLink(SceneObject& links, const std::string& name, Vector2 from, Vector2 to)
{
    const Vector2 delta = to - from;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    ui::Image* line = AddImage(links, name, (from + to) * 0.5f, { length, k_LinkWidth }, k_LinkColor);
    line->GetObject()->SetLocalRotationZ(std::atan2(delta.y, delta.x) * 180 / std::numbers::pi_v<float>);
}

// One line per pair of neighbours that both have a box; the Chinese Civil War box comes and goes
// with its scenario, so it has none.
void BuildLinks(SceneObject& links, const MapLayout& layout)
{
    for (int32_t id = 1; id < MapLayout::k_LastCountry; ++id) {
        const MapLayout::Box* box = layout.FindBox(id);
        if (!box)
            continue;
        for (const board::ECountry neighbour : Country::GetDefinition(id)->AdjacentCountries) {
            const int32_t other = static_cast<int32_t>(neighbour);
            const MapLayout::Box* otherBox = layout.FindBox(other);
            if (other <= id || other >= MapLayout::k_LastCountry || !otherBox)
                continue;
            const std::string name = "Link_" + std::to_string(id) + "_" + std::to_string(other);
            const Vector2 from = ToCentred(box->centre);
            const Vector2 to = ToCentred(otherBox->centre);
            if (std::fabs(to.x - from.x) <= k_LongestDirectLink) {
                AddLink(links, name, from, to);
                continue;
            }
            const float edge = MapLayout::k_Width / 2;
            for (const Vector2 end : { from, to })
                AddLink(links, name, end, { end.x < 0 ? -edge : edge, end.y });
        }
    }
}

void BuildCountries(SceneObject& widgets, const MapLayout& layout)
{
    for (const MapLayout::Box& box : layout.countries) {
        Country* country
            = CountryWidgetBuilder::BuildCountryWidget(*FolderFor(widgets, box.id), box.id, ToCentred(box.centre));
        // Dark ink does not read on the battleground header.
        if (Country::GetDefinition(box.id)->bIsBattleground && country->m_NameText)
            country->m_NameText->SetColor(Color::White());
        if (box.id == static_cast<int32_t>(board::ECountry::CHINESECIVILWAR))
            country->GetObject()->SetActive(false);
    }
}

// The superpower boxes sit where the table's rows 1 and 2 would put a widget, under "none/".
void BuildSuperpowers(SceneObject& widgets, const MapLayout& layout)
{
    for (const MapLayout::Box& box : layout.superpowers) {
        const bool bUSA = box.id == static_cast<int32_t>(board::ECountry::USA);
        const Color color = bUSA ? CountryWidgetBuilder::k_USColor : CountryWidgetBuilder::k_USSRColor;
        ui::Image* face = AddImage(*FolderFor(widgets, box.id), Country::GetDefinition(box.id)->CountryName,
                                   ToCentred(box.centre), k_SuperpowerSize, color);
        WidgetKit::AddLabel(*face->GetObject(), bUSA ? "USA" : "USSR", 34, Color::White());
        auto* highlight = face->GetObject()->AddComponent<board::Country_SuperpowerHighlight>();
        highlight->m_bIsUSA = bUSA;
        for (const board::ECountry neighbour : Country::GetDefinition(box.id)->AdjacentCountries) {
            const std::string path = Country::GetPathName(static_cast<int32_t>(neighbour), true);
            SceneObject* found = widgets.Find(path.substr(std::string_view(Country::k_WidgetRoot).size()));
            if (Country* country = found ? found->GetComponent<Country>() : nullptr)
                highlight->m_adjacentCountries.emplace_back(country);
        }
    }
}

// A bar of a score panel: a dark track with the side's fill over it, filled to 0 at first.
ui::Image* AddScoreBar(SceneObject& panel, const char* name, float top, Color color)
{
    SceneObject* track = WidgetKit::AddBox(panel, name, { k_BarLeft, top, k_PanelSize.x - k_BarLeft - 4, k_BarHeight });
    WidgetKit::AddImage(*track, k_BarTrack);
    SceneObject* fill = WidgetKit::AddFolder(*track, "Fill");
    ui::Image* bar = WidgetKit::AddImage(*fill, color);
    bar->SetType(ui::Image::EType::Filled);
    bar->SetFillMethod(ui::Image::EFillMethod::Horizontal);
    bar->SetFillAmount(0);
    return bar;
}

// Each panel: the region's name, a bar per side, and the icons of the special rules in a row
// above it (hidden until a rule bears on the region).
void BuildScoringPanels(SceneObject& gameMap, const MapLayout* layout)
{
    SceneObject* scoring = WidgetKit::AddFolder(gameMap, "RegionScoring");
    if (!layout)
        return;
    for (const MapLayout::Panel& panel : layout->scoringPanels) {
        const auto title = std::find_if(k_PanelTitles.begin(), k_PanelTitles.end(),
                                        [&](const auto& entry) { return panel.name == entry.first; });
        ui::Image* face
            = AddImage(*scoring, "Scoring_" + panel.name, ToCentred(panel.centre), k_PanelSize, k_PanelColor);
        SceneObject* object = face->GetObject();
        SceneObject* titleBox = WidgetKit::AddBox(*object, "Title", { 4, 0, k_BarLeft - 6, k_PanelSize.y });
        WidgetKit::AddLabel(*titleBox, title->second, 13, k_PanelInk, ui::EAlignment::MiddleLeft)->SetWrapping(true);
        auto* score = object->AddComponent<hud::ScorePanel>();
        // A press on the panel opens the region's scoring.
        face->SetRaycastTarget(true);
        auto* press = object->AddComponent<ui::Button>();
        press->SetTargetGraphic(face);
        WidgetKit::Bind(*press, *score, &hud::ScorePanel::WasPressed);
        const float barsTop = (k_PanelSize.y - 2 * k_BarHeight - 4) / 2;
        score->m_ImageUSSR = AddScoreBar(*object, "BarUSSR", barsTop, CountryWidgetBuilder::k_USSRColor);
        score->m_ImageUSA = AddScoreBar(*object, "BarUSA", barsTop + k_BarHeight + 4, CountryWidgetBuilder::k_USColor);
        score->m_animateTime = k_BarGlideTime;
        std::array<platform::scene::Handle<SceneObject>*, 6> icons
            = { &score->m_IconScoringCardDiscarded, &score->m_IconDefconRestiction, &score->m_IconFormosanResolution,
                &score->m_IconShuttleDiplomacy,     &score->m_IconChernobyl,        &score->m_IconAlliedBerlin };
        for (size_t i = 0; i < icons.size(); ++i) {
            SceneObject* icon = WidgetKit::AddBox(
                *object, std::string("Icon_") + k_RuleIcons[i],
                { static_cast<float>(i) * (k_IconSize + 2), -k_IconSize - 2, k_IconSize, k_IconSize });
            WidgetKit::AddImage(*icon, k_IconColor);
            WidgetKit::AddLabel(*icon, k_RuleIcons[i], 10, Color::Black());
            *icons[i] = icon;
        }
    }
}

// The map rows and columns that each region button's preset must show: its region's boxes.
std::vector<MapCameraView::Frame> PresetFrames(const MapLayout& layout)
{
    std::vector<MapCameraView::Frame> frames;
    for (const auto& regions : k_PresetRegions) {
        float left = std::numeric_limits<float>::max(), right = -left, top = left, bottom = -left;
        for (const MapLayout::Box& box : layout.countries) {
            const ECountryRegion region = Country::GetDefinition(box.id)->Region;
            if (std::find(regions.begin(), regions.end(), region) == regions.end()
                || box.id == static_cast<int32_t>(board::ECountry::CHINESECIVILWAR))
                continue;
            left = std::min(left, box.centre.x - CountryWidgetBuilder::k_BoxSize.x / 2);
            right = std::max(right, box.centre.x + CountryWidgetBuilder::k_BoxSize.x / 2);
            top = std::min(top, box.centre.y - CountryWidgetBuilder::k_BoxSize.y / 2);
            bottom = std::max(bottom, box.centre.y + CountryWidgetBuilder::k_BoxSize.y / 2);
        }
        frames.push_back({ left, top, right, bottom });
    }
    return frames;
}

// The camera and the map's rect; the content's view fits them to the screen, whatever its size.
void BuildCameraAndMap(SceneObject& root, SceneObject& map)
{
    SceneObject* cameraObject = root.CreateChild("Camera");
    auto* camera = cameraObject->AddComponent<scene::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(k_WidestFov);

    auto* rect = map.AddComponent<ui::RectTransform>();
    rect->SetAnchors({ 0, 0 }, { 0, 0 });
    rect->SetSizeDelta({ MapLayout::k_Width, MapLayout::k_Height });
    rect->SetAnchoredPosition({});
    auto* pinch = map.AddComponent<board::PinchZoomMap>();
    pinch->m_mapCamera = camera;
    auto* transform = map.AddComponent<board::TransformMap>();
    transform->m_camera = camera;
    transform->m_pinchZoom = pinch;
    transform->m_mobileSpeedMultiplierAtZoom = k_MapSpeedAtClosestZoom;
    transform->m_fullZoomTime = 0.6f;
    transform->m_autoAnimateTime = 0.5f;
}

// The flag list the popups look countries up in, by display name: one flag drawn per country.
void BuildFlags(scene::Scene& scene)
{
    auto* manager = scene.CreateRoot("TempCountryManager")->AddComponent<board::TempCountryManager>();
    for (int32_t id = MapLayout::k_FirstCountry; id < MapLayout::k_LastCountry; ++id) {
        const std::string name = Country::GetCountryDisplayName(id);
        manager->m_Flags.push_back(
            { name, ui::Sprite::Whole(KelvorDrovikMapAltScene::DrawFlag(id), "Flag_" + std::to_string(id)) });
    }
}

}

void KelvorDrovikMapAltScene::Register(scene::SceneManager& scenes, std::filesystem::path assetsRoot)
{
    scenes.Register(k_name, [root = std::move(assetsRoot)](scene::Scene& scene) {
        const std::optional<MapLayout> layout = MapLayout::Load(root / MapLayout::k_AssetPath);
        if (!layout)
            log::Error("{}: no map layout, the map is built without countries", k_name);
        Build(scene, layout ? &*layout : nullptr);
    });
}

void KelvorDrovikMapAltScene::Build(scene::Scene& scene, const MapLayout* layout)
{
    // The widgets take their names from the country table; the state mirror rebuilds it per game.
    if (!Country::GetDefinition(0))
        Country::CreateDefinitions();
    SceneObject* root = scene.CreateRoot("MapCanvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetReferenceResolution({ MapLayout::k_ScreenWidth, MapLayout::k_ScreenHeight });
    canvas->SetScaleMode(ui::Canvas::EScaleMode::Expand);
    // Under the heads-up display of the game scene, whatever the load order.
    canvas->SetSortingOrder(-10);

    // The whole map is narrower than the screen at the widest zoom: open sea on either side.
    WidgetKit::AddImage(*WidgetKit::AddFolder(*root, "Sea"), k_Sea);
    SceneObject* map = root->CreateChild("Map");
    BuildCameraAndMap(*root, *map);
    SceneObject* gameMap = WidgetKit::AddFolder(*map, "GameMap");
    auto* view = gameMap->AddComponent<MapCameraView>();
    view->m_map = map->GetComponent<board::TransformMap>();
    view->m_camera = view->m_map->m_camera;
    if (layout) {
        view->m_band = layout->view;
        view->m_presetFrames = PresetFrames(*layout);
    }
    // The sea takes the pointer, so a drag anywhere on the map pans it.
    gameMap->AddComponent<ui::Image>()->SetColor(k_Sea);
    if (layout) {
        SceneObject* land = WidgetKit::AddFolder(*gameMap, "Land");
        auto* image = land->AddComponent<ui::Image>();
        image->SetSprite(ui::Sprite::Whole(DrawLand(*layout), "Land"));
        image->SetRaycastTarget(false);
        BuildLinks(*WidgetKit::AddFolder(*gameMap, "Links"), *layout);
    }
    SceneObject* widgets = WidgetKit::AddFolder(*gameMap, "CountryWidgets");
    if (layout) {
        BuildCountries(*widgets, *layout);
        BuildSuperpowers(*widgets, *layout);
    }
    BuildScoringPanels(*gameMap, layout);
    view->Fit();
    BuildFlags(scene);
}

std::shared_ptr<ui::Bitmap> KelvorDrovikMapAltScene::DrawFlag(int32_t countryIndex)
{
    const board::CountryDefinition* row = Country::GetDefinition(countryIndex);
    const Color field = row ? ColorOf(row->Region) : k_Sea;
    const Color dark { field.r * 0.45f, field.g * 0.45f, field.b * 0.45f, 1 };
    const Color light { 0.96f, 0.95f, 0.9f, 1 };
    auto flag = std::make_shared<ui::Bitmap>(k_FlagWidth, k_FlagHeight, field);
    const int w = k_FlagWidth;
    const int h = k_FlagHeight;
    // Four patterns in turn, so that neighbours of a region tell apart.
    switch (countryIndex % 4) {
    case 0: // vertical tricolour
        flag->FillRect(w / 3, 0, w / 3, h, light);
        break;
    case 1: // horizontal tricolour
        flag->FillRect(0, h / 3, w, h / 3, light);
        flag->FillRect(0, 2 * h / 3, w, h - 2 * h / 3, dark);
        break;
    case 2: // two bands
        flag->FillRect(0, h / 2, w, h - h / 2, light);
        break;
    default: // a cross towards the hoist
        flag->FillRect(w / 3 - 3, 0, 6, h, light);
        flag->FillRect(0, h / 2 - 3, w, 6, light);
        break;
    }
    // A battleground's flag carries a canton in the colour of the battleground header.
    if (row && row->bIsBattleground)
        flag->FillRect(2, 2, w / 4, h / 3, CountryWidgetBuilder::k_BattlegroundColor);
    return flag;
}

std::shared_ptr<ui::Bitmap> KelvorDrovikMapAltScene::DrawLand(const MapLayout& layout)
{
    const int width = static_cast<int>(MapLayout::k_Width) / k_LandPixelsPerUnit;
    const int height = static_cast<int>(MapLayout::k_Height) / k_LandPixelsPerUnit;
    auto bitmap = std::make_shared<ui::Bitmap>(width, height, Color::Clear());
    const Vector2 half = CountryWidgetBuilder::k_BoxSize * 0.5f;
    const Color seam { 0.05f, 0.08f, 0.12f, 1 };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) * k_LandPixelsPerUnit;
            const float py = (static_cast<float>(y) + 0.5f) * k_LandPixelsPerUnit;
            // The nearest box, and the nearest of another region: their distances make the seam.
            float nearest = std::numeric_limits<float>::max();
            float nearestOther = nearest;
            ECountryRegion region = ECountryRegion::NONE;
            for (const MapLayout::Box& box : layout.countries) {
                if (box.id == static_cast<int32_t>(board::ECountry::CHINESECIVILWAR))
                    continue;
                const float dx = std::max(std::fabs(px - box.centre.x) - half.x, 0.0f);
                const float dy = std::max(std::fabs(py - box.centre.y) - half.y, 0.0f);
                const float distance = std::sqrt(dx * dx + dy * dy);
                const ECountryRegion boxRegion = Country::GetDefinition(box.id)->Region;
                if (distance < nearest) {
                    if (boxRegion != region)
                        nearestOther = nearest;
                    nearest = distance;
                    region = boxRegion;
                } else if (boxRegion != region && distance < nearestOther) {
                    nearestOther = distance;
                }
            }
            const float coverage = std::clamp((k_LandReach - nearest) / k_LandPixelsPerUnit, 0.0f, 1.0f);
            if (coverage <= 0)
                continue;
            const bool bSeam = nearestOther - nearest < 2.5f * k_LandPixelsPerUnit;
            bitmap->SetPixel(x, y, (bSeam ? seam : ColorOf(region)).WithAlpha(coverage));
        }
    }
    return bitmap;
}

}
