/*
 * Runs the row operations of spans on seeded random pixels and compares each resulting pixel with
 * the matching one-pixel formula from pixel, bit for bit. Each operation gets its own copy of the
 * same target row, because it writes in place. A second test covers opaque and white input, where
 * blending must come down to a plain copy.
 */
#include "platform/render/PixelMath.h"
#include "platform/render/Spans.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace platform::render {
namespace {

using namespace pixel;

// Random premultiplied pixels: every channel at most its alpha, with fully clear and fully
// opaque ones mixed in.
std::vector<uint32_t> RandomPixels(std::mt19937& random, int count)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    for (uint32_t& value : pixels) {
        const uint32_t kind = random() % 4;
        // Kinds 2 and 3 both take a random alpha, so about half the pixels are neither forced
        // clear nor forced opaque.
        const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
        value = Premultiply(random() % 256, random() % 256, random() % 256, alpha);
    }
    return pixels;
}

// As RandomPixels, each run of four of one kind (clear, opaque, translucent), as pictures are.
std::vector<uint32_t> RandomRuns(std::mt19937& random, int count)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    uint32_t kind = 0;
    for (int i = 0; i < count; ++i) {
        // A new kind is drawn at 0, 4, 8 and so on, so runs line up with groups of four counted
        // from the start of the row.
        if (i % 4 == 0)
            kind = random() % 3;
        // The range 1 to 254 keeps translucent pixels from turning out clear or opaque by chance.
        const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
        pixels[static_cast<size_t>(i)] = Premultiply(random() % 256, random() % 256, random() % 256, alpha);
    }
    return pixels;
}

// The vector loops must give exactly what the scalar pixel math gives, at every length (the
// tail of a row that is not a multiple of four goes through the scalar loop).
TEST(Spans, MatchScalarPixelMathAtEveryLength)
{
    std::mt19937 random(1962);
    // Takes in the empty row, rows shorter than one group of four, and up to four groups with
    // three pixels left over (19 = 4 * 4 + 3).
    for (int count = 0; count <= 19; ++count) {
        const std::vector<uint32_t> target = RandomPixels(random, count);
        const std::vector<uint32_t> source = RandomPixels(random, count);
        std::vector<uint8_t> coverage(static_cast<size_t>(count));
        for (uint8_t& cover : coverage)
            cover = random() % 3 == 0 ? 0 : static_cast<uint8_t>(random() % 256);
        const uint32_t colour = RandomPixels(random, 1)[0];
        const uint32_t tint = Premultiply(200, 100, 50, 180);

        const std::vector<uint32_t> runs = RandomRuns(random, count);
        const uint32_t background = RandomPixels(random, 1)[0];

        std::vector<uint32_t> fill = target, copy = target, tinted = target, masked = target;
        std::vector<uint32_t> onto = target, runsOnto = target, solid = target;
        spans::FillOver(fill.data(), count, colour);
        spans::CopyOverColour(onto.data(), source.data(), count, background);
        spans::CopyOverColour(runsOnto.data(), runs.data(), count, background);
        spans::Fill(solid.data(), count, colour);
        spans::CopyOver(copy.data(), source.data(), count);
        spans::TintOver(tinted.data(), source.data(), count, tint);
        spans::MaskOver(masked.data(), coverage.data(), count, colour);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(fill[i], Over(colour, target[i])) << count << " " << i;
            ASSERT_EQ(copy[i], Over(source[i], target[i])) << count << " " << i;
            ASSERT_EQ(tinted[i], Over(Modulate(source[i], tint), target[i])) << count << " " << i;
            ASSERT_EQ(masked[i], Over(Scale(colour, coverage[i]), target[i])) << count << " " << i;
            // The background takes the place of the target here: what the row held before the call
            // must not show through.
            ASSERT_EQ(onto[i], Over(source[i], background)) << count << " " << i;
            ASSERT_EQ(runsOnto[i], Over(runs[i], background)) << count << " " << i;
            ASSERT_EQ(solid[i], colour) << count << " " << i;
        }
    }
}

TEST(Spans, OpaqueFillAndWhiteTintCopy)
{
    std::vector<uint32_t> row(7, Pack(1, 2, 3, 255));
    spans::FillOver(row.data(), 7, Pack(9, 9, 9, 255));
    EXPECT_EQ(row, std::vector<uint32_t>(7, Pack(9, 9, 9, 255)));
    const std::vector<uint32_t> source(7, Pack(50, 60, 70, 255));
    // White at full alpha is the neutral tint, and the source is opaque, so nothing of the earlier
    // fill may remain.
    spans::TintOver(row.data(), source.data(), 7, 0xFFFFFFFFu);
    EXPECT_EQ(row, source);
}

}
}
