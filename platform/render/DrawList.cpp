/*
 * Records fills, blits and masks as commands, paints them into any area of a framebuffer and
 * compares two recordings. Each Add method works out up front which pixels a command may touch and
 * which it surely hides. Replay relies on these rects to start late in the list, to pass over
 * commands outside the area and to collapse full-area fills into one colour. AddDifference matches
 * the commands of two lists by hash and equality, then adds the bounds of those that are new, gone
 * or reordered to a dirty region.
 */
#include "platform/render/DrawList.h"

#include "platform/render/PixelMath.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Spans.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace platform::render {

namespace {

struct Extent
{
    float left;
    float top;
    float right;
    float bottom;
};

// The axes may point in any direction, so all four corners are compared instead of taking the
// origin as the top left.
Extent ExtentOf(const Parallelogram& shape)
{
    const float xs[] = { shape.originX, shape.originX + shape.widthAxisX, shape.originX + shape.heightAxisX,
                         shape.originX + shape.widthAxisX + shape.heightAxisX };
    const float ys[] = { shape.originY, shape.originY + shape.widthAxisY, shape.originY + shape.heightAxisY,
                         shape.originY + shape.widthAxisY + shape.heightAxisY };
    return { *std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
             *std::max_element(ys, ys + 4) };
}

int ToInt(float value)
{
    // Casting a float outside the range of int is undefined, so the value is clamped first. The
    // limit is a power of two, which a float holds exactly.
    constexpr float k_limit = 1 << 30;
    return static_cast<int>(std::clamp(value, -k_limit, k_limit));
}

// Every pixel the shape may touch.
PixelRect OuterPixels(const Parallelogram& shape)
{
    const Extent e = ExtentOf(shape);
    // Rounding goes outwards: a shape from 0.2 to 2.1 gives left 0 and width 3, so partly touched
    // pixels count.
    const int left = ToInt(std::floor(e.left));
    const int top = ToInt(std::floor(e.top));
    return { left, top, ToInt(std::ceil(e.right)) - left, ToInt(std::ceil(e.bottom)) - top };
}

// The pixels whose centres lie inside an upright shape by a margin, which the rasteriser covers
// whatever its rounding; on whole coordinates that is exactly the shape's pixels.
PixelRect InnerPixels(const Parallelogram& shape)
{
    if (!shape.IsAxisAligned())
        return {};
    constexpr float k_margin = 0.01f;
    const Extent e = ExtentOf(shape);
    // Pixel n has its centre at n + 0.5. For an edge span of 0 to 10, left is ceil(-0.49) = 0 and
    // right is floor(9.49) + 1 = 10, so all ten pixels count. A span starting at 0.5 gives
    // ceil(0.01) = 1, leaving out pixel 0, whose centre lies right on the edge.
    const int left = ToInt(std::ceil(e.left - 0.5f + k_margin));
    const int top = ToInt(std::ceil(e.top - 0.5f + k_margin));
    const int right = ToInt(std::floor(e.right - 0.5f - k_margin)) + 1;
    const int bottom = ToInt(std::floor(e.bottom - 0.5f - k_margin)) + 1;
    return { left, top, std::max(0, right - left), std::max(0, bottom - top) };
}

// An outer rect without width or height cannot contain one that has pixels, so a command with an
// empty cover hides nothing in Replay.
bool Contains(const PixelRect& outer, const PixelRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right()
        && inner.Bottom() <= outer.Bottom();
}

// The comparisons are strict because Right and Bottom are exclusive: columns 0 to 4 and 4 to 8
// share an edge but no pixel.
bool Overlaps(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

uint64_t Mix(uint64_t hash, uint64_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// The positions in order that form a longest increasing run of values; the rest moved.
std::vector<bool> LongestIncreasing(const std::vector<size_t>& values)
{
    // tails[n] is the smallest value that ends a run of n + 1 values found so far, and
    // tailIndex[n] is its position. For 1, 2, 0 the last value replaces the first tail, leaving
    // tailIndex at 2, 1, which is not itself a run. The run is therefore read back through
    // previous: from position 1 to position 0, keeping the values 1 and 2.
    std::vector<size_t> tails;
    std::vector<size_t> tailIndex;
    std::vector<size_t> previous(values.size(), SIZE_MAX);
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t length
            = static_cast<size_t>(std::lower_bound(tails.begin(), tails.end(), values[i]) - tails.begin());
        if (length > 0)
            previous[i] = tailIndex[length - 1];
        if (length == tails.size()) {
            tails.push_back(values[i]);
            tailIndex.push_back(i);
        } else {
            tails[length] = values[i];
            tailIndex[length] = i;
        }
    }
    std::vector<bool> bKept(values.size(), false);
    for (size_t i = tailIndex.empty() ? SIZE_MAX : tailIndex.back(); i != SIZE_MAX; i = previous[i])
        bKept[i] = true;
    return bKept;
}

}

bool DrawList::Command::SameDrawing(const Command& other) const
{
    // The floats are compared by their bits, as Hash mixes them, so commands that are equal here
    // also hash equally. 0.0 and -0.0 count as different, which costs at most a needless repaint.
    return kind == other.kind && clip == other.clip && colour == other.colour && identity == other.identity
        && x == other.x && y == other.y && std::memcmp(&shape, &other.shape, sizeof(shape)) == 0
        && std::memcmp(&source, &other.source, sizeof(source)) == 0;
}

// Must take in no field that SameDrawing ignores, or equal commands could land under different
// hashes and AddDifference would miss the match. A collision does no harm, since SameDrawing is
// checked as well.
uint64_t DrawList::Command::Hash() const
{
    uint64_t hash = static_cast<uint64_t>(kind);
    for (const uint64_t value :
         { static_cast<uint64_t>(clip.x), static_cast<uint64_t>(clip.y), static_cast<uint64_t>(clip.width),
           static_cast<uint64_t>(clip.height), static_cast<uint64_t>(colour), identity, static_cast<uint64_t>(x),
           static_cast<uint64_t>(y), Bits(shape.originX), Bits(shape.originY), Bits(shape.widthAxisX),
           Bits(shape.widthAxisY), Bits(shape.heightAxisX), Bits(shape.heightAxisY), Bits(source.x), Bits(source.y),
           Bits(source.width), Bits(source.height) })
        hash = Mix(hash, value);
    return hash;
}

void DrawList::Clear()
{
    m_ClearPixel.reset();
    m_Commands.clear();
    // Ends the life of the pictures that Keep returned, so the commands that point at them are
    // dropped in the same call.
    m_Kept.clear();
}

DrawList::Command& DrawList::Add(EKind kind, const PixelRect& clip, uint32_t colour)
{
    // The reference points into the vector and holds only until the next command is added, which
    // may move the storage.
    Command& command = m_Commands.emplace_back();
    command.kind = kind;
    command.clip = clip;
    command.colour = colour;
    return command;
}

void DrawList::AddFill(const PixelRect& clip, const Parallelogram& shape, uint32_t colour)
{
    Command& command = Add(EKind::Fill, clip, colour);
    command.shape = shape;
    command.bounds = OuterPixels(shape).Intersect(clip);
    command.inside = InnerPixels(shape).Intersect(clip);
    if (pixel::Alpha(colour) == 255)
        command.cover = command.inside;
}

void DrawList::AddBlit(const PixelRect& clip, const Framebuffer& image, uint64_t identity, bool bOpaque,
                       const ui::Rect& source, const Parallelogram& shape, uint32_t tint)
{
    Command& command = Add(EKind::Blit, clip, tint);
    command.shape = shape;
    command.image = &image;
    command.identity = identity;
    command.source = source;
    command.bounds = OuterPixels(shape).Intersect(clip);
    // The cover is a promise that nothing below shows through, and Replay skips what lies under
    // it. It needs opaque texels, a source wholly within the image and a tint of full alpha; if
    // one of these fails, the cover keeps its default.
    const bool bSourceInside = source.x >= 0 && source.y >= 0 && source.x + source.width <= image.GetWidth()
        && source.y + source.height <= image.GetHeight();
    if (bOpaque && bSourceInside && pixel::Alpha(tint) == 255)
        command.cover = InnerPixels(shape).Intersect(clip);
}

void DrawList::AddMask(const PixelRect& clip, const AlphaMask& mask, uint64_t identity, int x, int y, uint32_t colour)
{
    Command& command = Add(EKind::Mask, clip, colour);
    command.mask = &mask;
    command.identity = identity;
    command.x = x;
    command.y = y;
    // No cover is set, so a mask does not let Replay skip the commands below it.
    command.bounds = PixelRect { x, y, mask.width, mask.height }.Intersect(clip);
}

const Framebuffer& DrawList::Keep(Framebuffer picture)
{
    // Each picture has its own allocation, so the returned reference stays good when m_Kept grows.
    m_Kept.push_back(std::make_unique<Framebuffer>(std::move(picture)));
    return *m_Kept.back();
}

void DrawList::Append(DrawList&& later)
{
    m_Commands.insert(m_Commands.end(), later.m_Commands.begin(), later.m_Commands.end());
    // Kept pictures move by pointer: the moved commands still point at them.
    for (std::unique_ptr<Framebuffer>& picture : later.m_Kept)
        m_Kept.push_back(std::move(picture));
    // The clear pixel of later is discarded here and not carried over to this list.
    later.Clear();
}

void DrawList::Replay(Framebuffer& target, const PixelRect& area) const
{
    const PixelRect pixels = area.Intersect(target.Bounds());
    if (pixels.IsEmpty())
        return;
    // While every fill so far lies over all of the area, its pixels share one colour: that is
    // blended once and written when something else comes (or at the end), not pixel by pixel.
    bool bUniform = false;
    uint32_t uniform = 0;
    // What the last opaque command over all of the area paints is all that shows below it.
    size_t first = m_Commands.size();
    // Here first counts the commands still to be searched, so the one tested is first - 1, and
    // reaching 0 means that none hides the area.
    while (first > 0 && !Contains(m_Commands[first - 1].cover, pixels))
        --first;
    if (first > 0) {
        --first;
        if (m_Commands[first].kind == EKind::Fill) {
            bUniform = true;
            // The fill has become the uniform colour, so the loop starts after it. A hiding blit
            // stays at first and is drawn by the loop.
            uniform = m_Commands[first++].colour;
        }
    } else if (m_ClearPixel) {
        bUniform = true;
        uniform = *m_ClearPixel;
    }
    // Has to run before any command that blends with the target or covers only part of the area,
    // since until then the pixels there have not been written.
    auto settle = [&] {
        if (!bUniform)
            return;
        for (int y = pixels.y; y < pixels.Bottom(); ++y)
            spans::Fill(target.Row(y) + pixels.x, pixels.width, uniform);
        bUniform = false;
    };
    Rasterizer rasterizer(target);
    for (size_t i = first; i < m_Commands.size(); ++i) {
        const Command& command = m_Commands[i];
        if (!Overlaps(command.bounds, pixels))
            continue;
        if (bUniform && command.kind == EKind::Fill && Contains(command.inside, pixels)) {
            // What FillOver gives every pixel of the area.
            if (pixel::Alpha(command.colour) > 0)
                uniform = pixel::Over(command.colour, uniform);
            continue;
        }
        rasterizer.SetClip(command.clip);
        rasterizer.SetArea(pixels);
        // A picture over the one colour is blended with it as it is written.
        if (bUniform && command.kind == EKind::Blit
            && rasterizer.BlitOnto(pixels, uniform, *command.image, command.source, command.shape, command.colour)) {
            // The colour is dropped without settling, so a true result from BlitOnto has to mean
            // that the whole area has been written.
            bUniform = false;
            continue;
        }
        settle();
        switch (command.kind) {
        case EKind::Fill:
            rasterizer.FillParallelogram(command.shape, command.colour);
            break;
        case EKind::Blit:
            rasterizer.Blit(*command.image, command.source, command.shape, command.colour);
            break;
        case EKind::Mask:
            rasterizer.BlitMask(*command.mask, command.x, command.y, command.colour);
            break;
        }
    }
    // Writes the colour if no later command forced it out, as in a list made only of a clear and
    // full-area fills.
    settle();
}

void DrawList::AddBounds(DirtyRegion& region) const
{
    for (const Command& command : m_Commands)
        region.Add(command.bounds);
}

void DrawList::AddDifference(const DrawList& before, const DrawList& after, DirtyRegion& region)
{
    if (before.m_ClearPixel != after.m_ClearPixel) {
        region.AddWhole();
        return;
    }
    const std::vector<Command>& a = before.m_Commands;
    const std::vector<Command>& b = after.m_Commands;
    // Most frames change a few commands in place: the common ends need no matching.
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix].SameDrawing(b[prefix]))
        ++prefix;
    size_t suffix = 0;
    // The suffix may use only what the prefix left over. With one command before and two equal
    // ones after, the prefix takes the first and the suffix stays 0, so the second is still seen
    // as new.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix
           && a[a.size() - 1 - suffix].SameDrawing(b[b.size() - 1 - suffix]))
        ++suffix;
    const size_t aEnd = a.size() - suffix;
    const size_t bEnd = b.size() - suffix;

    // The rest: each command of after takes the first unused equal command of before.
    std::unordered_map<uint64_t, std::vector<size_t>> byHash;
    for (size_t i = prefix; i < aEnd; ++i)
        byHash[a[i].Hash()].push_back(i);
    std::vector<bool> bUsed(aEnd - prefix, false);
    std::vector<size_t> matchedAfter;
    std::vector<size_t> matchedBefore;
    for (size_t j = prefix; j < bEnd; ++j) {
        bool bMatched = false;
        if (auto found = byHash.find(b[j].Hash()); found != byHash.end()) {
            for (const size_t i : found->second) {
                // Equal commands can occur several times in a list. Each one of before is used up
                // by a single match, so an extra copy in after stays unmatched and gets painted.
                if (bUsed[i - prefix] || !a[i].SameDrawing(b[j]))
                    continue;
                bUsed[i - prefix] = true;
                matchedAfter.push_back(j);
                matchedBefore.push_back(i);
                bMatched = true;
                break;
            }
        }
        if (!bMatched)
            region.Add(b[j].bounds);
    }
    for (size_t i = prefix; i < aEnd; ++i)
        if (!bUsed[i - prefix])
            region.Add(a[i].bounds);
    // Equal commands that kept their order among themselves paint as before; the others moved
    // above or below their neighbours.
    const std::vector<bool> bInOrder = LongestIncreasing(matchedBefore);
    for (size_t k = 0; k < matchedAfter.size(); ++k)
        if (!bInOrder[k])
            region.Add(b[matchedAfter[k]].bounds);
}

}
