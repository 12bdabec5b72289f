/*
 * Draws fills, pictures and text masks by reducing each to row spans that the loops in Spans blend
 * into the target. For a shape, Inverse maps pixels to local s and t, RowRange bounds the rows,
 * RowSpan solves the covered columns and ToArea cuts them. Spans are solved against the clip and
 * cut to the area only afterwards, so drawing in parts does not alter the arithmetic. Blits that
 * place one texel on one pixel skip the inverse and go straight to the texels. SetClip resets the
 * area, so it has to come before SetArea.
 */
#include "platform/render/Rasterizer.h"

#include "platform/render/PixelMath.h"
#include "platform/render/Spans.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

using namespace pixel;

namespace {

// Bilinear mix of two pixels, weight 0..256 towards b.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight)
{
    // The weights sum to 256, so a channel reaches at most 255 * 256 = 65280 and never carries
    // into its neighbour 16 bits up. Mixing 0 and 200 at weight 64 gives 12800 >> 8 = 50.
    const uint32_t keep = 256 - weight;
    const uint32_t even = (((a & k_evenMask) * keep + (b & k_evenMask) * weight) >> 8) & k_evenMask;
    // These channels were shifted down before the multiplication, so their results already sit in
    // the right bytes and need only the mask.
    const uint32_t odd = (((a >> 8) & k_evenMask) * keep + ((b >> 8) & k_evenMask) * weight) & ~k_evenMask;
    return even | odd;
}

}

// Screen-to-local map of a shape: local (s, t) in [0, 1) x [0, 1) covers the shape.
struct Rasterizer::Inverse
{
    float ds_dx { 0 }, ds_dy { 0 }, dt_dx { 0 }, dt_dy { 0 };
    float originX { 0 }, originY { 0 };
    bool bValid { false };

    explicit Inverse(const Parallelogram& shape) : originX(shape.originX), originY(shape.originY)
    {
        // The signed area of the shape. A nearly flat one has no usable inverse; bValid then stays
        // false, and callers must check it before using S or T.
        const float det = shape.widthAxisX * shape.heightAxisY - shape.heightAxisX * shape.widthAxisY;
        if (std::fabs(det) < 1e-6f)
            return;
        // The inverse of the 2x2 matrix of the axes. For an upright 20 by 10 shape det is 200 and
        // ds_dx is 10 / 200 = 0.05, one twentieth of the width per pixel.
        ds_dx = shape.heightAxisY / det;
        ds_dy = -shape.heightAxisX / det;
        dt_dx = -shape.widthAxisY / det;
        dt_dy = shape.widthAxisX / det;
        bValid = true;
    }
    float S(float x, float y) const { return ds_dx * (x - originX) + ds_dy * (y - originY); }
    float T(float x, float y) const { return dt_dx * (x - originX) + dt_dy * (y - originY); }
};

// An upright shape covers the same columns on every row whose centre lies inside it: its span
// is solved once. Along such a row s does not depend on y and t does not depend on x, so the span
// is RowSpan's to the bit.
struct Rasterizer::UprightSpan
{
    bool bUpright { false };
    bool bSolved { false };
    Span span;

    explicit UprightSpan(const Parallelogram& shape) : bUpright(shape.IsAxisAligned()) { }
    Span Get(const Rasterizer& rasterizer, const Inverse& inverse, int y)
    {
        // For an upright shape dt_dx is zero, so any x would do. Testing the row first also keeps
        // a row outside the shape from being stored as the span for all of them.
        const float t = inverse.T(0, static_cast<float>(y) + 0.5f);
        if (t < 0 || t >= 1)
            return {};
        if (!bSolved) {
            span = rasterizer.RowSpan(inverse, y);
            bSolved = true;
        }
        return span;
    }
};

// Only the target's address is kept, so the framebuffer must outlive the rasterizer.
Rasterizer::Rasterizer(Framebuffer& target) : m_Target(&target), m_Clip(target.Bounds()), m_Area(m_Clip)
{ }

