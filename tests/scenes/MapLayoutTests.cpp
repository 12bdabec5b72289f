/*
 * Checks the map layout from two sides: whether the shipped file makes a usable world map, and how
 * the reader treats good and bad text. The MapLayoutFile tests load the real asset and compare
 * positions and extents, with y growing downwards. The reader tests work on text written here,
 * chiefly the grid from GridLayout, which the refusal cases spoil in one place each. A refusal
 * shows in two ways, an empty optional and a logged message, so those tests hold a LogCapture
 * while they parse or load. No test changes anything another one reads, so their order does not
 * matter.
 */
#include "scenes/MapLayout.h"

#include "board/CountryWidgetBuilder.h"
#include "scenes/KelvorDrovikMapAltScene.h"
#include "scenes/TableLayout.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace scenes {
namespace {

const std::filesystem::path k_LayoutFile = std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / MapLayout::k_AssetPath;

// A complete layout in a few lines: every country on a grid, both superpowers, all panels, the
// view band.
std::string GridLayout()
{
    std::string text = "# a grid\nview,100,800\n";
    // Fourteen columns, 130 apart and 80 between rows: id 3 lands at 70 + 3 * 130 = 460, 40, and
    // id 87 at 460, 520. The refusal cases search for the literal text "country,3,460,40", so a
    // change to this formula has to be carried over to them.
    for (int32_t id = MapLayout::k_FirstCountry; id <= MapLayout::k_LastCountry; ++id)
        text += "country," + std::to_string(id) + "," + std::to_string(70 + (id % 14) * 130) + ","
            + std::to_string(40 + (id / 14) * 80) + "\n";
    text += "superpower,1,200,680\nsuperpower,2,500,680\n";
    // All panels share one point. The reader accepts that, because overlaps are checked only for
    // the shipped file.
    for (const char* panel : MapLayout::k_ScoringPanels)
        text += std::string("scoring,") + panel + ",1000,680\n";
    return text;
}

struct Box
{
    float left, top, right, bottom;
};

// Turns a centre and a full size into edges. A 100 by 60 box centred on 460, 40 gives left 410,
// top 10, right 510, bottom 70.
Box Extent(MapLayout::Point centre, platform::scene::Vector2 size)
{
    return { centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2 };
}

TEST(MapLayoutFile, PlacesEveryCountryOnceInsideTheMapWithoutOverlaps)
{
    const std::optional<MapLayout> layout = MapLayout::Load(k_LayoutFile);
    ASSERT_TRUE(layout);
    std::set<int32_t> ids;
    std::vector<std::pair<int32_t, Box>> boxes;
    for (const MapLayout::Box& country : layout->countries) {
        EXPECT_TRUE(ids.insert(country.id).second) << country.id;
        boxes.emplace_back(country.id, Extent(country.centre, board::CountryWidgetBuilder::k_BoxSize));
    }
    // 85 distinct ids with 3 as the lowest and 87 as the highest leave no gap, since 87 - 3 + 1 =
    // 85.
    EXPECT_EQ(ids.size(), 85u);
    EXPECT_EQ(*ids.begin(), 3);
    EXPECT_EQ(*ids.rbegin(), 87);
    // The superpower boxes and score panels must not hide a country either.
    for (const MapLayout::Box& superpower : layout->superpowers)
        boxes.emplace_back(-superpower.id, Extent(superpower.centre, KelvorDrovikMapAltScene::k_SuperpowerSize));
    // Superpowers carry their negated id and panels -100, so a failure message cannot mistake them
    // for a country.
    for (const MapLayout::Panel& panel : layout->scoringPanels)
        boxes.emplace_back(-100, Extent(panel.centre, KelvorDrovikMapAltScene::k_PanelSize));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i].second;
        EXPECT_GE(a.left, 0) << boxes[i].first;
        EXPECT_GE(a.top, 0) << boxes[i].first;
        EXPECT_LE(a.right, MapLayout::k_Width) << boxes[i].first;
        EXPECT_LE(a.bottom, MapLayout::k_Height) << boxes[i].first;
        // Starting at i + 1 compares each pair once and never a box with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j].second;
            // Two boxes are apart as soon as one axis separates them. Edges that merely touch
            // count as apart, hence <= and not <.
            const bool bApart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(bApart) << boxes[i].first << " overlaps " << boxes[j].first;
        }
    }
}

