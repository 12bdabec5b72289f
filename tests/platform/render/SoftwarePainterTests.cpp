/*
 * Drives the software painter through whole frames and reads single pixels or counts them over an
 * area. A frame starts with BeginFrame, which sets size and background; clips and group alpha then
 * act as stacks on the draws that follow. Many tests read the framebuffer without calling
 * EndFrame, so GetFramebuffer has to show what was drawn so far. The later tests compare threaded
 * with single-threaded output and pin the conversions of rectangles and colours.
 */
#include "platform/render/PixelMath.h"
#include "platform/render/SoftwarePainter.h"
#include "tests/platform/render/PaintInputs.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform::render {
namespace {

using namespace pixel;
using test::Upright;

// Also the background that BeginFrame gives when no colour is passed, which the tests for
// untouched pixels rely on.
constexpr uint32_t k_black = Pack(0, 0, 0, 255);
constexpr uint32_t k_white = Pack(255, 255, 255, 255);

// Counts the pixels in the area for which the predicate holds, with the right and bottom edges
// excluded. The area is not cut to the frame, so callers pass one that fits inside it.
int CountWhere(const Framebuffer& frame, const PixelRect& area, auto predicate)
{
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            count += predicate(frame.GetPixel(x, y)) ? 1 : 0;
    return count;
}

// The run starts 10 pixels into its line.
ui::TextLayout OneLine(std::string text, ui::TextStyle style, float ascent)
{
    return test::OneLine(std::move(text), std::move(style), ascent, 10);
}

class SoftwarePainterTest : public ::testing::Test
{
protected:
    // Declared before the painter because members are initialised in this order and the painter is
    // built from the cache.
    TextRunCache m_Text;
    SoftwarePainter m_Painter { m_Text };
};

TEST_F(SoftwarePainterTest, FrameIsSizedAndCleared)
{
    m_Painter.BeginFrame(64, 32, ui::Color { 0, 0, 1, 1 });
    EXPECT_EQ(m_Painter.GetFramebuffer().GetWidth(), 64);
    EXPECT_EQ(m_Painter.GetFramebuffer().GetHeight(), 32);
    // The last pixel of the last row shows that the clear reached the far corner.
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(63, 31), Pack(0, 0, 255, 255));
}

TEST_F(SoftwarePainterTest, GroupAlphaAndClipApplyToFills)
{
    m_Painter.BeginFrame(20, 10);
    m_Painter.PushClip({ 0, 0, 10, 10 });
    m_Painter.PushAlpha(0.5f);
    m_Painter.FillQuad(Upright(0, 0, 20, 10), ui::Color::White());
    m_Painter.PopAlpha();
    m_Painter.PopClip();
    const Framebuffer& frame = m_Painter.GetFramebuffer();
    // White at group alpha 0.5 over black gives 128, while the target itself stays opaque.
    EXPECT_EQ(frame.GetPixel(5, 5), Pack(128, 128, 128, 255));
    EXPECT_EQ(frame.GetPixel(15, 5), k_black);
    // With both stacks popped a fill reaches everything at full strength.
    m_Painter.FillQuad(Upright(0, 0, 20, 10), ui::Color::White());
    // The framebuffer is fetched again so that the fill made since the last read is included.
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(15, 5), k_white);
}

TEST_F(SoftwarePainterTest, NestedClipsIntersect)
{
    m_Painter.BeginFrame(20, 20);
    m_Painter.PushClip({ 0, 0, 10, 10 });
    m_Painter.PushClip({ 5, 5, 10, 10 });
    m_Painter.FillQuad(Upright(0, 0, 20, 20), ui::Color::White());
    // The clips share columns and rows 5 to 9, which makes 5 * 5 = 25 pixels. If the inner clip
    // replaced the outer one, 100 would be lit.
    EXPECT_EQ(CountWhere(m_Painter.GetFramebuffer(), { 0, 0, 20, 20 }, [](uint32_t p) { return p == k_white; }), 25);
}

TEST_F(SoftwarePainterTest, ImageKeepsItsTopRowAtTheTopAndTakesTint)
{
    auto bitmap = std::make_shared<ui::Bitmap>(2, 2, ui::Color { 0, 0, 1, 1 });
    // Row 0 of the bitmap is its top row: red above, blue below.
    bitmap->FillRect(0, 0, 2, 1, ui::Color { 1, 0, 0, 1 });
    m_Painter.BeginFrame(4, 4);
    m_Painter.DrawImage(*bitmap, { 0, 0, 2, 2 }, Upright(0, 0, 2, 2), ui::Color::White());
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(1, 0), Pack(255, 0, 0, 255));
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(1, 1), Pack(0, 0, 255, 255));
    // A changed bitmap is converted again, not served stale from the cache.
    bitmap->Fill(ui::Color::White());
    m_Painter.DrawImage(*bitmap, { 0, 0, 2, 2 }, Upright(2, 2, 2, 2), ui::Color { 0, 1, 0, 1 });
    // The green tint keeps only the green of the white texel. A stale blue texel would have turned
    // black here.
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(3, 3), Pack(0, 255, 0, 255));
}