void Rasterizer::SetClip(const PixelRect& clip)
{
    m_Clip = clip.Intersect(m_Target->Bounds());
    m_Area = m_Clip;
}

void Rasterizer::SetArea(const PixelRect& area)
{
    // Cut from the clip, not from the previous area, so a new area replaces the old one instead of
    // shrinking it.
    m_Area = m_Clip.Intersect(area);
}

Rasterizer::Span Rasterizer::ToArea(Span span) const
{
    // The result may have begin past end; callers treat that as nothing to draw.
    return { std::max(span.begin, m_Area.x), std::min(span.end, m_Area.Right()) };
}

std::pair<int, int> Rasterizer::RowRange(const Parallelogram& shape) const
{
    // The lowest and highest of the four corners, rounded outwards. The range may include rows
    // that hold no pixel centre of the shape; their spans come out empty.
    const float ys[] = { shape.originY, shape.originY + shape.widthAxisY, shape.originY + shape.heightAxisY,
                         shape.originY + shape.widthAxisY + shape.heightAxisY };
    return { std::max(m_Area.y, static_cast<int>(std::floor(*std::min_element(ys, ys + 4)))),
             std::min(m_Area.Bottom(), static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)))) };
}

Rasterizer::Span Rasterizer::RowSpan(const Inverse& inverse, int y) const
{
    // s and t are linear along the row: solve 0 <= s < 1 and 0 <= t < 1 for the pixel centre x.
    const float centreY = static_cast<float>(y) + 0.5f;
    // The search starts from the centres of the clip's first and last columns, and each limit call
    // can only narrow it.
    float low = static_cast<float>(m_Clip.x) + 0.5f;
    float high = static_cast<float>(m_Clip.Right()) - 0.5f;
    auto limit = [&](float atZero, float slope) {
        if (slope == 0) {
            // The coordinate is constant along this row, so the row is wholly in or out; putting
            // high below low marks it empty and avoids dividing by zero.
            if (atZero < 0 || atZero >= 1)
                high = low - 1;
            return;
        }
        float first = -atZero / slope;
        float last = (1 - atZero) / slope;
        // With a falling coordinate the value 1 is met before 0, so the two ends trade places.
        if (slope < 0)
            std::swap(first, last);
        low = std::max(low, first);
        high = std::min(high, last);
    };
    limit(inverse.S(0, centreY), inverse.ds_dx);
    limit(inverse.T(0, centreY), inverse.dt_dx);
    // For an upright shape over x 2 to 5, low is 2 and high is 5: begin is ceil(1.5) = 2 and end
    // is floor(4.5) + 1 = 5, so pixels 2, 3 and 4 are covered.
    if (high < low)
        return {};
    // Pixel x has its centre at x + 0.5.
    Span span { static_cast<int>(std::ceil(low - 0.5f)), static_cast<int>(std::floor(high - 0.5f)) + 1 };
    span.begin = std::max(span.begin, m_Clip.x);
    span.end = std::min(span.end, m_Clip.Right());
    return span;
}

void Rasterizer::FillParallelogram(const Parallelogram& shape, uint32_t colour)
{
    if (Alpha(colour) == 0 || m_Area.IsEmpty())
        return;
    const Inverse inverse(shape);
    if (!inverse.bValid)
        return;
    const auto [top, bottom] = RowRange(shape);
    UprightSpan upright(shape);
    for (int y = top; y < bottom; ++y) {
        const Span span = ToArea(upright.bUpright ? upright.Get(*this, inverse, y) : RowSpan(inverse, y));
        if (span.begin < span.end)
            spans::FillOver(m_Target->Row(y) + span.begin, span.end - span.begin, colour);
    }
}

