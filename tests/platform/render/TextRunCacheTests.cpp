/*
 * Rasterises text from a real font file and checks the cached runs: their masks and metrics, their
 * agreement with layout, which requests share an entry, and what happens to odd input. Run adds an
 * entry or returns the one it has and counts as a use; going over the byte budget evicts nothing
 * until Trim is called. A pointer from Run can therefore be held for drawing up to the next Trim.
 */
#include "platform/render/TextRunCache.h"
#include "platform/ui/TtfFontMetrics.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace platform::render {
namespace {

const std::string k_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Counts pixels with any coverage at all, so the faint edges of glyphs are included and a blank
// mask gives 0.
int CoveredPixels(const AlphaMask& mask)
{
    return static_cast<int>(std::count_if(mask.coverage.begin(), mask.coverage.end(), [](uint8_t c) { return c > 0; }));
}

TEST(TextRunCache, RasterisesTextIntoAMaskThatIsNotBlank)
{
    TextRunCache cache;
    const TextRun* run = cache.Run(k_font, 20, k_fontRegular, "Kelvor 1962");
    ASSERT_NE(run, nullptr);
    EXPECT_GT(run->mask.width, 60);
    EXPECT_GE(run->mask.height, 20);
    EXPECT_GT(run->ascent, 10);
    // The advance is how far the pen moves, while the mask holds the drawn pixels, so the two may
    // differ slightly.
    EXPECT_NEAR(run->advance, run->mask.width, 2);
    EXPECT_GT(CoveredPixels(run->mask), 100);
}

// Layout measures with its own SDL_ttf faces; drawn runs must be exactly as wide, or marked-up
// runs would overlap or leave gaps.
TEST(TextRunCache, RunsAreAsWideAsLayoutMeasuresThem)
{
    TextRunCache cache;
    ui::TtfFontMetrics layout;
    for (const auto& [bBold, bItalic] :
         { std::pair { false, false }, { true, false }, { false, true }, { true, true } }) {
        ui::TextStyle style;
        style.face = k_font;
        style.size = 18;
        style.bBold = bBold;
        style.bItalic = bItalic;
        const uint8_t bits = (bBold ? k_fontBold : 0) | (bItalic ? k_fontItalic : 0);
        const TextRun* run = cache.Run(k_font, 18, bits, "Realignment roll: 4");
        ASSERT_NE(run, nullptr);
        EXPECT_FLOAT_EQ(layout.MeasureWidth(style, "Realignment roll: 4"), static_cast<float>(run->advance))
            << bBold << bItalic;
        EXPECT_FLOAT_EQ(layout.GetLineMetrics(style).ascent, static_cast<float>(run->ascent));
    }
}

TEST(TextRunCache, StylesAndSizesAreSeparateRuns)
{
    TextRunCache cache;
    const int regular = cache.Run(k_font, 20, k_fontRegular, "Moscow")->advance;
    const int bold = cache.Run(k_font, 20, k_fontBold, "Moscow")->advance;
    const int large = cache.Run(k_font, 40, k_fontRegular, "Moscow")->advance;
    EXPECT_GT(bold, regular);
    // Twice the size should be about twice as wide; asking for more than one and a half times
    // leaves room for rounding. A regular width of 70 would need more than 105.
    EXPECT_GT(large, regular * 3 / 2);
    EXPECT_EQ(cache.GetRunCount(), 3u);
}

TEST(TextRunCache, RepeatedTextIsServedFromTheCache)
{
    TextRunCache cache;
    const TextRun* first = cache.Run(k_font, 16, k_fontItalic, "Berlin");
    cache.Run(k_font, 16, k_fontItalic, "Paris");
    const TextRun* again = cache.Run(k_font, 16, k_fontItalic, "Berlin");
    // The same address, not just equal content: adding "Paris" in between must not move the entry
    // for "Berlin".
    EXPECT_EQ(first, again);
    EXPECT_EQ(cache.GetRunCount(), 2u);
}

TEST(TextRunCache, RunsLiveUntilTrimThenTheLeastRecentlyUsedGo)
{
    TextRunCache probe;
    // Measures a run in a separate cache so that the budget follows the font. If "one" took 200
    // bytes the budget would be 500, enough for two such runs but not for three.
    const size_t oneRun = probe.Run(k_font, 16, k_fontRegular, "one")->mask.coverage.size();
    // Room for about two runs of this size.
    TextRunCache cache(oneRun * 5 / 2);
    const TextRun* one = cache.Run(k_font, 16, k_fontRegular, "one");
    cache.Run(k_font, 16, k_fontRegular, "two");
    cache.Run(k_font, 16, k_fontRegular, "six");
    // Over budget, but every run of the frame is still there to be drawn.
    EXPECT_EQ(cache.GetRunCount(), 3u);
    EXPECT_GT(CoveredPixels(one->mask), 10);
    // Using "one" again makes it the newest, which leaves the order of age as "two", "six", "one".
    // Trim then has to drop only "two" to get within the budget.
    cache.Run(k_font, 16, k_fontRegular, "one");
    cache.Trim();
    EXPECT_EQ(cache.GetRunCount(), 2u);
    EXPECT_LE(cache.GetByteCount(), oneRun * 5 / 2);
    // "two" was the least recently used: asking again rasterises it anew.
    const size_t before = cache.GetRunCount();
    // An unchanged count proves that "six" survived the trim; the request for "two" then has to
    // add an entry.
    cache.Run(k_font, 16, k_fontRegular, "six");
    EXPECT_EQ(cache.GetRunCount(), before);
    cache.Run(k_font, 16, k_fontRegular, "two");
    EXPECT_EQ(cache.GetRunCount(), before + 1);
}

TEST(TextRunCache, EmptyTextHasNoMaskButAHeight)
{
    TextRunCache cache;
    const TextRun* run = cache.Run(k_font, 16, k_fontRegular, "");
    ASSERT_NE(run, nullptr);
    // Empty text is a success, unlike a missing font: the run exists and its ascent can still
    // place a line.
    EXPECT_TRUE(run->mask.IsEmpty());
    EXPECT_EQ(run->advance, 0);
    EXPECT_GT(run->ascent, 10);
}

TEST(TextRunCache, MissingFontIsReportedOnceAndDrawsNothing)
{
    test::LogCapture capture;
    TextRunCache cache;
    EXPECT_EQ(cache.Run("/nonexistent/Font.ttf", 16, k_fontRegular, "x"), nullptr);
    // The text differs but the font path is the same, so the single warning belongs to the font
    // and not to each failed run.
    EXPECT_EQ(cache.Run("/nonexistent/Font.ttf", 16, k_fontRegular, "y"), nullptr);
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
}

TEST(TextRunCache, AbsurdSizesAreClamped)
{
    TextRunCache cache;
    ASSERT_NE(cache.Run(k_font, 0, k_fontRegular, "a"), nullptr);
    const TextRun* huge = cache.Run(k_font, 100000, k_fontRegular, "a");
    ASSERT_NE(huge, nullptr);
    // A line is taller than its nominal pixel size, hence the factor of two over the clamped
    // maximum.
    EXPECT_LE(huge->mask.height, FontCache::k_maxPixelSize * 2);
}

}
}
