/*
 * Opens fonts on first request and answers later ones from a map keyed by path, clamped size and
 * style. The cache owns the fonts, so callers must neither close them nor use them after it is
 * destroyed.
 */
#include "platform/render/FontCache.h"

#include "platform/log/Log.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace platform::render {

FontCache::FontCache()
{
    // TTF_Init counts its callers, so several caches (a window and a snapshot) may coexist.
    m_bReady = TTF_Init() == 0;
    if (!m_bReady)
        log::Error("FontCache: SDL_ttf failed to start: {}", TTF_GetError());
}

FontCache::~FontCache()
{
    // Fonts have to be closed before TTF_Quit; a null entry stands for a file that failed to open.
    for (auto& [key, font] : m_Fonts)
        if (font)
            TTF_CloseFont(font);
    if (m_bReady)
        TTF_Quit();
}

TTF_Font* FontCache::Get(const std::string& path, int pixelSize, uint8_t style)
{
    if (!m_bReady)
        return nullptr;
    // Clamping comes before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, k_minPixelSize, k_maxPixelSize);
    Key key { path, pixelSize, style };
    if (auto found = m_Fonts.find(key); found != m_Fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        log::Warning("FontCache: cannot open font '{}': {}", path, TTF_GetError());
    } else {
        int ttfStyle = TTF_STYLE_NORMAL;
        if (style & k_fontBold)
            ttfStyle |= TTF_STYLE_BOLD;
        if (style & k_fontItalic)
            ttfStyle |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(font, ttfStyle);
    }
    m_Fonts.emplace(std::move(key), font);
    return font;
}

}
