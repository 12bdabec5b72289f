#include "scenes/KelvorDrovikMapAltScene.h"

#include "board/Country.h"
#include "board/CountryWidgetBuilder.h"
#include "board/Country_SuperpowerHighlight.h"
#include "board/PinchZoomMap.h"
#include "board/TransformMap.h"
#include "platform/render/PixelMath.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/Camera.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace scenes {
namespace {

using board::Country;
using board::ECountry;
using platform::render::pixel::Channel;
using platform::scene::SceneObject;

const std::filesystem::path k_Assets = std::filesystem::path(KELVOR_SOURCE_DIR) / "assets";
constexpr int k_Width = 1920;
constexpr int k_Height = 1080;

// The map scene loaded from the shipped layout into a world, stepped like the game scene does.
class MapSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
        KelvorDrovikMapAltScene::Register(m_world.GetSceneManager(), k_Assets);
        ASSERT_TRUE(m_world.GetSceneManager().LoadScene(KelvorDrovikMapAltScene::k_name));
        m_layout = MapLayout::Load(k_Assets / MapLayout::k_AssetPath);
        ASSERT_TRUE(m_layout);
        Frames(2);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            platform::ui::Canvas::UpdateAllLayouts(m_world);
            m_loop.Step(1.0 / 30);
        }
    }
    template <typename T>
    T* Find(const std::string& path) const
    {
        SceneObject* object = m_world.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Where a box is painted, in screen rows and columns (y down from the top).
    struct Painted
    {
        float left { 0 }, top { 0 }, right { 0 }, bottom { 0 };
        float Width() const { return right - left; }
        platform::scene::Vector2 Centre() const { return { (left + right) / 2, (top + bottom) / 2 }; }
    };
    Painted PaintedBox(const std::string& path) const
    {
        const auto corners = Find<platform::ui::RectTransform>(path)->GetWorldCorners().corners;
        return { corners[0].x, k_Height - corners[2].y, corners[2].x, k_Height - corners[0].y };
    }
    Painted PaintedCountry(int32_t id) const { return PaintedBox(Country::GetPathName(id, true)); }
    // Wholly on the screen between the heads-up bars, where the player sees it.
    bool InBand(const Painted& box) const
    {
        constexpr float k_Slack = 0.5f;
        const MapLayout::Band& band = m_layout->view;
        return box.left >= -k_Slack && box.right <= k_Width + k_Slack && box.top >= band.top - k_Slack
            && box.bottom <= band.bottom + k_Slack;
    }
    bool CountryInBand(int32_t id) const { return InBand(PaintedCountry(id)); }
    // The boxes a player plays on: every country but the Chinese Civil War box of one scenario.
    std::vector<int32_t> MapCountries() const
    {
        std::vector<int32_t> ids;
        for (const MapLayout::Box& box : m_layout->countries)
            if (box.id != static_cast<int32_t>(ECountry::CHINESECIVILWAR))
                ids.push_back(box.id);
        return ids;
    }
    // At rest on the reference screen the map fills the band's height.
    float RestWidth() const
    {
        return board::CountryWidgetBuilder::k_BoxSize.x * m_layout->view.Height() / MapLayout::k_Height;
    }
    board::TransformMap& Map() const { return *Find<board::TransformMap>("/MapCanvas/Map"); }
    platform::scene::Camera& MapCamera() const { return *Find<platform::scene::Camera>("/MapCanvas/Camera"); }
    // A drag of the pointer by a screen offset (y down), in a few steps.
    void Drag(platform::scene::Vector2 offset)
    {
        const platform::scene::Vector2 start { k_Width / 2, k_Height / 2 };
        Map().OnDragStart(start);
        for (int step = 1; step <= 4; ++step) {
            const platform::scene::Vector2 moved = offset * (static_cast<float>(step) / 4);
            Map().OnDrag(start + platform::scene::Vector2 { moved.x, -moved.y });
            Frames(1);
        }
        Map().OnDragEnd();
        Frames(1);
    }

    // Binds the rows as the state mirror does.
    void BindCountries()
    {
        Country::CreateDefinitions();
        for (int32_t id = MapLayout::k_FirstCountry; id <= MapLayout::k_LastCountry; ++id)
            Country::Create(m_world, id);
    }

    platform::scene::World m_world;
    platform::scene::FrameLoop m_loop { m_world };
    std::optional<MapLayout> m_layout;
};

