/*
 * Checks that SoftwarePainter, which repaints just the parts that changed since its last frame,
 * ends with the same picture as painting everything. Table draws a complete scene from its fields
 * on each call, and the main test alters one field at a time. One painter keeps its frames and
 * works by parts while a second is told to paint whole, and their framebuffers must be equal. The
 * last two tests cover a change of size and reading the picture in the middle of a frame.
 */
#include "platform/render/DirtyRegion.h"
#include "platform/render/PixelMath.h"
#include "platform/render/SoftwarePainter.h"
#include "tests/platform/render/PaintInputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace platform::render {
namespace {

using test::Upright;

// The quad is built at the origin and then placed, so it turns about its corner at x, y and not
// about its centre.
ui::Quad Turned(float x, float y, float width, float height, float degrees)
{
    const scene::Affine turn = scene::Affine::FromPlacement({ x, y, 0 }, degrees, { 1, 1, 1 });
    ui::Quad quad = Upright(0, 0, width, height);
    for (scene::Vector2& corner : quad.corners)
        corner = turn.Apply({ corner.x, corner.y, 0 }).XY();
    return quad;
}

ui::TextLayout OneLine(std::string text, float size)
{
    ui::TextStyle style;
    style.size = size;
    style.color = ui::Color { 1, 0.9f, 0.6f, 1 };
    return test::OneLine(std::move(text), std::move(style), size * 0.9f);
}

// A small table: a map picture stretched over the frame, a rotated card, translucent panels, a
// clipped label and a marker, each of which a step of the test changes.
struct Table
{
    ui::Bitmap map { 16, 9, ui::Color { 0.2f, 0.4f, 0.7f, 1 } };
    // Slightly translucent, so that a panel drawn beneath it shows through and changing the order
    // changes pixels.
    ui::Bitmap card { 5, 7, ui::Color { 0.9f, 0.9f, 0.8f, 0.9f } };
    float mapX { 0 };
    float markerX { 40 };
    ui::Color markerColour { 1, 0, 0, 1 };
    std::string label { "Influence 2" };
    float cardTurn { 12 };
    bool bPanelAboveCard { false };
    bool bBanner { true };
    float clipWidth { 120 };