std::optional<Rasterizer::ExactPlacement> Rasterizer::PlaceExact(const Framebuffer& image, const ui::Rect& source,
                                                                 const Parallelogram& shape) const
{
    // One texel per pixel, both on whole coordinates: a straight copy with blending.
    const bool bWhole = shape.IsAxisAligned() && shape.widthAxisX == source.width && shape.heightAxisY == source.height
        && shape.originX == std::floor(shape.originX) && shape.originY == std::floor(shape.originY)
        && source.x == std::floor(source.x) && source.y == std::floor(source.y);
    if (!bWhole)
        return std::nullopt;
    ExactPlacement placement;
    // Added to a pixel coordinate, the offset gives the texel: source x 32 shown at pixel 100
    // gives -68, so pixel 103 reads texel 35. The last Intersect uses the negated offset to move
    // the picture's bounds into target pixels.
    placement.offsetX = static_cast<int>(source.x) - static_cast<int>(shape.originX);
    placement.offsetY = static_cast<int>(source.y) - static_cast<int>(shape.originY);
    // Never read outside the picture even when the source part overhangs it.
    placement.area = PixelRect { static_cast<int>(shape.originX), static_cast<int>(shape.originY),
                                 static_cast<int>(source.width), static_cast<int>(source.height) }
                         .Intersect(m_Area)
                         .Intersect({ -placement.offsetX, -placement.offsetY, image.GetWidth(), image.GetHeight() });
    return placement;
}

bool Rasterizer::BlitExact(const Framebuffer& image, const ui::Rect& source, const Parallelogram& shape, uint32_t tint)
{
    const std::optional<ExactPlacement> placement = PlaceExact(image, source, shape);
    // False means only that the placement is not one to one. An exact placement with an empty area
    // returns true, so Blit does not go on to sampling.
    if (!placement)
        return false;
    const PixelRect& area = placement->area;
    for (int y = area.y; y < area.Bottom(); ++y) {
        uint32_t* row = m_Target->Row(y) + area.x;
        const uint32_t* texels = image.Row(y + placement->offsetY) + area.x + placement->offsetX;
        spans::TintOver(row, texels, area.width, tint);
    }
    return true;
}

bool Rasterizer::BlitOnto(const PixelRect& area, uint32_t background, const Framebuffer& image, const ui::Rect& source,
                          const Parallelogram& shape, uint32_t tint)
{
    // The copy below applies no tint, so only opaque white, which leaves texels unchanged,
    // qualifies.
    if (tint != 0xFFFFFFFFu || image.IsEmpty())
        return false;
    const std::optional<ExactPlacement> placement = PlaceExact(image, source, shape);
    if (!placement)
        return false;
    // Cut to the framebuffer rather than the clip, since the background goes on the whole area;
    // only the picture part is held to the clip and area by PlaceExact.
    const PixelRect target = area.Intersect(m_Target->Bounds());
    const PixelRect drawn = placement->area.Intersect(target);
    for (int y = target.y; y < target.Bottom(); ++y) {
        uint32_t* row = m_Target->Row(y);
        if (drawn.IsEmpty() || y < drawn.y || y >= drawn.Bottom()) {
            spans::Fill(row + target.x, target.width, background);
            continue;
        }
        const uint32_t* texels = image.Row(y + placement->offsetY) + drawn.x + placement->offsetX;
        // Three pieces fill the row without overlap: for a target of 0..100 and a picture at
        // 20..50 they are 20, 30 and 50 pixels wide.
        spans::Fill(row + target.x, drawn.x - target.x, background);
        spans::CopyOverColour(row + drawn.x, texels, drawn.width, background);
        spans::Fill(row + drawn.Right(), target.Right() - drawn.Right(), background);
    }
    return true;
}

