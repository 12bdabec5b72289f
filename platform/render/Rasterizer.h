#pragma once

#include "platform/render/AlphaMask.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Parallelogram.h"
#include "platform/render/PixelRect.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform::render {

// The drawing primitives of the software renderer over one framebuffer: solid fills, picture
// blits with a tint (scaled, rotated) and coverage masks (text). Every call is cut to the clip
// rect. A pixel belongs to a shape when its centre lies inside; colours are premultiplied.
class Rasterizer
{
public:
    explicit Rasterizer(Framebuffer& target);

    // Intersected with the target's bounds; also resets the area to the clip.
    void SetClip(const PixelRect& clip);
    const PixelRect& GetClip() const { return m_Clip; }
    // Draws only inside area (and the clip) without changing what any pixel gets: a shape drawn
    // part by part gives exactly the pixels of drawing it whole under the clip.
    void SetArea(const PixelRect& area);

    void FillParallelogram(const Parallelogram& shape, uint32_t colour);
    // Draws the source part of image (texels, y from the top row) onto shape, each texel times
    // tint. Unscaled, unrotated blits on whole pixels copy texels; everything else samples
    // bilinearly inside the source part, so neighbours in an atlas never bleed in.
    void Blit(const Framebuffer& image, const ui::Rect& source, const Parallelogram& shape, uint32_t tint);
    // As Blit onto an area whose every pixel is background, inside the clip or not: each pixel of
    // area is written once, with the picture over the background where it lies. False, and
    // nothing drawn, unless the blit copies texels one to one untinted.
    bool BlitOnto(const PixelRect& area, uint32_t background, const Framebuffer& image, const ui::Rect& source,
                  const Parallelogram& shape, uint32_t tint);
    // The mask's top-left corner at (x, y); colour scaled by coverage.
    void BlitMask(const AlphaMask& mask, int x, int y, uint32_t colour);

private:
    // The pixels of one row whose centres lie inside shape: [begin, end), or begin >= end.
    struct Span
    {
        int begin { 0 };
        int end { 0 };
    };
    struct Inverse;
    struct UprightSpan;
    // The rows the shape may touch, inside the area: [first, second).
    std::pair<int, int> RowRange(const Parallelogram& shape) const;
    // The span inside the clip (not cut to the area).
    Span RowSpan(const Inverse& inverse, int y) const;
    Span ToArea(Span span) const;
    // Where a one-to-one blit lands inside the area, and the texel offset from a pixel.
    struct ExactPlacement
    {
        PixelRect area;
        int offsetX { 0 };
        int offsetY { 0 };
    };
    std::optional<ExactPlacement> PlaceExact(const Framebuffer& image, const ui::Rect& source,
                                             const Parallelogram& shape) const;
    bool BlitExact(const Framebuffer& image, const ui::Rect& source, const Parallelogram& shape, uint32_t tint);

    Framebuffer* m_Target { nullptr };
    PixelRect m_Clip;
    PixelRect m_Area;
    // One row of filtered texels, reused.
    std::vector<uint32_t> m_Scratch;
};

}
