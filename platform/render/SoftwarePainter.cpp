#include "platform/render/SoftwarePainter.h"

#include "platform/render/PixelMath.h"
#include "platform/render/RasterisedRuns.h"

#include <algorithm>
#include <cmath>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace platform::render {

namespace {

// A cached picture is known by its address: the cache keeps it in place while it is drawn and
// makes a new one when its bitmap changes. A rotated text run's picture, made anew each frame, is
// known by the run's stamp, marked by a bit no address has.
uint64_t IdentityOf(const Framebuffer& picture)
{
    return reinterpret_cast<uintptr_t>(&picture);
}
constexpr uint64_t k_rotatedRun = 1ull << 63;

uint32_t ToByte(float component)
{
    return static_cast<uint32_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}

SoftwarePainter::SoftwarePainter(TextRunCache& text, int bandThreads)
    : m_Text(&text), m_Workers(std::max(0, bandThreads))
{ }

int SoftwarePainter::DefaultBandThreads()
{
    int processors = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // A process kept to some of the processors (taskset, a container's share) gets as many threads
    // as it may run at once: more would only wait for each other.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        processors = CPU_COUNT(&allowed);
#endif
    return std::clamp(processors - 1, 0, 7);
}

uint32_t SoftwarePainter::ToPixel(ui::Color color)
{
    return pixel::Premultiply(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

Parallelogram SoftwarePainter::ToParallelogram(const ui::Quad& quad)
{
    // corners: bottom-left, top-left, top-right, bottom-right of the shape; the top-left is where
    // the first row of a picture goes.
    const scene::Vector2 topLeft = quad.corners[1];
    const scene::Vector2 widthAxis = quad.corners[2] - topLeft;
    const scene::Vector2 heightAxis = quad.corners[0] - topLeft;
    return { topLeft.x, topLeft.y, widthAxis.x, widthAxis.y, heightAxis.x, heightAxis.y };
}

PixelRect SoftwarePainter::ToPixelRect(const ui::Rect& rect)
{
    const int left = static_cast<int>(std::ceil(rect.x - 0.5f));
    const int top = static_cast<int>(std::ceil(rect.y - 0.5f));
    const int right = static_cast<int>(std::ceil(rect.x + rect.width - 0.5f));
    const int bottom = static_cast<int>(std::ceil(rect.y + rect.height - 0.5f));
    return { left, top, std::max(0, right - left), std::max(0, bottom - top) };
}

void SoftwarePainter::BeginFrame(int width, int height, ui::Color clear)
{
    m_List.Clear();
    if (width != m_Framebuffer.GetWidth() || height != m_Framebuffer.GetHeight()) {
        m_Framebuffer.Resize(width, height);
        m_bPaintWhole = true;
    }
    m_List.SetClearPixel(ToPixel(clear));
    m_Painted.Reset(m_Framebuffer.GetWidth(), m_Framebuffer.GetHeight());
    m_Clip = m_Framebuffer.Bounds();
}

void SoftwarePainter::Rasterise(const DrawList& list, const std::vector<PixelRect>& rects)
{
    std::vector<PixelRect> pieces;
    int64_t pixels = 0;
    for (const PixelRect& rect : rects) {
        pixels += static_cast<int64_t>(rect.width) * rect.height;
        // Cut on a grid of tiles: small enough that the threads share them out evenly and that
        // most tiles lie wholly under an opaque picture or fill, which hides all drawn before it.
        for (int top = rect.y; top < rect.Bottom();) {
            const int bottom = std::min(rect.Bottom(), (top / k_bandRows + 1) * k_bandRows);
            for (int left = rect.x; left < rect.Right();) {
                const int right = std::min(rect.Right(), (left / k_tileColumns + 1) * k_tileColumns);
                pieces.push_back({ left, top, right - left, bottom - top });
                left = right;
            }
            top = bottom;
        }
    }
    if (pixels < k_threadedPixels) {
        for (const PixelRect& piece : pieces)
            list.Replay(m_Framebuffer, piece);
        return;
    }
    m_Workers.Run(static_cast<int>(pieces.size()),
                  [&](int piece) { list.Replay(m_Framebuffer, pieces[static_cast<size_t>(piece)]); });
}

void SoftwarePainter::Flush()
{
    if (m_List.IsEmpty())
        return;
    if (m_List.GetClearPixel()) {
        // The frame's first flush: only what differs from the picture shown needs painting.
        if (m_bPaintWhole)
            m_Painted.AddWhole();
        else
            DrawList::AddDifference(m_Shown, m_List, m_Painted);
        m_bPaintWhole = false;
        Rasterise(m_List, m_Painted.Rects());
        std::swap(m_Shown, m_List);
        m_List.Clear();
        return;
    }
    // Drawn after the picture was read: over it, where it lands.
    DirtyRegion drawn;
    drawn.Reset(m_Framebuffer.GetWidth(), m_Framebuffer.GetHeight());
    m_List.AddBounds(drawn);
    Rasterise(m_List, drawn.Rects());
    for (const PixelRect& rect : drawn.Rects())
        m_Painted.Add(rect);
    m_Shown.Append(std::move(m_List));
}

const Framebuffer& SoftwarePainter::GetFramebuffer()
{
    Flush();
    return m_Framebuffer;
}

void SoftwarePainter::EndFrame()
{
    Flush();
    // Only now: the list pointed into both caches until it was drawn.
    m_Bitmaps.EndFrame();
    m_Text->Trim();
}

void SoftwarePainter::OnFillQuad(const ui::Quad& quad, ui::Color color)
{
    m_List.AddFill(m_Clip, ToParallelogram(quad), ToPixel(color));
}

void SoftwarePainter::OnDrawImage(const ui::Bitmap& bitmap, const ui::Rect& source, const ui::Quad& quad,
                                  ui::Color tint)
{
    const Parallelogram shape = ToParallelogram(quad);
    const PixelRect area = ToPixelRect({ shape.originX, shape.originY, shape.widthAxisX, shape.heightAxisY });
    const bool bUpright = shape.IsAxisAligned() && shape.widthAxisX > 0 && shape.heightAxisY > 0;
    const bool bScaled = area.width != static_cast<int>(source.width) || area.height != static_cast<int>(source.height);
    // A picture stretched past the screen (a zoomed map) is filtered where it shows instead of
    // being kept whole at its stretched size.
    const int64_t screenPixels = static_cast<int64_t>(m_Framebuffer.GetWidth()) * m_Framebuffer.GetHeight();
    if (bUpright && bScaled && !area.IsEmpty() && static_cast<int64_t>(area.width) * area.height <= screenPixels) {
        const Framebuffer& scaled = m_Bitmaps.GetScaled(bitmap, source, area.width, area.height);
        m_List.AddBlit(m_Clip, scaled, IdentityOf(scaled), scaled.IsOpaque(),
                       { 0, 0, static_cast<float>(area.width), static_cast<float>(area.height) },
                       Parallelogram::FromRect(static_cast<float>(area.x), static_cast<float>(area.y),
                                               static_cast<float>(area.width), static_cast<float>(area.height)),
                       ToPixel(tint));
        return;
    }
    const Framebuffer& picture = m_Bitmaps.Get(bitmap);
    m_List.AddBlit(m_Clip, picture, IdentityOf(picture), picture.IsOpaque(), source, shape, ToPixel(tint));
}

void SoftwarePainter::OnDrawText(const ui::TextLayout& layout, const scene::Affine& layoutToTarget, ui::Color tint)
{
    const float scale = TextScale(layoutToTarget);
    ForEachRasterisedRun(*m_Text, layout, layoutToTarget, tint,
                         [&](const TextRun& run, scene::Vector3 baseline, ui::Color colour) {
                             AddRun(run, baseline, layoutToTarget, scale, ToPixel(colour));
                         });
}

void SoftwarePainter::AddRun(const TextRun& run, scene::Vector3 baseline, const scene::Affine& layoutToTarget,
                             float scale, uint32_t colour)
{
    if (layoutToTarget.b == 0 && layoutToTarget.c == 0) {
        m_List.AddMask(m_Clip, run.mask, run.stamp, static_cast<int>(std::lround(baseline.x)),
                       static_cast<int>(std::lround(baseline.y)) - run.ascent, colour);
        return;
    }
    // Rotated text: the mask as a white picture, blitted along the rotated axes and tinted.
    Framebuffer white(run.mask.width, run.mask.height);
    for (size_t i = 0; i < run.mask.coverage.size(); ++i)
        white.Data()[i] = pixel::Scale(0xFFFFFFFFu, run.mask.coverage[i]);
    const Framebuffer& picture = m_List.Keep(std::move(white));
    const scene::Vector2 across = layoutToTarget.ApplyVector({ 1, 0 }) * (1 / scale);
    const scene::Vector2 down = layoutToTarget.ApplyVector({ 0, 1 }) * (1 / scale);
    const scene::Vector2 origin = baseline.XY() - down * static_cast<float>(run.ascent);
    const Parallelogram shape { origin.x,
                                origin.y,
                                across.x * run.mask.width,
                                across.y * run.mask.width,
                                down.x * run.mask.height,
                                down.y * run.mask.height };
    m_List.AddBlit(m_Clip, picture, k_rotatedRun | run.stamp, false,
                   { 0, 0, static_cast<float>(run.mask.width), static_cast<float>(run.mask.height) }, shape, colour);
}

void SoftwarePainter::OnSetClip(const std::optional<ui::Rect>& clip)
{
    m_Clip = clip ? ToPixelRect(*clip).Intersect(m_Framebuffer.Bounds()) : m_Framebuffer.Bounds();
}

}