void Rasterizer::Blit(const Framebuffer& image, const ui::Rect& source, const Parallelogram& shape, uint32_t tint)
{
    if (image.IsEmpty() || Alpha(tint) == 0 || m_Area.IsEmpty() || source.width <= 0 || source.height <= 0)
        return;
    if (BlitExact(image, source, shape, tint))
        return;
    const Inverse inverse(shape);
    if (!inverse.bValid)
        return;
    // Texel centres usable for sampling: inside the source part and the picture.
    const float minX = std::max(source.x, 0.f) + 0.5f;
    const float minY = std::max(source.y, 0.f) + 0.5f;
    // A source part 16 texels wide starting at 16 allows centres 16.5 to 31.5, so texels 15 and 32
    // are never mixed in.
    const float maxX = std::min(source.x + source.width, static_cast<float>(image.GetWidth())) - 0.5f;
    const float maxY = std::min(source.y + source.height, static_cast<float>(image.GetHeight())) - 0.5f;
    if (maxX < minX || maxY < minY)
        return;
    const auto [top, bottom] = RowRange(shape);
    UprightSpan upright(shape);
    for (int y = top; y < bottom; ++y) {
        const Span whole = upright.bUpright ? upright.Get(*this, inverse, y) : RowSpan(inverse, y);
        const Span span = ToArea(whole);
        if (span.begin >= span.end)
            continue;
        // Holds only the visible part of the row, hence the index x - span.begin further down.
        m_Scratch.resize(static_cast<size_t>(span.end - span.begin));
        const float centreY = static_cast<float>(y) + 0.5f;
        const float startX = static_cast<float>(whole.begin) + 0.5f;
        // Texel coordinates of the pixel centre, stepped along the row from the span's start under
        // the clip, so that every pixel samples where it does when the row is drawn whole.
        float u = source.x + inverse.S(startX, centreY) * source.width;
        float v = source.y + inverse.T(startX, centreY) * source.height;
        const float du = inverse.ds_dx * source.width;
        const float dv = inverse.dt_dx * source.height;
        // Repeated addition rounds differently from one multiplication, so the skipped pixels are
        // stepped through one at a time; jumping ahead could change the samples.
        for (int x = whole.begin; x < span.begin; ++x, u += du, v += dv) { }
        for (int x = span.begin; x < span.end; ++x, u += du, v += dv) {
            // Taking off 0.5 puts texel centres on whole numbers: 2.25 means texel 2 with weight
            // 64 towards texel 3. The clamp keeps the value at zero or above, so the integer cast
            // rounds down.
            const float sampleX = std::clamp(u, minX, maxX) - 0.5f;
            const float sampleY = std::clamp(v, minY, maxY) - 0.5f;
            const int x0 = static_cast<int>(sampleX);
            const int y0 = static_cast<int>(sampleY);
            // At the last usable texel the neighbour is the texel itself, so nothing beyond the
            // edge is read.
            const int x1 = std::min(x0 + 1, static_cast<int>(maxX));
            const int y1 = std::min(y0 + 1, static_cast<int>(maxY));
            const uint32_t weightX = static_cast<uint32_t>((sampleX - static_cast<float>(x0)) * 256.f);
            const uint32_t weightY = static_cast<uint32_t>((sampleY - static_cast<float>(y0)) * 256.f);
            const uint32_t* upper = image.Row(y0);
            const uint32_t* lower = image.Row(y1);
            m_Scratch[x - span.begin]
                = Mix(Mix(upper[x0], upper[x1], weightX), Mix(lower[x0], lower[x1], weightX), weightY);
        }
        uint32_t* row = m_Target->Row(y) + span.begin;
        spans::TintOver(row, m_Scratch.data(), span.end - span.begin, tint);
    }
}

void Rasterizer::BlitMask(const AlphaMask& mask, int x, int y, uint32_t colour)
{
    if (mask.IsEmpty() || Alpha(colour) == 0)
        return;
    // The corner may lie outside the area. With x = -3 and an area starting at 0, reading begins
    // at mask column 3.
    const PixelRect area = PixelRect { x, y, mask.width, mask.height }.Intersect(m_Area);
    for (int row = area.y; row < area.Bottom(); ++row)
        spans::MaskOver(m_Target->Row(row) + area.x, mask.Row(row - y) + (area.x - x), area.width, colour);
}

}