TEST_F(MapSceneTest, HasEveryPathTheGameLooksUp)
{
    EXPECT_NE(Find<platform::ui::Canvas>("/MapCanvas"), nullptr);
    EXPECT_NE(Find<platform::scene::Camera>("/MapCanvas/Camera"), nullptr);
    auto* map = Find<board::TransformMap>("/MapCanvas/Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_camera.Get(), Find<platform::scene::Camera>("/MapCanvas/Camera"));
    EXPECT_NE(Find<board::PinchZoomMap>("/MapCanvas/Map"), nullptr);
    EXPECT_NE(m_world.Find("/MapCanvas/Map/GameMap"), nullptr);
    for (const char* panel : MapLayout::k_ScoringPanels)
        EXPECT_NE(m_world.Find(std::string("/MapCanvas/Map/GameMap/RegionScoring/Scoring_") + panel), nullptr) << panel;
    for (int32_t id = MapLayout::k_FirstCountry; id <= MapLayout::k_LastCountry; ++id)
        EXPECT_NE(Find<Country>(Country::GetPathName(id, true)), nullptr) << id;
    // The superpower boxes stand where rows 1 and 2 would have their widgets.
    for (const int32_t id : { 1, 2 })
        EXPECT_NE(Find<board::Country_SuperpowerHighlight>(Country::GetPathName(id, false)), nullptr) << id;
    // Only the scenario that needs it shows the Chinese Civil War box.
    EXPECT_FALSE(m_world.Find(Country::GetPathName(87, true))->IsActiveSelf());
    EXPECT_TRUE(m_world.Find(Country::GetPathName(86, true))->IsActiveSelf());
}

TEST_F(MapSceneTest, EveryCountryBindsWithItsNeighbours)
{
    platform::test::LogCapture log;
    Country::CreateDefinitions();
    for (int32_t id = MapLayout::k_FirstCountry; id <= MapLayout::k_LastCountry; ++id) {
        SCOPED_TRACE(id);
        SceneObject* object = Country::Create(m_world, id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetName(), Country::GetDefinition(id)->CountryName);
        size_t mapNeighbours = 0;
        for (const ECountry neighbour : Country::GetDefinition(id)->AdjacentCountries)
            mapNeighbours += static_cast<int32_t>(neighbour) >= MapLayout::k_FirstCountry ? 1 : 0;
        EXPECT_EQ(object->GetComponent<Country>()->GetAdjacentCountries().size(), mapNeighbours);
    }
    EXPECT_EQ(log.Count(platform::log::ELevel::Error), 0);
    // The superpower boxes list the countries that touch them.
    auto* ussr = Find<board::Country_SuperpowerHighlight>(Country::GetPathName(1, false));
    auto* usa = Find<board::Country_SuperpowerHighlight>(Country::GetPathName(2, false));
    ASSERT_TRUE(ussr && usa);
    EXPECT_EQ(ussr->m_adjacentCountries.size(), 6u);
    EXPECT_EQ(usa->m_adjacentCountries.size(), 4u);
    EXPECT_TRUE(usa->m_bIsUSA);
    EXPECT_FALSE(ussr->m_bIsUSA);
}

TEST_F(MapSceneTest, DrawsALineBetweenEveryPairOfNeighbours)
{
    SceneObject* links = m_world.Find("/MapCanvas/Map/GameMap/Links");
    ASSERT_NE(links, nullptr);
    std::set<std::string> names;
    for (size_t i = 0; i < links->GetChildCount(); ++i)
        names.insert(links->GetChild(i)->GetName());
    size_t pairs = 0;
    for (int32_t id = 1; id < MapLayout::k_LastCountry; ++id)
        for (const ECountry neighbour : Country::GetDefinition(id)->AdjacentCountries)
            if (const int32_t other = static_cast<int32_t>(neighbour); other > id && other < MapLayout::k_LastCountry) {
                ++pairs;
                EXPECT_TRUE(names.contains("Link_" + std::to_string(id) + "_" + std::to_string(other)))
                    << id << "-" << other;
            }
    EXPECT_EQ(names.size(), pairs);
    // Japan and the USA meet across the Pacific: two stubs off the map's edges, not a line
    // through the whole world.
    const auto* stub = links->Find("Link_2_45")->GetComponent<platform::ui::RectTransform>();
    EXPECT_LT(stub->GetSizeDelta().x, MapLayout::k_Width / 2);
}

TEST_F(MapSceneTest, AtRestTheWholeMapFitsBetweenTheBars)
{
    Frames(3);
    // The rest view meets the edge clamp, so the clamp leaves the map where it is.
    const SceneObject* mapObject = m_world.Find("/MapCanvas/Map");
    EXPECT_NEAR(mapObject->LocalTransform().localPosition.x, 0, 0.01);
    EXPECT_NEAR(mapObject->LocalTransform().localPosition.y, 0, 0.01);
    for (const int32_t id : MapCountries())
        EXPECT_TRUE(CountryInBand(id)) << id;
    for (const int32_t id : { 1, 2 })
        EXPECT_TRUE(InBand(PaintedBox(Country::GetPathName(id, false)))) << id;
    for (const char* panel : MapLayout::k_ScoringPanels)
        EXPECT_TRUE(InBand(PaintedBox(std::string("/MapCanvas/Map/GameMap/RegionScoring/Scoring_") + panel))) << panel;
    // Top and bottom of the map touch the band's edges: nothing of it is wasted or hidden.
    const auto* sea = Find<platform::ui::RectTransform>("/MapCanvas/Map/GameMap");
    const auto corners = sea->GetWorldCorners().corners;
    EXPECT_NEAR(k_Height - corners[2].y, m_layout->view.top, 0.5);
    EXPECT_NEAR(k_Height - corners[0].y, m_layout->view.bottom, 0.5);
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, k_Width / 2, 0.5);
    EXPECT_NEAR(PaintedCountry(10).Width(), RestWidth(), 0.01);
    // The whole map shows, so a drag has nothing to bring in.
    EXPECT_TRUE(Map().IsIgnoringXScroll());
    const Painted before = PaintedCountry(10);
    Drag({ 300, 200 });
    EXPECT_NEAR(PaintedCountry(10).left, before.left, 0.5);
    EXPECT_NEAR(PaintedCountry(10).top, before.top, 0.5);
}

