#pragma once

#include "platform/render/BandWorkers.h"
#include "platform/render/BitmapCache.h"
#include "platform/render/DirtyRegion.h"
#include "platform/render/DrawList.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Parallelogram.h"
#include "platform/render/PixelRect.h"
#include "platform/render/TextRunCache.h"
#include "platform/ui/Painter.h"

#include <cstdint>

namespace platform::render {

// The software renderer: paints the interface into a framebuffer of its own, which the window
// backend uploads and a snapshot writes to PNG. A frame is recorded as the canvas walks, then
// compared with the frame before it: only the pixels under what changed (an object moved, shown,
// hidden, recoloured, retexted, made or destroyed, drawn above or below another) are painted
// again, in bands of rows on a few threads, when the frame ends (or when the picture is read).
// The picture is the same as if every frame were painted whole. Text runs come from a run cache
// that opens faces as layout measures them (the face is a font file, bold and italic synthesised).
class SoftwarePainter : public ui::Painter
{
public:
    // bandThreads helpers besides the calling thread; by default one per processor the process may
    // run on, less the caller, up to 7.
    explicit SoftwarePainter(TextRunCache& text, int bandThreads = DefaultBandThreads());

    // Starts a frame over the clear colour at the target's size; the clip stack must be empty. A
    // new size, or a first frame, is painted whole.
    void BeginFrame(int width, int height, ui::Color clear = ui::Color::Black());
    // Rasterises what changed in the frame and lets the caches drop what it did not use.
    void EndFrame();

    // The picture, with everything recorded so far drawn into it.
    const Framebuffer& GetFramebuffer();
    // What the current frame painted so far (after EndFrame: all it painted); empty when it drew
    // just what the frame before it drew.
    const DirtyRegion& GetPainted() const { return m_Painted; }
    // The next frame is painted whole, as after a resize.
    void PaintNextFrameWhole() { m_bPaintWhole = true; }
    const BitmapCache& GetBitmapCache() const { return m_Bitmaps; }

    static int DefaultBandThreads();
    static uint32_t ToPixel(ui::Color color);
    static Parallelogram ToParallelogram(const ui::Quad& quad);
    // The pixels whose centres lie inside rect.
    static PixelRect ToPixelRect(const ui::Rect& rect);

    // A tile of the frame: small enough to share out evenly, large enough to keep each run of the
    // list cheap.
    static constexpr int k_bandRows = 64;
    static constexpr int k_tileColumns = 256;
    // Below this many pixels a frame's changes are painted on the calling thread alone.
    static constexpr int64_t k_threadedPixels = 256 * 256;

protected:
    void OnFillQuad(const ui::Quad& quad, ui::Color color) override;
    void OnDrawImage(const ui::Bitmap& bitmap, const ui::Rect& source, const ui::Quad& quad, ui::Color tint) override;
    void OnDrawText(const ui::TextLayout& layout, const scene::Affine& layoutToTarget, ui::Color tint) override;
    void OnSetClip(const std::optional<ui::Rect>& clip) override;

private:
    void AddRun(const TextRun& run, scene::Vector3 baseline, const scene::Affine& layoutToTarget, float scale,
                uint32_t colour);
    void Flush();
    // Replays list onto rects, split into bands shared out over the threads when they are large.
    void Rasterise(const DrawList& list, const std::vector<PixelRect>& rects);

    TextRunCache* m_Text { nullptr };
    Framebuffer m_Framebuffer;
    PixelRect m_Clip;
    DrawList m_List;
    // Everything the picture shows was drawn from this list.
    DrawList m_Shown;
    DirtyRegion m_Painted;
    bool m_bPaintWhole { true };
    BitmapCache m_Bitmaps;
    BandWorkers m_Workers;
};

}
