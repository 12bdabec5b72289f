/*
 * Checks the byte arithmetic on packed 32-bit pixels from the ground up. MulDiv255 is compared
 * with floating-point rounding first, and Scale is then held against MulDiv255 applied to each
 * channel. Blending and the way to premultiplied colour and back are pinned with worked values.
 */
#include "platform/render/PixelMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::render {
namespace {

using namespace pixel;

TEST(PixelMath, MulDiv255IsExactForEveryBytePair)
{
    // No quotient ends in exactly one half, because 255 is odd, so the way lround breaks ties
    // cannot matter.
    for (uint32_t x = 0; x < 256; ++x)
        for (uint32_t y = 0; y < 256; ++y)
            ASSERT_EQ(MulDiv255(x, y), static_cast<uint32_t>(std::lround(x * y / 255.0))) << x << " * " << y;
}

TEST(PixelMath, ScaleMatchesPerChannelProducts)
{
    const uint32_t pixels[] = { 0xFFFFFFFFu, 0x80402010u, 0x01FF7F00u, 0x00000000u, 0xC0A0E0FFu };
    for (uint32_t pixel : pixels)
        for (uint32_t factor : { 0u, 1u, 127u, 128u, 200u, 254u, 255u })
            EXPECT_EQ(Scale(pixel, factor),
                      Pack(MulDiv255(Channel(pixel, 0), factor), MulDiv255(Channel(pixel, 1), factor),
                           MulDiv255(Channel(pixel, 2), factor), MulDiv255(Alpha(pixel), factor)))
                << std::hex << pixel << " x " << factor;
}

TEST(PixelMath, OverBlendsPremultipliedColours)
{
    const uint32_t white = Pack(255, 255, 255, 255);
    const uint32_t halfRed = Premultiply(255, 0, 0, 128);
    // Alpha 128 leaves 127/255 of the white, so green and blue become 127 and red becomes 128 +
    // 127 = 255.
    EXPECT_EQ(Over(halfRed, white), Pack(255, 127, 127, 255));
    EXPECT_EQ(Over(Pack(0, 0, 0, 0), white), white);
    EXPECT_EQ(Over(Pack(10, 20, 30, 255), white), Pack(10, 20, 30, 255));
    // Over a clear target the source is kept as it is.
    EXPECT_EQ(Over(halfRed, 0), halfRed);
}

TEST(PixelMath, PremultiplyRoundTripsForOpaqueAndTranslucent)
{
    EXPECT_EQ(Unpremultiply(Premultiply(Pack(12, 200, 99, 255))), Pack(12, 200, 99, 255));
    // With alpha zero no colour can be recovered, so leftover colour bits must be dropped.
    EXPECT_EQ(Unpremultiply(0x00FFFFFFu), 0u);
    const uint32_t back = Unpremultiply(Premultiply(Pack(200, 100, 50, 128)));
    // Small alphas lose precision: 200 is stored as 100, and 100 * 255 / 128 gives back only 199.
    EXPECT_NEAR(static_cast<int>(Channel(back, 0)), 200, 1);
    EXPECT_NEAR(static_cast<int>(Channel(back, 1)), 100, 1);
    EXPECT_NEAR(static_cast<int>(Channel(back, 2)), 50, 1);
    EXPECT_EQ(Alpha(back), 128u);
}

}
}
