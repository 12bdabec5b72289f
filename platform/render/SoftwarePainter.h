#pragma once

#include "platform/render/BandWorkers.h"
#include "platform/render/BitmapCache.h"
#include "platform/render/DrawList.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Parallelogram.h"
#include "platform/render/PixelRect.h"
#include "platform/render/TextRunCache.h"
#include "platform/ui/Painter.h"

#include <cstdint>

namespace platform::render {

// The software renderer: paints the interface into a framebuffer of its own, which the window
// backend uploads each frame and a snapshot writes to PNG. A frame is recorded as the canvas
// walks, then rasterised in bands of rows on a few threads when it ends (or when the picture is
// read). Text runs come from a run cache that opens faces as layout measures them (the face is a
// font file, bold and italic synthesised).
class SoftwarePainter : public ui::Painter
{
public:
    // bandThreads helpers besides the calling thread; by default one per processor, up to 7.
    explicit SoftwarePainter(TextRunCache& text, int bandThreads = DefaultBandThreads());

    // Sizes the framebuffer to the target and clears it; the clip stack must be empty.
    void BeginFrame(int width, int height, ui::Color clear = ui::Color::Black());
    // Rasterises the frame and lets the caches drop what it did not use.
    void EndFrame();

    // The picture, with everything recorded so far drawn into it.
    const Framebuffer& GetFramebuffer();
    const BitmapCache& GetBitmapCache() const { return m_Bitmaps; }

    static int DefaultBandThreads();
    static uint32_t ToPixel(ui::Color color);
    static Parallelogram ToParallelogram(const ui::Quad& quad);
    // The pixels whose centres lie inside rect.
    static PixelRect ToPixelRect(const ui::Rect& rect);

    // Rows per band: small enough to share out evenly, large enough to keep each run of the list cheap.
    static constexpr int k_bandRows = 64;

protected:
    void OnFillQuad(const ui::Quad& quad, ui::Color color) override;
    void OnDrawImage(const ui::Bitmap& bitmap, const ui::Rect& source, const ui::Quad& quad, ui::Color tint) override;
    void OnDrawText(const ui::TextLayout& layout, const scene::Affine& layoutToTarget, ui::Color tint) override;
    void OnSetClip(const std::optional<ui::Rect>& clip) override;

private:
    void AddRun(const TextRun& run, scene::Vector3 baseline, const scene::Affine& layoutToTarget, float scale,
                uint32_t colour);
    void Flush();

    TextRunCache* m_Text { nullptr };
    Framebuffer m_Framebuffer;
    PixelRect m_Clip;
    DrawList m_List;
    BitmapCache m_Bitmaps;
    BandWorkers m_Workers;
};

}
