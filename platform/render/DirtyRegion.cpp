#include "platform/render/DirtyRegion.h"

#include <limits>

namespace platform::render {

namespace {

int64_t AreaOf(const PixelRect& rect)
{
    return static_cast<int64_t>(rect.width) * rect.height;
}

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return { left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top };
}

// What merging two rects paints that neither needs; a small slack lets neighbours (the digits of
// one label, a marker and its shadow) join into one rect.
int64_t MergeWaste(const PixelRect& a, const PixelRect& b)
{
    return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b) + AreaOf(a.Intersect(b));
}

constexpr int64_t k_mergeSlack = 32 * 32;

}

void DirtyRegion::Reset(int width, int height)
{
    m_Frame = { 0, 0, width, height };
    m_Rects.clear();
}

int64_t DirtyRegion::Area() const
{
    int64_t area = 0;
    for (const PixelRect& rect : m_Rects)
        area += AreaOf(rect);
    return area;
}

void DirtyRegion::Add(PixelRect rect)
{
    rect = rect.Intersect(m_Frame);
    if (rect.IsEmpty() || IsWhole())
        return;
    Insert(rect);
    while (m_Rects.size() > k_maxRects)
        MergeClosestPair();
    // Most of the frame: one pass over all of it is cheaper than many over parts.
    if (Area() * 2 > AreaOf(m_Frame))
        m_Rects.assign(1, m_Frame);
}

void DirtyRegion::Insert(PixelRect rect)
{
    for (bool bMerged = true; bMerged;) {
        bMerged = false;
        for (size_t i = 0; i < m_Rects.size(); ++i) {
            // Overlapping rects always merge: the rects of a region are painted side by side on
            // several threads and must not share a pixel.
            if (m_Rects[i].Intersect(rect).IsEmpty() && MergeWaste(m_Rects[i], rect) > k_mergeSlack)
                continue;
            rect = Union(m_Rects[i], rect);
            m_Rects.erase(m_Rects.begin() + static_cast<std::ptrdiff_t>(i));
            bMerged = true;
            break;
        }
    }
    m_Rects.push_back(rect);
}

void DirtyRegion::MergeClosestPair()
{
    size_t first = 0;
    size_t second = 1;
    int64_t least = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < m_Rects.size(); ++i) {
        for (size_t j = i + 1; j < m_Rects.size(); ++j) {
            const int64_t waste = MergeWaste(m_Rects[i], m_Rects[j]);
            if (waste < least) {
                least = waste;
                first = i;
                second = j;
            }
        }
    }
    const PixelRect merged = Union(m_Rects[first], m_Rects[second]);
    m_Rects.erase(m_Rects.begin() + static_cast<std::ptrdiff_t>(second));
    m_Rects.erase(m_Rects.begin() + static_cast<std::ptrdiff_t>(first));
    Insert(merged);
}

}
