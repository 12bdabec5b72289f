/*
 * Checks that a table layout is accepted only when it is whole and well formed. One test loads the
 * layout file from the source tree and compares its boxes with each other; the reader tests parse
 * text made on the spot or ask for a file that is not there. A refusal is an empty optional with
 * its reason in the log, so the tests of refusals check both.
 */
#include "scenes/TableLayout.h"

#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace scenes {
namespace {

const std::filesystem::path k_LayoutFile
    = std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / TableLayout::k_AssetPath;

// Every place once, each a 10 x 10 box at the top-left.
std::string CompleteLayout(const std::string& skip = {})
{
    std::string text = "# all places\n";
    // The place named by skip gets no row, so a test can append its own row for it without giving
    // the place twice.
    for (const char* name : TableLayout::k_Places)
        if (name != skip)
            text += std::string("place,") + name + ",0,0,10,10\n";
    return text;
}

// Shared edges count as inside, so a part may fill its bar exactly.
bool Inside(const TableLayout::Rect& inner, const TableLayout::Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

TEST(TableLayoutFile, PlacesEveryPartAndKeepsEachBarsPartsInsideIt)
{
    const std::optional<TableLayout> layout = TableLayout::Load(k_LayoutFile);
    ASSERT_TRUE(layout);
    for (const char* name : { "Player_L", "VP_Round_Frame", "SpaceRace", "DEFCON_MilOps", "Player_R" })
        EXPECT_TRUE(Inside(layout->Get(name), layout->Get("HUD_Upper"))) << name;
    for (const char* name : { "TrayButtons", "CardRows", "DrawPile", "LogTray" })
        EXPECT_TRUE(Inside(layout->Get(name), layout->Get("HUD_Lower"))) << name;
    for (const char* name : { "MagnifyCard", "MagnifyLeft", "MagnifyRight", "MagnifyActions" })
        EXPECT_TRUE(Inside(layout->Get(name), layout->Get("MagnifyPanel"))) << name;
    for (const char* name : { "PauseResume", "PauseForfeit", "PauseLeave", "PauseConfirm" })
        EXPECT_TRUE(Inside(layout->Get(name), layout->Get("PausePanel"))) << name;
    // PauseConfirm was checked against PausePanel above, so its buttons lie inside that panel too.
    for (const char* name : { "PauseConfirmYes", "PauseConfirmNo" })
        EXPECT_TRUE(Inside(layout->Get(name), layout->Get("PauseConfirm"))) << name;
    // The map must show between the bars.
    EXPECT_LT(layout->Get("HUD_Upper").height + layout->Get("HUD_Lower").height, TableLayout::k_Height / 2);
}

TEST(TableLayoutReader, ReadsEachPlaceAsWritten)
{
    std::string text = CompleteLayout("PromptBar") + "place,PromptBar,480.5,790,960,52\n";
    const std::optional<TableLayout> layout = TableLayout::Parse(text);
    ASSERT_TRUE(layout);
    const TableLayout::Rect& prompt = layout->Get("PromptBar");
    EXPECT_FLOAT_EQ(prompt.x, 480.5f);
    EXPECT_FLOAT_EQ(prompt.y, 790);
    EXPECT_FLOAT_EQ(prompt.width, 960);
    EXPECT_FLOAT_EQ(prompt.height, 52);
}

TEST(TableLayoutReader, RefusesAnythingButACompleteLayout)
{
    struct Rejection
    {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Each text differs from a complete layout in one way, which ties the logged reason to that
    // fault. The rows with bad numbers or bounds leave DropZones out first, or they would also
    // give the place twice. 1900 + 21 = 1921 is one past the right edge and 1080 + 1 = 1081 one
    // past the bottom; 5x shows that a number must fill its whole field.
    const Rejection cases[] = {
        { "a place missing", CompleteLayout("DropZones"), "place DropZones is missing" },
        { "a place twice", CompleteLayout() + "place,DropZones,0,0,5,5\n", "given twice" },
        { "an unknown place", CompleteLayout() + "place,Nowhere,0,0,5,5\n", "unknown place 'Nowhere'" },
        { "an unknown row", CompleteLayout() + "box,DropZones,0,0,5,5\n", "unknown row kind 'box'" },
        { "too few fields", CompleteLayout("DropZones") + "place,DropZones,0,0,5\n", "a place row has" },
        { "not a number", CompleteLayout("DropZones") + "place,DropZones,0,0,5x,5\n", "not a number" },
        // Every comparison with NaN is false, so no range check alone can refuse it.
        { "NaN", CompleteLayout("DropZones") + "place,DropZones,nan,0,5,5\n", "not a number" },
        { "infinite", CompleteLayout("DropZones") + "place,DropZones,0,0,inf,5\n", "not a number" },
        { "off the right edge", CompleteLayout("DropZones") + "place,DropZones,1900,0,21,5\n", "leaves the canvas" },
        { "off the bottom", CompleteLayout("DropZones") + "place,DropZones,0,1080,5,1\n", "leaves the canvas" },
        { "negative left", CompleteLayout("DropZones") + "place,DropZones,-1,0,5,5\n", "leaves the canvas" },
        { "empty", CompleteLayout("DropZones") + "place,DropZones,0,0,0,5\n", "is empty" },
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a message from an earlier case from satisfying the
        // checks below.
        platform::test::LogCapture log;
        EXPECT_FALSE(TableLayout::Parse(c.text));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("layout refused"));
    }
}

TEST(TableLayoutReader, NamesTheLineOfTheFaultAndSkipsComments)
{
    platform::test::LogCapture log;
    EXPECT_FALSE(TableLayout::Parse("# one\n\n  # two\nplace,HUD_Upper,0,0,1,1\nplace,HUD_Upper,0,0,1,1\n"));
    EXPECT_TRUE(log.Contains("line 5: place HUD_Upper given twice"));
}

TEST(TableLayoutReader, AMissingFileCountsAsAbsent)
{
    platform::test::LogCapture log;
    EXPECT_FALSE(TableLayout::Load(std::filesystem::path(KELVOR_BINARY_DIR) / "no-such-table.csv"));
    EXPECT_TRUE(log.Contains("cannot read"));
}

}
}
