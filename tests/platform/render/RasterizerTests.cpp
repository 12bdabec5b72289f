#include "platform/render/PixelMath.h"
#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform::render {
namespace {

using namespace pixel;

constexpr uint32_t k_black = Pack(0, 0, 0, 255);
constexpr uint32_t k_red = Pack(255, 0, 0, 255);
constexpr uint32_t k_green = Pack(0, 255, 0, 255);
constexpr uint32_t k_blue = Pack(0, 0, 255, 255);
constexpr uint32_t k_white = Pack(255, 255, 255, 255);

int CountPixels(const Framebuffer& target, uint32_t pixel)
{
    int count = 0;
    for (uint32_t value : target.Pixels())
        count += value == pixel ? 1 : 0;
    return count;
}

// A 4 x 2 picture: left half red, right half green, bottom row of the right half blue.
Framebuffer Atlas()
{
    Framebuffer atlas(4, 2, k_red);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            atlas.SetPixel(x, y, y == 1 ? k_blue : k_green);
    return atlas;
}

TEST(Rasterizer, FillStaysInsideClip)
{
    Framebuffer target(10, 10, k_black);
    Rasterizer rasterizer(target);
    rasterizer.SetClip({ 2, 2, 4, 4 });
    rasterizer.FillParallelogram(Parallelogram::FromRect(0, 0, 10, 10), k_white);
    EXPECT_EQ(CountPixels(target, k_white), 16);
    EXPECT_EQ(target.GetPixel(2, 2), k_white);
    EXPECT_EQ(target.GetPixel(5, 5), k_white);
    EXPECT_EQ(target.GetPixel(6, 5), k_black);
    EXPECT_EQ(target.GetPixel(1, 2), k_black);
}

TEST(Rasterizer, ClipOutsideTargetIsCutToBounds)
{
    Framebuffer target(4, 4, k_black);
    Rasterizer rasterizer(target);
    rasterizer.SetClip({ -10, -10, 100, 100 });
    EXPECT_EQ(rasterizer.GetClip(), (PixelRect { 0, 0, 4, 4 }));
    rasterizer.FillParallelogram(Parallelogram::FromRect(-50, -50, 200, 200), k_white);
    EXPECT_EQ(CountPixels(target, k_white), 16);
}

TEST(Rasterizer, TranslucentFillBlendsOverTarget)
{
    Framebuffer target(2, 1, k_white);
    Rasterizer rasterizer(target);
    rasterizer.FillParallelogram(Parallelogram::FromRect(0, 0, 1, 1), Premultiply(0, 0, 255, 128));
    EXPECT_EQ(target.GetPixel(0, 0), Pack(127, 127, 255, 255));
    EXPECT_EQ(target.GetPixel(1, 0), k_white);
}

TEST(Rasterizer, FractionalRectCoversPixelsWhoseCentresAreInside)
{
    Framebuffer target(10, 1, k_black);
    Rasterizer rasterizer(target);
    // Centres 2.5 .. 6.5 lie in [2.4, 7.2); 1.5 and 7.5 do not.
    rasterizer.FillParallelogram(Parallelogram::FromRect(2.4f, 0, 4.8f, 1), k_white);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(target.GetPixel(x, 0) == k_white, x >= 2 && x <= 6) << x;
}

TEST(Rasterizer, RotatedFillCoversADiamond)
{
    // A 20 x 20 square turned 45 degrees about (50, 50).
    Framebuffer target(100, 100, k_black);
    Rasterizer rasterizer(target);
    const float half = 10 * std::sqrt(2.0f);
    const float c = std::sqrt(0.5f) * 20;
    rasterizer.FillParallelogram({ 50, 50 - half, c, c, -c, c }, k_white);
    EXPECT_EQ(target.GetPixel(50, 50), k_white);
    EXPECT_EQ(target.GetPixel(50, 40), k_white);
    EXPECT_EQ(target.GetPixel(60, 50), k_white);
    // The corners of the bounding box are outside the diamond.
    EXPECT_EQ(target.GetPixel(37, 37), k_black);
    EXPECT_EQ(target.GetPixel(62, 62), k_black);
    // Its area is 400 pixels, give or take the edge.
    EXPECT_NEAR(CountPixels(target, k_white), 400, 30);
}

// Unscaled blits on whole pixels copy texels; a source part that overhangs the picture reads
// nothing outside it.
TEST(Rasterizer, UnscaledBlitsCopyTexels)
{
    struct Probe
    {
        int x;
        int y;
        uint32_t pixel;
    };
    struct Case
    {
        const char* name;
        ui::Rect source;
        Parallelogram shape;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        { "whole picture",
          { 0, 0, 4, 2 },
          Parallelogram::FromRect(3, 1, 4, 2),
          { { 3, 1, k_red },
            { 5, 1, k_green },
            { 6, 2, k_blue },
            { 2, 1, k_black },
            { 7, 1, k_black },
            { 3, 3, k_black } } },
        { "overhanging part",
          { 2, 0, 4, 4 },
          Parallelogram::FromRect(0, 0, 4, 4),
          { { 0, 0, k_green }, { 0, 1, k_blue }, { 2, 0, k_black }, { 0, 2, k_black } } },
    };
    for (const Case& test : cases) {
        Framebuffer target(8, 6, k_black);
        Rasterizer rasterizer(target);
        rasterizer.Blit(Atlas(), test.source, test.shape, 0xFFFFFFFFu);
        for (const Probe& probe : test.probes)
            EXPECT_EQ(target.GetPixel(probe.x, probe.y), probe.pixel)
                << test.name << " at " << probe.x << "," << probe.y;
    }
}

TEST(Rasterizer, TintMultipliesTexels)
{
    Framebuffer target(4, 2, k_black);
    Rasterizer rasterizer(target);
    Framebuffer white(4, 2, k_white);
    // Half-transparent yellow tint over black: the red and green channels at half strength.
    rasterizer.Blit(white, { 0, 0, 4, 2 }, Parallelogram::FromRect(0, 0, 4, 2), Premultiply(255, 255, 0, 128));
    EXPECT_EQ(target.GetPixel(0, 0), Pack(128, 128, 0, 255));
    rasterizer.Blit(Atlas(), { 0, 0, 4, 2 }, Parallelogram::FromRect(0, 0, 4, 2), Pack(0, 255, 255, 255));
    // The red half turns black under a cyan tint; the green half stays green.
    EXPECT_EQ(target.GetPixel(0, 0), k_black);
    EXPECT_EQ(target.GetPixel(2, 0), k_green);
}

TEST(Rasterizer, ScaledBlitSamplesOnlyInsideItsSourcePart)
{
    // Only the red half of the atlas, stretched 10 times: green must not bleed in at the edge.
    Framebuffer target(20, 20, k_black);
    Rasterizer rasterizer(target);
    rasterizer.Blit(Atlas(), { 0, 0, 2, 2 }, Parallelogram::FromRect(0, 0, 20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(CountPixels(target, k_red), 400);
}

TEST(Rasterizer, ScaledBlitInterpolatesBetweenTexels)
{
    Framebuffer target(40, 10, k_black);
    Rasterizer rasterizer(target);
    rasterizer.Blit(Atlas(), { 0, 0, 4, 1 }, Parallelogram::FromRect(0, 0, 40, 10), 0xFFFFFFFFu);
    EXPECT_EQ(target.GetPixel(2, 5), k_red);
    EXPECT_EQ(target.GetPixel(37, 5), k_green);
    // Around the red-green border the colours mix.
    const uint32_t middle = target.GetPixel(20, 5);
    EXPECT_GT(Channel(middle, 0), 60u);
    EXPECT_GT(Channel(middle, 1), 60u);
}

TEST(Rasterizer, MirroredBlitFlipsThePicture)
{
    // A height axis pointing up draws the bottom row of the source at the top.
    Framebuffer target(4, 2, k_black);
    Rasterizer rasterizer(target);
    rasterizer.Blit(Atlas(), { 0, 0, 4, 2 }, { 0, 2, 4, 0, 0, -2 }, 0xFFFFFFFFu);
    EXPECT_EQ(target.GetPixel(3, 0), k_blue);
    EXPECT_EQ(target.GetPixel(3, 1), k_green);
}

TEST(Rasterizer, BlitRespectsClip)
{
    Framebuffer target(8, 8, k_black);
    Rasterizer rasterizer(target);
    rasterizer.SetClip({ 0, 0, 3, 8 });
    Framebuffer white(8, 8, k_white);
    rasterizer.Blit(white, { 0, 0, 8, 8 }, Parallelogram::FromRect(0, 0, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(CountPixels(target, k_white), 24);
    rasterizer.Blit(white, { 0, 0, 8, 8 }, Parallelogram::FromRect(0, 0, 16, 16), 0xFFFFFFFFu);
    EXPECT_EQ(CountPixels(target, k_white), 24);
}

TEST(Rasterizer, MaskScalesColourByCoverage)
{
    Framebuffer target(4, 1, k_black);
    Rasterizer rasterizer(target);
    AlphaMask mask { 3, 1, { 0, 128, 255 } };
    rasterizer.BlitMask(mask, 1, 0, k_white);
    EXPECT_EQ(target.GetPixel(0, 0), k_black);
    EXPECT_EQ(target.GetPixel(1, 0), k_black);
    EXPECT_EQ(target.GetPixel(2, 0), Pack(128, 128, 128, 255));
    EXPECT_EQ(target.GetPixel(3, 0), k_white);
    // Partly off the target: only what is inside is drawn, nothing is read outside the mask.
    rasterizer.BlitMask(mask, -2, 0, k_red);
    EXPECT_EQ(target.GetPixel(0, 0), k_red);
}

}
}
