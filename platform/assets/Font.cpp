/*
 * Opens a font file through SDL_ttf and ties the library's lifetime to it: each successful Open
 * leaves one TTF_Init, which the destructor's TTF_Quit matches.
 */
#include "platform/assets/Font.h"

#include "platform/log/Log.h"

#include <SDL_ttf.h>

namespace platform::assets {

Font::Font(_TTF_Font* font, std::filesystem::path file, int pointSize)
    : m_Font(font), m_File(std::move(file)), m_PointSize(pointSize)
{ }

Font::~Font()
{
    // The face goes first, because the last TTF_Quit shuts the library down.
    TTF_CloseFont(m_Font);
    // Each font holds one reference of SDL_ttf's init count, so the library lives as long as a font.
    TTF_Quit();
}

std::shared_ptr<const Font> Font::Open(const std::filesystem::path& file, int pointSize)
{
    if (pointSize <= 0) {
        log::Warning("Font {} asked at size {}", file.string(), pointSize);
        return nullptr;
    }
    if (TTF_Init() != 0) {
        log::Warning("No fonts: {}", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
    if (!font) {
        log::Warning("Cannot open the font {}: {}", file.string(), TTF_GetError());
        // No Font exists here whose destructor would give this reference back.
        TTF_Quit();
        return nullptr;
    }
    return std::shared_ptr<const Font>(new Font(font, file, pointSize));
}

}
