/*
 * Looks up, converts and resamples pictures on demand. Get and GetScaled both go through Fresh,
 * which rebuilds a stale entry and marks it used. GetScaled then works in a second map inside that
 * entry, so scaled copies leave together with the conversion they came from. EndFrame frees the
 * retired pictures, erases what carries no mark and clears the marks for the next frame.
 */
#include "platform/render/BitmapCache.h"

#include "platform/render/PixelMath.h"
#include "platform/render/Rasterizer.h"

namespace platform::render {

void BitmapCache::Convert(const ui::Bitmap& bitmap, Framebuffer& target)
{
    target.Resize(bitmap.GetWidth(), bitmap.GetHeight());
    const uint8_t* source = bitmap.Pixels().data();
    uint32_t* pixels = target.Data();
    const size_t count = static_cast<size_t>(bitmap.GetWidth()) * bitmap.GetHeight();
    // ANDing the alphas leaves 0xFF only if each of them is 0xFF: 0xFF & 0xFE gives 0xFE.
    uint8_t alphas = 0xFF;
    for (size_t i = 0; i < count; ++i, source += 4) {
        pixels[i] = pixel::Premultiply(source[0], source[1], source[2], source[3]);
        alphas &= source[3];
    }
    target.SetOpaque(count > 0 && alphas == 0xFF);
}

BitmapCache::Entry& BitmapCache::Fresh(const ui::Bitmap& bitmap)
{
    Entry& entry = m_Entries[&bitmap];
    if (!entry.pixels || entry.revision != bitmap.GetRevision() || entry.pixels->GetWidth() != bitmap.GetWidth()
        || entry.pixels->GetHeight() != bitmap.GetHeight()) {
        // Moving a map keeps its nodes where they are, so pointers into the old pictures hold.
        if (entry.pixels)
            m_Retired.push_back(std::move(entry.pixels));
        if (!entry.scaled.empty())
            m_RetiredScaled.push_back(std::move(entry.scaled));
        // A moved-from map is valid but not guaranteed to be empty, so it is cleared before reuse.
        entry.scaled.clear();
        entry.pixels = std::make_unique<Framebuffer>();
        Convert(bitmap, *entry.pixels);
        entry.revision = bitmap.GetRevision();
    }
    entry.bUsed = true;
    return entry;
}

const Framebuffer& BitmapCache::Get(const ui::Bitmap& bitmap)
{
    return *Fresh(bitmap).pixels;
}

const Framebuffer& BitmapCache::GetScaled(const ui::Bitmap& bitmap, const ui::Rect& source, int width, int height)
{
    Entry& entry = Fresh(bitmap);
    Scaled& scaled = entry.scaled[{ source.x, source.y, source.width, source.height, width, height }];
    // A key seen for the first time gets an empty picture, which is the sign to resample. A width
    // or height of zero or less stays empty and comes through here on each call.
    if (scaled.pixels.IsEmpty()) {
        scaled.pixels.Resize(width, height);
        const Parallelogram whole
            = Parallelogram::FromRect(0, 0, static_cast<float>(width), static_cast<float>(height));
        Rasterizer(scaled.pixels).Blit(*entry.pixels, source, whole, 0xFFFFFFFFu);
        // Filtering opaque texels gives opaque texels.
        scaled.pixels.SetOpaque(entry.pixels->IsOpaque());
    }
    scaled.bUsed = true;
    return scaled.pixels;
}

void BitmapCache::EndFrame()
{
    m_Retired.clear();
    m_RetiredScaled.clear();
    std::erase_if(m_Entries, [](auto& item) { return !item.second.bUsed; });
    for (auto& [bitmap, entry] : m_Entries) {
        entry.bUsed = false;
        std::erase_if(entry.scaled, [](auto& item) { return !item.second.bUsed; });
        for (auto& [key, scaled] : entry.scaled)
            scaled.bUsed = false;
    }
}

}