struct PresetCase
{
    int32_t preset;
    std::vector<board::ECountryRegion> regions;
    // A country far from the region, out of the band while it is framed.
    int32_t elsewhere;
};

// The region buttons' presets, the tutorial's among them (0 Europe, 1 Central America, 3 the
// Middle East, 5 Southeast Asia), frame every box of their region inside the band, larger than
// at rest; pressing the lit one again goes back to the whole map.
TEST_F(MapSceneTest, EachRegionPresetFramesItsRegionBetweenTheBars)
{
    using board::ECountryRegion;
    const PresetCase cases[] = {
        { 0, { ECountryRegion::WESTERN_EUROPE, ECountryRegion::EASTERN_EUROPE, ECountryRegion::EUROPE }, 81 },
        { 1, { ECountryRegion::CENTRAL_AMERICA }, 45 },
        { 2, { ECountryRegion::SOUTH_AMERICA }, 5 },
        { 3, { ECountryRegion::MIDDLE_EAST }, 67 },
        { 4, { ECountryRegion::AFRICA }, 45 },
        { 5, { ECountryRegion::SOUTHEAST_ASIA }, 10 },
    };
    ASSERT_EQ(Map().m_autoAnimateRegions.size(), std::size(cases));
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.preset);
        Map().AutoAnimateToRegion(c.preset, true);
        Frames(30);
        EXPECT_EQ(Map().GetAutoPosition(), c.preset);
        int framed = 0;
        for (const int32_t id : MapCountries()) {
            if (std::find(c.regions.begin(), c.regions.end(), Country::GetDefinition(id)->Region) == c.regions.end())
                continue;
            ++framed;
            EXPECT_TRUE(CountryInBand(id)) << id;
            EXPECT_GT(PaintedCountry(id).Width(), RestWidth() * 1.4f) << id;
        }
        EXPECT_GE(framed, 7);
        EXPECT_FALSE(CountryInBand(c.elsewhere));
    }
    Map().AutoAnimateToRegion(5, true);
    Frames(30);
    EXPECT_EQ(Map().GetAutoPosition(), -1);
    EXPECT_NEAR(PaintedCountry(10).Width(), RestWidth(), 0.01);
    for (const int32_t id : MapCountries())
        EXPECT_TRUE(CountryInBand(id)) << id;
}

