/*
 * Checks that a DrawList replayed tile by tile gives the same pixels as drawing directly. Drawing
 * sends each call both to the list and to a Rasterizer that paints a reference picture at once.
 * The test then replays the list into a fresh framebuffer for several tile sizes and compares all
 * pixels for equality, with no tolerance. The cases mix fills and pictures so that tiles are
 * covered wholly, partly or not at all.
 */
#include "platform/render/DrawList.h"
#include "platform/render/PixelMath.h"
#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace platform::render {
namespace {

using namespace pixel;

constexpr int k_width = 200;
constexpr int k_height = 150;
constexpr uint32_t k_clear = Pack(10, 20, 30, 255);

// One drawing, recorded in a list and also drawn straight by the rasteriser.
struct Drawing
{
    DrawList list;
    // Starts filled with the same pixel that the constructor gives the list as its clear colour,
    // so both pictures begin from equal ground.
    Framebuffer reference { k_width, k_height, k_clear };

    Drawing() { list.SetClearPixel(k_clear); }
    void Fill(const PixelRect& clip, const Parallelogram& shape, uint32_t colour)
    {
        list.AddFill(clip, shape, colour);
        Rasterizer rasterizer(reference);
        rasterizer.SetClip(clip);
        rasterizer.FillParallelogram(shape, colour);
    }
    void Blit(const PixelRect& clip, const Framebuffer& image, const Parallelogram& shape, uint32_t tint = 0xFFFFFFFFu)
    {
        const ui::Rect source { 0, 0, static_cast<float>(image.GetWidth()), static_cast<float>(image.GetHeight()) };
        // The image's address is passed as a number too; it differs between framebuffers that
        // exist at the same time.
        list.AddBlit(clip, image, reinterpret_cast<uintptr_t>(&image), image.IsOpaque(), source, shape, tint);
        Rasterizer rasterizer(reference);
        rasterizer.SetClip(clip);
        rasterizer.Blit(image, source, shape, tint);
    }
};

const PixelRect k_everywhere { 0, 0, k_width, k_height };
// Colours are premultiplied: at alpha 180 the red of 200 is stored as about 141.
constexpr uint32_t k_translucentRed = Premultiply(200, 40, 40, 180);
constexpr uint32_t k_translucentBlue = Premultiply(30, 60, 220, 77);
constexpr uint32_t k_opaqueGreen = Pack(20, 160, 60, 255);

// Columns of opaque, clear and translucent texels, four at a time.
const Framebuffer& Picture()
{
    // Being static, the picture outlives each Drawing whose list was recorded with it.
    static const Framebuffer picture = [] {
        Framebuffer made(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Columns 0 to 3 get alpha 255, 4 to 7 get 0 and 8 to 15 get 140. Red rises with x
                // and blue with y, so a shifted or mirrored texel changes the result.
                const uint32_t alpha = x < 4 ? 255 : x < 8 ? 0 : 140;
                made.SetPixel(x, y,
                              Premultiply(static_cast<uint32_t>(x * 16), 90, static_cast<uint32_t>(y * 16), alpha));
            }
        }
        return made;
    }();
    return picture;
}

struct Case
{
    const char* name;
    std::function<void(Drawing&)> draw;
};

// Fills stacked over whole areas are blended once per area instead of once per pixel; this must
// give the pixels of drawing each fill in turn, also where a fill covers an area only in part or
// something else is drawn between two fills.
const Case k_cases[] = {
    { "translucent fills over the clear",
      [](Drawing& d) {
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_translucentRed);
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_translucentBlue);
      } },
    { "translucent fills over an opaque one, part of the area",
      [](Drawing& d) {
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_opaqueGreen);
          // The fractional edges leave border pixels partly covered, and tiles on the border
          // cannot be blended as one area.
          d.Fill(k_everywhere, Parallelogram::FromRect(10.5f, 20.25f, 150, 100), k_translucentRed);
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_translucentBlue);
      } },
    { "a clipped fill and an empty one",
      [](Drawing& d) {
          d.Fill({ 30, 30, 100, 60 }, Parallelogram::FromRect(0, 0, 200, 150), k_translucentRed);
          // Colour 0 has no alpha, so in premultiplied form it must leave the pixels below as they
          // are.
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), 0);
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_translucentBlue);
      } },
    { "pictures over one colour: one to one, clipped, tinted, enlarged",
      [](Drawing& d) {
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_translucentRed);
          d.Blit({ 0, 0, 150, 120 }, Picture(), Parallelogram::FromRect(130, 20, 16, 16));
          d.Blit(k_everywhere, Picture(), Parallelogram::FromRect(20, 60, 16, 16));
          d.Blit(k_everywhere, Picture(), Parallelogram::FromRect(60, 100, 16, 16), k_translucentBlue);
          // 16 by 16 texels become 40 by 30 pixels, so this picture is scaled, unlike the three
          // before it.
          d.Blit(k_everywhere, Picture(), Parallelogram::FromRect(90, 70, 40, 30));
      } },
    { "a picture and a turned fill between fills",
      [](Drawing& d) {
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_translucentRed);
          d.Blit(k_everywhere, Picture(), Parallelogram::FromRect(40, 30, 64, 48));
          // A turned shape crosses tiles at a slant, and the full fill after it has to blend over
          // whatever each pixel holds by then.
          d.Fill(k_everywhere, { 100, 10, 60, 30, -30, 60 }, k_translucentBlue);
          d.Fill(k_everywhere, Parallelogram::FromRect(0, 0, 200, 150), k_translucentBlue);
      } },
};

TEST(DrawList, ReplayedAreaByAreaGivesThePixelsOfDrawingInTurn)
{
    for (const Case& test : k_cases) {
        SCOPED_TRACE(test.name);
        Drawing drawing;
        test.draw(drawing);
        // Tiles of 16 and 37 do not divide the frame: at 16 the last column starts at 192 and
        // reaches 208, past the width of 200, so Replay has to cut tiles to the frame. A tile of
        // 200 takes in the whole frame at once.
        for (const int tile : { 16, 37, 200 }) {
            // Filled with magenta, which differs from the clear colour, so a pixel that Replay
            // leaves untouched shows up in the comparison.
            Framebuffer replayed(k_width, k_height, Pack(255, 0, 255, 255));
            for (int y = 0; y < k_height; y += tile)
                for (int x = 0; x < k_width; x += tile)
                    drawing.list.Replay(replayed, { x, y, tile, tile });
            EXPECT_EQ(replayed.Pixels(), drawing.reference.Pixels()) << "areas of " << tile;
        }
    }
}

}
}
