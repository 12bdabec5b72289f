/*
 * Measures text with SDL_ttf, which opens fonts at whole pixel sizes, and scales the results back
 * to the fractional size asked for. Both measuring methods get their font from Open, which caches
 * one per face, pixel size and style. When Open returns null, because the library did not start or
 * the face could not be opened, they fall back to estimates based on the font size.
 */
#include "platform/ui/TtfFontMetrics.h"

#include "platform/log/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Sizes outside this range are clamped, as the renderer does, so both measure alike.
constexpr int k_minPixelSize = 1;
constexpr int k_maxPixelSize = 512;

int PixelSize(const TextStyle& style)
{
    return std::clamp(static_cast<int>(std::lround(style.size)), k_minPixelSize, k_maxPixelSize);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one.
size_t CountCodePoints(std::string_view utf8)
{
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}

TtfFontMetrics::TtfFontMetrics()
{
    // SDL_ttf counts its users: holding our own reference keeps the fonts valid whatever other
    // owners (asset fonts, the renderer's cache) open and close meanwhile.
    m_bReady = TTF_Init() == 0;
    if (!m_bReady)
        log::Error("TtfFontMetrics: SDL_ttf did not start: {}", TTF_GetError());
}

TtfFontMetrics::~TtfFontMetrics()
{
    // Fonts are closed before the library reference is given up; failed faces are stored as null
    // and skipped.
    for (auto& [key, font] : m_Fonts)
        if (font)
            TTF_CloseFont(font);
    if (m_bReady)
        TTF_Quit();
}

TTF_Font* TtfFontMetrics::Open(const TextStyle& style)
{
    if (!m_bReady)
        return nullptr;
    const std::string& face = style.face.empty() ? std::string(k_defaultFace) : style.face;
    const int styleBits = (style.bBold ? TTF_STYLE_BOLD : 0) | (style.bItalic ? TTF_STYLE_ITALIC : 0);
    // Uses the rounded size, so 13.8 and 14.4 share the font opened at 14.
    const Key key { face, PixelSize(style), styleBits };
    if (auto found = m_Fonts.find(key); found != m_Fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(face.c_str(), PixelSize(style));
    if (font)
        TTF_SetFontStyle(font, styleBits);
    else if (m_FailedFaces.insert(face).second)
        log::Warning("TtfFontMetrics: cannot open font '{}': {}", face, TTF_GetError());
    // A null is cached too, so a missing face is not looked for on disk at every measurement.
    m_Fonts[key] = font;
    return font;
}

float TtfFontMetrics::MeasureWidth(const TextStyle& style, std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    TTF_Font* font = Open(style);
    int width = 0;
    // The copy supplies the terminating null that a string_view may lack. In the estimate, four
    // characters at size 20 are 44 wide.
    if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, nullptr) != 0)
        return static_cast<float>(CountCodePoints(utf8)) * style.size * 0.55f;
    // Size 14.4 is measured at 14, so a width of 70 becomes 72.
    return static_cast<float>(width) * style.size / static_cast<float>(PixelSize(style));
}

LineMetrics TtfFontMetrics::GetLineMetrics(const TextStyle& style)
{
    TTF_Font* font = Open(style);
    if (!font)
        return { style.size * 0.8f, style.size * 0.2f, style.size * 1.15f };
    const float scale = style.size / static_cast<float>(PixelSize(style));
    // SDL_ttf reports the descent as a negative number below the baseline; it is negated into a
    // distance.
    return { static_cast<float>(TTF_FontAscent(font)) * scale, static_cast<float>(-TTF_FontDescent(font)) * scale,
             static_cast<float>(TTF_FontLineSkip(font)) * scale };
}

}