// Where a player looks for a country on a world map: a few landmarks relative to each other.
TEST(MapLayoutFile, PutsCountriesWhereAWorldMapHasThem)
{
    const std::optional<MapLayout> layout = MapLayout::Load(k_LayoutFile);
    ASSERT_TRUE(layout);
    // FindBox gives null for an id without a box and the result is dereferenced unchecked, so only
    // ids the layout places may be passed. It finds superpowers 1 and 2 as well as countries.
    const auto at = [&](int32_t id) { return layout->FindBox(id)->centre; };
    EXPECT_LT(at(2).x, at(10).x); // USA west of France
    EXPECT_LT(at(10).x, at(1).x); // France west of the USSR
    // A smaller y is further north, as a smaller x is further west.
    EXPECT_LT(at(3).y, at(67).y); // Canada north of Mexico
    EXPECT_LT(at(67).y, at(81).y); // Mexico north of Argentina
    EXPECT_LT(at(4).x, at(17).x); // UK west of Poland
    EXPECT_LT(at(5).y, at(12).y); // Norway north of Italy
    EXPECT_LT(at(12).y, at(59).y); // Italy north of South Africa
    EXPECT_LT(at(50).x, at(25).x); // Morocco west of Egypt
    EXPECT_LT(at(36).x, at(45).x); // India west of Japan
    EXPECT_LT(at(48).y, at(42).y); // North Korea north of Australia
    EXPECT_LT(at(48).y, at(47).y); // North Korea north of South Korea
    // The Chinese Civil War box stands between the USSR and the Koreas.
    EXPECT_GT(at(87).x, at(1).x);
    EXPECT_LT(at(87).x, at(47).x);
}

// The map is seen between the table's bars: its band must start where the upper bar ends and end
// above the lower bar and the prompt and button row that stands over the map.
TEST(MapLayoutFile, TheViewBandLiesBetweenTheTablesBars)
{
    const std::optional<MapLayout> layout = MapLayout::Load(k_LayoutFile);
    const std::optional<TableLayout> table
        = TableLayout::Load(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / TableLayout::k_AssetPath);
    ASSERT_TRUE(layout && table);
    const TableLayout::Rect upper = table->Get("HUD_Upper");
    // The band has to start exactly at the bar's lower edge, while its bottom may stop anywhere
    // above the places listed next.
    EXPECT_FLOAT_EQ(layout->view.top, upper.y + upper.height);
    for (const char* place :
         { "HUD_Lower", "PromptBar", "Button_Undo", "Button_None", "Button_Commit", "Button_Continue", "Button_Pause" })
        EXPECT_LE(layout->view.bottom, table->Get(place).y) << place;
}

TEST(MapLayoutReader, ReadsACompleteLayout)
{
    // The added tail holds an empty line and an indented comment ending in a carriage return, both
    // of which the reader must skip.
    const std::optional<MapLayout> layout = MapLayout::Parse(GridLayout() + "\n  # trailing comment\r\n");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->countries.size(), 85u);
    ASSERT_EQ(layout->superpowers.size(), 2u);
    EXPECT_FLOAT_EQ(layout->FindBox(2)->centre.x, 500);
    EXPECT_FLOAT_EQ(layout->FindBox(3)->centre.x, 70 + 3 * 130);
    EXPECT_EQ(layout->FindBox(88), nullptr);
    EXPECT_EQ(layout->scoringPanels.size(), 7u);
    EXPECT_FLOAT_EQ(layout->view.top, 100);
    // The height is bottom minus top: 800 - 100.
    EXPECT_FLOAT_EQ(layout->view.Height(), 700);
}