TEST_F(SoftwarePainterTest, BitmapChangedWithinAFrameKeepsWhatWasDrawnBefore)
{
    // Drawn stretched (through the resampled cache), changed, drawn again before the frame is
    // rasterised: the first draw keeps the old picture, the second shows the new one.
    ui::Bitmap bitmap(2, 2, ui::Color { 1, 0, 0, 1 });
    // From here to EndFrame nothing reads the framebuffer, because a read in between could
    // rasterise the first draw early and hide the case under test.
    m_Painter.BeginFrame(20, 10);
    m_Painter.DrawImage(bitmap, { 0, 0, 2, 2 }, Upright(0, 0, 10, 10), ui::Color::White());
    bitmap.Fill(ui::Color { 0, 0, 1, 1 });
    m_Painter.DrawImage(bitmap, { 0, 0, 2, 2 }, Upright(10, 0, 10, 10), ui::Color::White());
    m_Painter.EndFrame();
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(5, 5), Pack(255, 0, 0, 255));
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(15, 5), Pack(0, 0, 255, 255));
    // Both pictures belong to one bitmap and leave one cache entry, so the first draw cannot
    // depend on what that entry holds by the end of the frame.
    EXPECT_EQ(m_Painter.GetBitmapCache().GetCount(), 1u);
}

TEST_F(SoftwarePainterTest, TranslucentBitmapBlendsWithStraightAlpha)
{
    ui::Bitmap bitmap(1, 1, ui::Color { 1, 1, 1, 0.5f });
    m_Painter.BeginFrame(1, 1);
    m_Painter.DrawImage(bitmap, { 0, 0, 1, 1 }, Upright(0, 0, 1, 1), ui::Color::White());
    // The bitmap's white is scaled by its alpha before blending, giving 128. Taken as already
    // premultiplied, it would have come out as 255.
    EXPECT_EQ(m_Painter.GetFramebuffer().GetPixel(0, 0), Pack(128, 128, 128, 255));
}

TEST_F(SoftwarePainterTest, TextDrawsInItsColourOnItsBaseline)
{
    ui::TextStyle style;
    style.size = 20;
    style.color = { 1, 0, 0, 1 };
    m_Painter.BeginFrame(200, 60);
    // The baseline lies 19 pixels below the top and the run starts at x = 10, which places the
    // areas counted below.
    m_Painter.DrawText(OneLine("Kelvor", style, 19), scene::Affine {});
    const Framebuffer& frame = m_Painter.GetFramebuffer();
    // Red text over black never gains any green, even at its soft edges, so the test for zero
    // green also catches a wrong text colour.
    auto reddish = [](uint32_t p) { return Channel(p, 0) > 128 && Channel(p, 1) == 0; };
    EXPECT_GT(CountWhere(frame, { 10, 0, 80, 24 }, reddish), 60);
    // Nothing left of the run's start or below its line.
    EXPECT_EQ(CountWhere(frame, { 0, 0, 9, 60 }, [](uint32_t p) { return p != k_black; }), 0);
    // The word has no letters that reach below the baseline, so the rows from 30 down must stay
    // black.
    EXPECT_EQ(CountWhere(frame, { 0, 30, 200, 30 }, [](uint32_t p) { return p != k_black; }), 0);
}

TEST_F(SoftwarePainterTest, TextFollowsCanvasScaleAndGroupAlpha)
{
    ui::TextStyle style;
    style.size = 10;
    style.color = ui::Color::White();
    const ui::TextLayout layout = OneLine("Wide text", style, 9);
    auto lit = [](uint32_t p) { return p != k_black; };

    m_Painter.BeginFrame(300, 60);
    m_Painter.DrawText(layout, scene::Affine {});
    const int small = CountWhere(m_Painter.GetFramebuffer(), { 0, 0, 300, 60 }, lit);

    m_Painter.BeginFrame(300, 60);
    m_Painter.DrawText(layout, scene::Affine { 3, 0, 0, 3, 0, 0, 0 });
    const int large = CountWhere(m_Painter.GetFramebuffer(), { 0, 0, 300, 60 }, lit);
    // Three times the size covers about nine times the area. The bound is looser because faint
    // edge pixels count as lit too and weigh more in small text.
    EXPECT_GT(large, small * 5);

    m_Painter.BeginFrame(300, 60);
    m_Painter.PushAlpha(0.25f);
    m_Painter.DrawText(layout, scene::Affine { 3, 0, 0, 3, 0, 0, 0 });
    m_Painter.PopAlpha();
    // White at a quarter strength over black reaches about 64, so a red value above 70 would mean
    // that the group alpha was not applied.
    EXPECT_EQ(CountWhere(m_Painter.GetFramebuffer(), { 0, 0, 300, 60 }, [](uint32_t p) { return Channel(p, 0) > 70; }),
              0);
}