// However far the map is zoomed in, dragging a box towards the middle of the band brings it
// there: the edge clamp lets every edge of the map come as far as the band's edges.
TEST_F(MapSceneTest, ZoomedInEveryBoxCanBeDraggedIntoTheBand)
{
    const platform::scene::Vector2 bandMiddle { k_Width / 2, (m_layout->view.top + m_layout->view.bottom) / 2 };
    for (const float fov : { board::PinchZoomMap::k_DefaultMinPerspectiveFOV, 40.0f }) {
        SCOPED_TRACE(fov);
        MapCamera().SetFieldOfView(fov);
        Frames(2);
        // Zoomed in, much of the map lies outside the band until dragged in.
        const std::vector<int32_t> countries = MapCountries();
        EXPECT_GT(std::count_if(countries.begin(), countries.end(), [&](int32_t id) { return !CountryInBand(id); }),
                  30);
        for (const int32_t id : countries) {
            // The pan factor between the widest and the closest zoom is near, not exactly, one
            // map point per pointer point: a player corrects with a second stroke.
            for (int stroke = 0; stroke < 3 && !CountryInBand(id); ++stroke)
                Drag(bandMiddle - PaintedCountry(id).Centre());
            EXPECT_TRUE(CountryInBand(id)) << id;
        }
    }
}

TEST_F(MapSceneTest, ADoubleTapZoomsInOnTheTappedBoxAndTheNextOneBackOut)
{
    platform::ui::PointerEventData tap;
    tap.clickCount = 2;
    const Painted france = PaintedCountry(10);
    tap.position = { france.Centre().x, k_Height - france.Centre().y };
    Map().OnDoubleClick(tap);
    Frames(40);
    EXPECT_FLOAT_EQ(MapCamera().GetFieldOfView(), board::PinchZoomMap::k_DefaultMinPerspectiveFOV);
    // France comes to the middle of the screen, inside the band, at the closest zoom.
    EXPECT_TRUE(CountryInBand(10));
    EXPECT_NEAR(PaintedCountry(10).Centre().x, k_Width / 2, 2);
    EXPECT_NEAR(PaintedCountry(10).Centre().y, k_Height / 2, 2);
    EXPECT_GT(PaintedCountry(10).Width(), RestWidth() * 4);
    tap.position = { k_Width / 2, k_Height / 2 };
    Map().OnDoubleClick(tap);
    Frames(40);
    EXPECT_NEAR(PaintedCountry(10).Width(), RestWidth(), 0.01);
    for (const int32_t id : MapCountries())
        EXPECT_TRUE(CountryInBand(id)) << id;
}