    void Paint(SoftwarePainter& painter, int width, int height)
    {
        // The scene is sent in full each frame, with no hint of what changed; the painter has to
        // find that out from the calls.
        painter.BeginFrame(width, height, ui::Color { 0.05f, 0.05f, 0.1f, 1 });
        painter.DrawImage(map, { 0, 0, 16, 9 }, Upright(mapX, 0, static_cast<float>(width), static_cast<float>(height)),
                          ui::Color::White());
        // A zoomed part of the map, filtered where it shows.
        painter.DrawImage(map, { 2, 1, 3, 3 }, Upright(150.5f, 20.25f, 97.3f, 61.7f), ui::Color { 1, 1, 1, 0.8f });
        // The panel spans x 60 to 150 and y 70 to 130 and overlaps the card, so drawing it before
        // or after the card gives different pictures.
        auto panel = [&] { painter.FillQuad(Upright(60, 70, 90, 60), ui::Color { 0.1f, 0.6f, 0.2f, 0.6f }); };
        if (!bPanelAboveCard)
            panel();
        painter.DrawImage(card, { 0, 0, 5, 7 }, Turned(70, 60, 50, 70, cardTurn), ui::Color::White());
        if (bPanelAboveCard)
            panel();
        painter.FillQuad(Upright(markerX, 150, 14.5f, 14.5f), markerColour);
        painter.PushClip({ 10, 10, clipWidth, 30 });
        painter.DrawText(OneLine(label, 18), scene::Affine { 1, 0, 0, 1, 12, 12, 0 });
        painter.PopClip();
        if (bBanner)
            painter.FillQuad(Upright(0, static_cast<float>(height) - 30, static_cast<float>(width), 30),
                             ui::Color { 0, 0, 0, 0.7f });
        // A quarter turn. No step touches this label, so it has to survive the partial paints
        // around it.
        painter.DrawText(OneLine("Turned", 14), scene::Affine { 0, 1, -1, 0, 240, 100, 0 });
        painter.EndFrame();
    }
};

struct Step
{
    const char* name;
    std::function<void(Table&)> change;
    // The most pixels the step may paint again; 0: nothing.
    int64_t maxPainted;
};

constexpr int k_width = 320;
constexpr int k_height = 200;
constexpr int64_t k_frame = static_cast<int64_t>(k_width) * k_height;

// Each step changes the table as the game would, then paints it by parts (one painter kept from
// frame to frame) and whole (a painter told to paint everything): the pictures must be identical,
// and the parts painted must stay near what changed.
TEST(PartialPaint, PaintingByPartsGivesThePictureOfPaintingWhole)
{
    // Changes add up: the table is not reset between steps. The limits are a little larger than
    // what changes, to leave room for rounding outwards and merging. The label, for example, is
    // clipped to 120 by 30 pixels and is allowed 140 by 40.
    const Step steps[] = {
        { "nothing", [](Table&) {}, 0 },
        { "marker moves", [](Table& t) { t.markerX = 100; }, 2 * 32 * 32 + 40 * 40 },
        { "marker recoloured",
          [](Table& t) {
              t.markerColour = { 0, 0, 1, 1 };
          },
          40 * 40 },
        { "label changes", [](Table& t) { t.label = "Influence 3"; }, 140 * 40 },
        { "card turns", [](Table& t) { t.cardTurn = -20; }, 160 * 160 },
        { "panel drawn above the card", [](Table& t) { t.bPanelAboveCard = true; }, 160 * 160 },
        { "banner hidden", [](Table& t) { t.bBanner = false; }, k_width * 32 },
        { "clip widens", [](Table& t) { t.clipWidth = 200; }, 220 * 40 },
        { "card picture changes", [](Table& t) { t.card.SetPixel(2, 3, ui::Color::Black()); }, 160 * 160 },
        { "map pans", [](Table& t) { t.mapX = -7.5f; }, k_frame },
        { "nothing again", [](Table&) {}, 0 },
    };
    TextRunCache text;
    SoftwarePainter parts(text, 2);
    SoftwarePainter whole(text, 2);
    Table table;
    // The first frame is painted whole, so it is done ahead of the steps; otherwise the step that
    // changes nothing would exceed its limit of 0.
    table.Paint(parts, k_width, k_height);
    for (const Step& step : steps) {
        step.change(table);
        table.Paint(parts, k_width, k_height);
        // Holds for one frame, so it is asked for again before each paint.
        whole.PaintNextFrameWhole();
        table.Paint(whole, k_width, k_height);
        EXPECT_TRUE(whole.GetPainted().IsWhole()) << step.name;
        EXPECT_EQ(parts.GetFramebuffer().Pixels(), whole.GetFramebuffer().Pixels()) << step.name;
        EXPECT_LE(parts.GetPainted().Area(), step.maxPainted) << step.name;
        // The upper limit alone would also accept a painter that reports no painted area after a
        // change.
        if (step.maxPainted > 0)
            EXPECT_GT(parts.GetPainted().Area(), 0) << step.name;
    }
}

TEST(PartialPaint, ANewSizeIsPaintedWhole)
{
    TextRunCache text;
    SoftwarePainter painter(text, 0);
    Table table;
    table.Paint(painter, k_width, k_height);
    EXPECT_TRUE(painter.GetPainted().IsWhole());
    // Same size and same table, so nothing is painted.
    table.Paint(painter, k_width, k_height);
    EXPECT_TRUE(painter.GetPainted().IsEmpty());
    table.Paint(painter, k_width + 10, k_height);
    EXPECT_TRUE(painter.GetPainted().IsWhole());
}

TEST(PartialPaint, DrawingAfterThePictureWasReadLandsOverIt)
{
    TextRunCache text;
    SoftwarePainter painter(text, 0);
    // The second frame repeats the calls of the first, so by comparison alone nothing would have
    // changed. The read in the middle must still show this frame as drawn so far, not the finished
    // picture of the frame before.
    for (int frame = 0; frame < 2; ++frame) {
        painter.BeginFrame(20, 10);
        painter.FillQuad(Upright(0, 0, 10, 10), ui::Color::White());
        // The right half is not filled yet: it has to be the black of BeginFrame, although the
        // previous frame left it red.
        EXPECT_EQ(painter.GetFramebuffer().GetPixel(15, 5), pixel::Pack(0, 0, 0, 255));
        // Covers x 10 to 20, so it changes the pixel at 15 and must leave the white one at 5
        // alone.
        painter.FillQuad(Upright(10, 0, 10, 10), ui::Color { 1, 0, 0, 1 });
        painter.EndFrame();
        EXPECT_EQ(painter.GetFramebuffer().GetPixel(15, 5), pixel::Pack(255, 0, 0, 255)) << frame;
        EXPECT_EQ(painter.GetFramebuffer().GetPixel(5, 5), pixel::Pack(255, 255, 255, 255)) << frame;
        // What was drawn after the read counts as painted.
        EXPECT_FALSE(painter.GetPainted().IsEmpty()) << frame;
    }
}

}
}