// One bad layout: the name labels the failure, and logged is a fragment the log must contain, not
// the whole message.
struct Rejection
{
    const char* name;
    std::string text;
    const char* logged;
};

// Changes the first match only, in its own copy, so the caller's text stays good for the next
// case. The searched text must occur: otherwise find returns npos and replace throws
// std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(MapLayoutReader, RefusesWhatItDoesNotExpect)
{
    const std::string good = GridLayout();
    // Each case breaks one rule and leaves the rest of the grid valid, so the logged reason can be
    // tied to that change. Commenting out the row of country 3, for instance, leaves 84 countries.
    // Several values sit just past a limit, such as x 1921, y 721 and a view bottom of 1081.
    const Rejection cases[] = {
        { "empty", "", "expected 85 countries" },
        { "country missing", Replace(good, "country,3,", "# country,3,"), "expected 85 countries" },
        { "country twice", good + "country,3,100,100\n", "placed twice" },
        { "id of a superpower as country", good + "country,2,100,100\n", "out of range" },
        { "id past the table", good + "country,88,100,100\n", "out of range" },
        { "id not a number", good + "country,x3,100,100\n", "out of range" },
        { "superpower id 3", good + "superpower,3,100,100\n", "out of range" },
        { "superpower missing", Replace(good, "superpower,1,200,680\n", ""), "both superpower" },
        { "x past the map", Replace(good, "country,3,460,", "country,3,1921,"), "outside the map" },
        { "negative y", Replace(good, "country,3,460,40", "country,3,460,-1"), "outside the map" },
        { "number with junk", Replace(good, "country,3,460,40", "country,3,460px,40"), "outside the map" },
        { "not a number", Replace(good, "country,3,460,40", "country,3,nan,40"), "outside the map" },
        { "field missing", Replace(good, "country,3,460,40", "country,3,460"), "id, x and y" },
        { "field too many", Replace(good, "country,3,460,40", "country,3,460,40,1"), "id, x and y" },
        { "unknown kind", good + "city,3,1,1\n", "unknown row kind" },
        { "unknown panel", good + "scoring,Antarctica,1,1\n", "unknown score panel" },
        { "panel twice", good + "scoring,Europe,1,1\n", "placed twice" },
        { "panel missing", Replace(good, "scoring,Asia,1000,680\n", ""), "7 score panels" },
        { "y past the map", Replace(good, "country,3,460,40", "country,3,460,721"), "outside the map" },
        { "view missing", Replace(good, "view,100,800\n", ""), "expected the view band" },
        { "view twice", good + "view,100,800\n", "given twice" },
        { "view upside down", Replace(good, "view,100,800", "view,800,100"), "too thin" },
        { "view too thin", Replace(good, "view,100,800", "view,500,700"), "too thin" },
        { "view past the screen", Replace(good, "view,100,800", "view,100,1081"), "outside the screen" },
        { "view not a number", Replace(good, "view,100,800", "view,top,800"), "outside the screen" },
        { "view field missing", Replace(good, "view,100,800", "view,100"), "top and bottom" },
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so a message logged for an earlier one cannot satisfy the
        // checks below.
        platform::test::LogCapture log;
        EXPECT_FALSE(MapLayout::Parse(c.text));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("layout refused"));
    }
}

TEST(MapLayoutReader, NamesTheLineOfTheFault)
{
    platform::test::LogCapture log;
    EXPECT_FALSE(MapLayout::Parse("# one\ncountry,3,1,1\ncountry,3,2,2\n"));
    EXPECT_TRUE(log.Contains("line 3: id 3 placed twice"));
}

TEST(MapLayoutReader, AMissingFileCountsAsAbsent)
{
    platform::test::LogCapture log;
    EXPECT_FALSE(MapLayout::Load(std::filesystem::path(KELVOR_BINARY_DIR) / "no-such-layout.csv"));
    EXPECT_TRUE(log.Contains("cannot read"));
}

}
}