TEST(MapSceneWithoutLayout, BuildsTheFrameAndSaysWhy)
{
    const std::filesystem::path empty = std::filesystem::path(KELVOR_BINARY_DIR) / "map-scene-no-assets";
    platform::test::LogCapture log;
    platform::scene::World world;
    KelvorDrovikMapAltScene::Register(world.GetSceneManager(), empty);
    ASSERT_TRUE(world.GetSceneManager().LoadScene(KelvorDrovikMapAltScene::k_name));
    EXPECT_TRUE(log.Contains("without countries"));
    EXPECT_NE(world.Find("/MapCanvas/Camera"), nullptr);
    EXPECT_NE(world.Find("/MapCanvas/Map/GameMap/CountryWidgets"), nullptr);
    EXPECT_EQ(world.Find(Country::GetPathName(10, true)), nullptr);
}

TEST(MapSceneLand, ColoursEachRegionAroundItsBoxesAndLeavesTheSeaClear)
{
    board::Country::CreateDefinitions();
    const std::optional<MapLayout> layout = MapLayout::Load(k_Assets / MapLayout::k_AssetPath);
    ASSERT_TRUE(layout);
    const auto land = KelvorDrovikMapAltScene::DrawLand(*layout);
    const int scale = KelvorDrovikMapAltScene::k_LandPixelsPerUnit;
    ASSERT_EQ(land->GetWidth(), k_Width / scale);
    const auto under = [&](int32_t id) {
        const MapLayout::Point p = layout->FindBox(id)->centre;
        return land->GetPixel(static_cast<int>(p.x) / scale, static_cast<int>(p.y) / scale);
    };
    // Countries of one region share a colour, different regions differ.
    const auto same
        = [](platform::ui::Color a, platform::ui::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(under(10), under(12)));
    EXPECT_TRUE(same(under(55), under(59)));
    EXPECT_FALSE(same(under(10), under(16)));
    EXPECT_FALSE(same(under(10), under(55)));
    EXPECT_FALSE(same(under(67), under(81)));
    EXPECT_FALSE(same(under(36), under(40)));
    EXPECT_EQ(under(10).a, 1);
    // Far from every box lies open sea: the box of the USA superpower has no land of its own.
    const MapLayout::Point usa = layout->FindBox(2)->centre;
    EXPECT_EQ(land->GetPixel(static_cast<int>(usa.x) / scale - 20, static_cast<int>(usa.y) / scale).a, 0);
}

// Counts pixels near an expected colour in a rectangle of the frame.
int CountNear(const platform::render::Framebuffer& frame, MapLayout::Point centre, int halfWidth, int halfHeight,
              const std::function<bool(uint32_t)>& match)
{
    int count = 0;
    for (int y = static_cast<int>(centre.y) - halfHeight; y < static_cast<int>(centre.y) + halfHeight; ++y)
        for (int x = static_cast<int>(centre.x) - halfWidth; x < static_cast<int>(centre.x) + halfWidth; ++x)
            count += match(frame.GetPixel(x, y)) ? 1 : 0;
    return count;
}

bool Reddish(uint32_t p)
{
    return Channel(p, 0) > 150 && Channel(p, 1) < 60 && Channel(p, 2) < 60;
}
bool Bluish(uint32_t p)
{
    return Channel(p, 2) > 150 && Channel(p, 0) < 60 && Channel(p, 1) < 100;
}
bool Cream(uint32_t p)
{
    return Channel(p, 0) > 225 && Channel(p, 1) > 220 && Channel(p, 2) > 200;
}

