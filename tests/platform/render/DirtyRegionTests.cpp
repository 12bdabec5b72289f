/*
 * Adds rectangles to a DirtyRegion and checks the set it keeps: cut to the frame, free of
 * overlaps, few in number and covering what was added. Disjoint and Covers test these rules on the
 * resulting rects, so the tests need not fix how the region merges. Reset gives the frame size and
 * comes before the first Add.
 */
#include "platform/render/DirtyRegion.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

bool Disjoint(const std::vector<PixelRect>& rects)
{
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!rects[i].Intersect(rects[j]).IsEmpty())
                return false;
    return true;
}

// Goes pixel by pixel, because several parts may cover the rect between them. An empty rect counts
// as covered.
bool Covers(const DirtyRegion& region, const PixelRect& rect)
{
    for (int y = rect.y; y < rect.Bottom(); ++y)
        for (int x = rect.x; x < rect.Right(); ++x) {
            bool bFound = false;
            for (const PixelRect& part : region.Rects())
                bFound = bFound || part.Contains(x, y);
            if (!bFound)
                return false;
        }
    return true;
}

TEST(DirtyRegion, KeepsFarApartRectsApartAndCutsThemToTheFrame)
{
    DirtyRegion region;
    region.Reset(1000, 500);
    region.Add({ 10, 10, 20, 20 });
    region.Add({ 900, 400, 20, 20 });
    // Sticks out at the right and the top: columns 990 to 999 and rows 0 to 24 remain, the 10 * 25
    // in the area below.
    region.Add({ 990, -5, 30, 30 });
    // With no width it adds nothing, so the count stays at three.
    region.Add({ 50, 50, 0, 10 });
    ASSERT_EQ(region.Rects().size(), 3u);
    EXPECT_EQ(region.Area(), 400 + 400 + 10 * 25);
    EXPECT_TRUE(Covers(region, { 990, 0, 10, 25 }));
}

TEST(DirtyRegion, MergesOverlappingAndNeighbouringRectsIntoDisjointOnes)
{
    DirtyRegion region;
    region.Reset(1000, 1000);
    // An L of two overlapping bars merges although the merge adds area: rects never share pixels.
    region.Add({ 0, 0, 300, 10 });
    region.Add({ 0, 0, 10, 300 });
    // Two digits of one label side by side become one rect.
    region.Add({ 500, 500, 8, 12 });
    // The first digit ends at 508 and this one starts at 509. The gap of one column is taken in,
    // giving a rect 17 wide.
    region.Add({ 509, 500, 8, 12 });
    EXPECT_TRUE(Disjoint(region.Rects()));
    EXPECT_TRUE(Covers(region, { 0, 0, 300, 10 }));
    EXPECT_TRUE(Covers(region, { 0, 0, 10, 300 }));
    EXPECT_TRUE(Covers(region, { 500, 500, 17, 12 }));
    EXPECT_EQ(region.Rects().size(), 2u);
}

TEST(DirtyRegion, ManyScatteredRectsStayFewAndDisjoint)
{
    DirtyRegion region;
    region.Reset(4000, 4000);
    std::vector<PixelRect> added;
    for (int i = 0; i < 60; ++i) {
        // The remainders scatter the corners the same way on each run. Corners stay below 3900 and
        // sizes at 11 or less, so no rect is cut by the frame.
        const PixelRect rect { (i * 397) % 3900, (i * 661) % 3900, 5 + i % 7, 4 + i % 5 };
        added.push_back(rect);
        region.Add(rect);
    }
    EXPECT_LE(region.Rects().size(), DirtyRegion::k_maxRects);
    EXPECT_TRUE(Disjoint(region.Rects()));
    for (const PixelRect& rect : added)
        EXPECT_TRUE(Covers(region, rect));
}

TEST(DirtyRegion, MostOfTheFrameBecomesTheWholeFrame)
{
    DirtyRegion region;
    region.Reset(100, 100);
    region.Add({ 0, 0, 100, 40 });
    EXPECT_FALSE(region.IsWhole());
    // The first band is 40% of the frame and stays a part; both together are 80%, and the region
    // gives up the gap between them.
    region.Add({ 0, 60, 100, 40 });
    EXPECT_TRUE(region.IsWhole());
    region.Add({ 10, 10, 5, 5 });
    EXPECT_EQ(region.Rects().size(), 1u);
}

}
}
