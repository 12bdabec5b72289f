/*
 * Turns text into coverage masks through SDL_ttf and keeps them in a list ordered by last use,
 * with an index from key to list node. Run moves a hit to the front and rasterises a miss. It
 * evicts nothing itself, so the total can exceed the budget until Trim drops runs from the back.
 */
#include "platform/render/TextRunCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace platform::render {

TextRunCache::TextRunCache(size_t byteBudget) : m_ByteBudget(byteBudget)
{ }

// The zero byte ends the path, and size and style take three fixed bytes, so text of any length
// can follow without blurring into them.
void TextRunCache::MakeKey(std::string& key, const std::string& fontPath, int pixelSize, uint8_t style,
                           std::string_view text)
{
    key.clear();
    key.append(fontPath).push_back('\0');
    const int size = std::clamp(pixelSize, FontCache::k_minPixelSize, FontCache::k_maxPixelSize);
    key.push_back(static_cast<char>(size & 0xFF));
    key.push_back(static_cast<char>(size >> 8));
    key.push_back(static_cast<char>(style));
    key.append(text);
}

TextRun TextRunCache::Rasterise(TTF_Font* font, std::string_view text)
{
    TextRun run;
    run.ascent = TTF_FontAscent(font);
    const std::string terminated(text);
    int height = 0;
    TTF_SizeUTF8(font, terminated.c_str(), &run.advance, &height);
    if (terminated.empty())
        return run;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, terminated.c_str(), SDL_Color { 255, 255, 255, 255 });
    if (!rendered)
        return run;
    // ARGB8888 puts alpha in the top byte, which the shift by 24 below takes as coverage.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return run;
    run.mask.width = surface->w;
    run.mask.height = surface->h;
    run.mask.coverage.resize(static_cast<size_t>(surface->w) * surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows lie pitch bytes apart, which can exceed four times the width; the mask is packed
        // without padding.
        const auto* source
            = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        uint8_t* target = run.mask.coverage.data() + static_cast<size_t>(y) * surface->w;
        for (int x = 0; x < surface->w; ++x)
            target[x] = static_cast<uint8_t>(source[x] >> 24);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return run;
}

const TextRun* TextRunCache::Run(const std::string& fontPath, int pixelSize, uint8_t style, std::string_view text)
{
    // Built in a kept buffer: a hit, the common case, allocates nothing.
    MakeKey(m_Key, fontPath, pixelSize, style, text);
    if (auto found = m_Index.find(m_Key); found != m_Index.end()) {
        // Splicing relinks the node without moving it, so index iterators and run pointers already
        // handed out stay valid.
        m_Runs.splice(m_Runs.begin(), m_Runs, found->second);
        return &found->second->run;
    }
    TTF_Font* font = m_Fonts.Get(fontPath, pixelSize, style);
    if (!font)
        return nullptr;
    m_Runs.push_front({ m_Key, Rasterise(font, text) });
    Entry& entry = m_Runs.front();
    entry.run.stamp = ++m_LastStamp;
    // The index key views the entry's own string, not m_Key, which the next call overwrites.
    m_Index.emplace(entry.key, m_Runs.begin());
    m_Bytes += entry.run.mask.coverage.size() + entry.key.size();
    return &entry.run;
}

void TextRunCache::Trim()
{
    while (m_Bytes > m_ByteBudget && !m_Runs.empty()) {
        Entry& oldest = m_Runs.back();
        m_Bytes -= oldest.run.mask.coverage.size() + oldest.key.size();
        // The index entry goes first, because its key views the string that pop_back frees.
        m_Index.erase(oldest.key);
        m_Runs.pop_back();
    }
}

}
