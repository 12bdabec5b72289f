#pragma once

#include "platform/render/Framebuffer.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform::render {

// Interface bitmaps (straight RGBA bytes) converted once into premultiplied framebuffers for
// blitting, and again only when a bitmap's revision or size moves. A sprite drawn scaled onto
// whole pixels is also kept resampled at that size, so a still interface pays for bilinear
// filtering once and then copies texels. A bitmap is known by its address; what was not drawn
// during a frame is dropped at its end, so the cache holds what is on screen. A picture handed
// out stays valid until EndFrame even when its bitmap changes meanwhile, because a frame's draw
// list is replayed after the walk that recorded it.
class BitmapCache
{
public:
    const Framebuffer& Get(const ui::Bitmap& bitmap);
    // The source part of bitmap resampled to width x height pixels.
    const Framebuffer& GetScaled(const ui::Bitmap& bitmap, const ui::Rect& source, int width, int height);
    // Drops what was not drawn since the previous call.
    void EndFrame();

    size_t GetCount() const { return m_Entries.size(); }
    static void Convert(const ui::Bitmap& bitmap, Framebuffer& target);

private:
    struct Scaled
    {
        bool bUsed { false };
        Framebuffer pixels;
    };
    using ScaledKey = std::tuple<float, float, float, float, int, int>;
    using ScaledMap = std::map<ScaledKey, Scaled>;
    struct Entry
    {
        uint64_t revision { 0 };
        bool bUsed { false };
        std::unique_ptr<Framebuffer> pixels;
        ScaledMap scaled;
    };
    Entry& Fresh(const ui::Bitmap& bitmap);

    std::unordered_map<const ui::Bitmap*, Entry> m_Entries;
    // Pictures replaced during the frame, kept for the draws recorded before the change.
    std::vector<std::unique_ptr<Framebuffer>> m_Retired;
    std::vector<ScaledMap> m_RetiredScaled;
};

}