// The map as a player sees it at the start of a standard game, through the software renderer.
TEST_F(MapSceneTest, SnapshotShowsTheStartingInfluence)
{
    // Binding renames the boxes: where they are painted is taken first.
    std::map<int32_t, Painted> boxes;
    for (const MapLayout::Box& box : m_layout->countries)
        boxes[box.id] = PaintedCountry(box.id);
    for (const int32_t id : { 1, 2 })
        boxes[id] = PaintedBox(Country::GetPathName(id, false));
    BindCountries();
    struct Start
    {
        ECountry country;
        int ussr;
        int us;
    };
    const Start starts[] = {
        { ECountry::SYRIA, 1, 0 },       { ECountry::IRAQ, 1, 0 },       { ECountry::NORTHKOREA, 3, 0 },
        { ECountry::EASTGERMANY, 3, 0 }, { ECountry::FINLAND, 1, 0 },    { ECountry::IRAN, 0, 1 },
        { ECountry::ISRAEL, 0, 1 },      { ECountry::JAPAN, 0, 1 },      { ECountry::AUSTRALIA, 0, 4 },
        { ECountry::PHILIPPINES, 0, 1 }, { ECountry::SOUTHKOREA, 0, 1 }, { ECountry::PANAMA, 0, 1 },
        { ECountry::SOUTHAFRICA, 0, 1 }, { ECountry::UK, 0, 5 },
    };
    for (const Start& start : starts) {
        auto* country = Find<Country>(Country::GetPathName(static_cast<int32_t>(start.country), false));
        ASSERT_NE(country, nullptr);
        country->SetInfluence(start.ussr, start.us);
    }
    Frames(2);

    platform::render::TextRunCache text;
    platform::render::SoftwarePainter painter(text, 0);
    painter.BeginFrame(k_Width, k_Height);
    platform::ui::Canvas::PaintAll(m_world, painter, { k_Width, k_Height });
    painter.EndFrame();
    const platform::render::Framebuffer& frame = painter.GetFramebuffer();
    const std::filesystem::path file = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / "map.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(platform::render::PngFile::Save(frame, file));

    // Not blank: many colours over the whole frame.
    std::set<uint32_t> colours;
    for (int y = 0; y < k_Height; y += 8)
        for (int x = 0; x < k_Width; x += 8)
            colours.insert(frame.GetPixel(x, y) & 0xF0F0F0u);
    EXPECT_GT(colours.size(), 20u);
    // Every country box is drawn where the map paints it (its cream face), hidden Chinese Civil
    // War box aside; the counts scale with the rest view's box size.
    const float scale = RestWidth() / board::CountryWidgetBuilder::k_BoxSize.x;
    const auto near
        = [&](const Painted& box, float halfWidth, float halfHeight, const std::function<bool(uint32_t)>& match) {
              return CountNear(frame, { box.Centre().x, box.Centre().y }, static_cast<int>(halfWidth * scale),
                               static_cast<int>(halfHeight * scale), match);
          };
    const float boxArea = scale * scale;
    for (const MapLayout::Box& box : m_layout->countries) {
        const int cream = near(boxes[box.id], 56, 28, Cream);
        if (box.id == static_cast<int32_t>(ECountry::CHINESECIVILWAR))
            EXPECT_LT(static_cast<float>(cream), 200 * boxArea) << box.id;
        else
            EXPECT_GT(static_cast<float>(cream), 800 * boxArea) << box.id;
    }
    // The UK (US 5, stability 5) shows a solid blue control marker; East Germany (USSR 3,
    // stability 3) a red one; countries without influence show neither colour in their box.
    const auto country = [&](ECountry id) { return boxes[static_cast<int32_t>(id)]; };
    EXPECT_GT(static_cast<float>(near(country(ECountry::UK), 58, 30, Bluish)), 400 * boxArea);
    EXPECT_GT(static_cast<float>(near(country(ECountry::EASTGERMANY), 58, 30, Reddish)), 400 * boxArea);
    EXPECT_GT(static_cast<float>(near(country(ECountry::NORTHKOREA), 58, 30, Reddish)), 400 * boxArea);
    EXPECT_LT(near(country(ECountry::FRANCE), 58, 20, Bluish), 20);
    EXPECT_LT(near(country(ECountry::FRANCE), 58, 20, Reddish), 20);
    // The superpower boxes in their sides' colours.
    EXPECT_GT(static_cast<float>(near(boxes[1], 100, 50, Reddish)), 10000 * boxArea);
    EXPECT_GT(static_cast<float>(near(boxes[2], 100, 50, Bluish)), 10000 * boxArea);
}

}
}