TEST_F(SoftwarePainterTest, RotatedTextStillDraws)
{
    ui::TextStyle style;
    style.size = 16;
    // A quarter turn: layout x runs down the target.
    m_Painter.BeginFrame(60, 200);
    // The transform takes (x, y) to (40 - y, x), so the start of the run on its baseline, (10,
    // 15), lands at (25, 10).
    m_Painter.DrawText(OneLine("Rotated", style, 15), scene::Affine { 0, 1, -1, 0, 40, 0, 0 });
    auto lit = [](uint32_t p) { return p != k_black; };
    EXPECT_GT(CountWhere(m_Painter.GetFramebuffer(), { 0, 0, 60, 200 }, lit), 40);
    // The run starts at row 10 after the turn, so the first eight rows stay empty.
    EXPECT_EQ(CountWhere(m_Painter.GetFramebuffer(), { 0, 0, 60, 8 }, lit), 0);
}

// Rasterising in bands on several threads gives the very pixels of one pass on one thread.
TEST(SoftwarePainterBands, ThreadsChangeNothingInThePicture)
{
    // Paints the same busy frame on whichever painter it is given and returns a copy of the pixels
    // after EndFrame.
    auto paint = [](SoftwarePainter& painter) {
        ui::Bitmap bitmap(3, 3, ui::Color { 0.2f, 0.8f, 0.4f, 0.7f });
        ui::TextStyle style;
        style.size = 18;
        painter.BeginFrame(300, 333, ui::Color { 0.1f, 0.1f, 0.2f, 1 });
        for (int i = 0; i < 40; ++i) {
            const float x = static_cast<float>(i * 7);
            const float y = static_cast<float>(i * 8);
            // Each quad is 50 rows high and starts 8 rows below the one before, so bands are bound
            // to cut through shapes. The fills are translucent and overlap, so a change in drawing
            // order would show in the colours.
            painter.FillQuad(Upright(x, y, 60, 50), ui::Color { 0.9f, 0.3f, 0.1f, 0.5f });
            painter.DrawImage(bitmap, { 0, 0, 3, 3 }, Upright(y, x, 45, 37), ui::Color::White());
        }
        // The clip begins at x = 20 while the text starts at x = 10, so the beginning of the run
        // is cut off in both pictures.
        painter.PushClip({ 20, 100, 200, 150 });
        painter.DrawText(OneLine("Banded text, clipped", style, 17), scene::Affine { 1, 0, 0, 1, 0, 120, 0 });
        painter.PopClip();
        painter.EndFrame();
        return painter.GetFramebuffer().Pixels();
    };
    TextRunCache text;
    // Zero gives the plain pass on one thread that the banded painter is measured against; both
    // draw text through the same run cache.
    SoftwarePainter single(text, 0);
    SoftwarePainter banded(text, 3);
    EXPECT_EQ(paint(single), paint(banded));
}

TEST(SoftwarePainterConversions, ClipRectTakesPixelsWhoseCentresAreInside)
{
    EXPECT_EQ(SoftwarePainter::ToPixelRect({ 0, 0, 10, 5 }), (PixelRect { 0, 0, 10, 5 }));
    // Across, 0.6 to 2.6 holds the centres 1.5 and 2.5, hence x = 1 and width 2. Down, 0.4 to 2.4
    // holds 0.5 and 1.5, hence y = 0 and height 2.
    EXPECT_EQ(SoftwarePainter::ToPixelRect({ 0.6f, 0.4f, 2, 2 }), (PixelRect { 1, 0, 2, 2 }));
    // The span from 3 to 3.2 misses the centre at 3.5, so a small clip can come out empty instead
    // of being widened to one pixel.
    EXPECT_TRUE(SoftwarePainter::ToPixelRect({ 3, 3, 0.2f, 0.2f }).IsEmpty());
    EXPECT_EQ(SoftwarePainter::ToPixel({ 1, 0, 0, 0.5f }), Premultiply(255, 0, 0, 128));
    // Channels outside 0 to 1 are limited before conversion: 2 becomes 255 and -1 becomes 0, so
    // neither spills into a neighbouring channel.
    EXPECT_EQ(SoftwarePainter::ToPixel({ 2, -1, 0.5f, 1 }), Pack(255, 0, 128, 255));
}

}
}
