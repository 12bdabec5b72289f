#pragma once

#include "platform/render/PixelRect.h"

#include <cstdint>
#include <vector>

namespace platform::render {

// The parts of a frame to paint again: a few disjoint rectangles of whole pixels inside the frame.
// Rects that overlap are merged, and so are rects that lie close while the merge adds little area, so the
// renderer walks its list a few times rather than once per changed object; past a handful of
// rects, or once most of the frame is dirty, the region becomes the whole frame.
class DirtyRegion
{
public:
    void Reset(int width, int height);
    void Add(PixelRect rect);
    void AddWhole() { Add(m_Frame); }

    bool IsEmpty() const { return m_Rects.empty(); }
    bool IsWhole() const { return m_Rects.size() == 1 && m_Rects.front() == m_Frame; }
    const std::vector<PixelRect>& Rects() const { return m_Rects; }
    int64_t Area() const;

    // Beyond this many rects the closest two are merged.
    static constexpr size_t k_maxRects = 16;

private:
    // Merges rect into the list, absorbing every rect it then touches or lies near.
    void Insert(PixelRect rect);
    void MergeClosestPair();

    PixelRect m_Frame;
    std::vector<PixelRect> m_Rects;
};

}
