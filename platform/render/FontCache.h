#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform::render {

// Style bits of a face; bold and italic are synthesised by SDL_ttf from the one file, as layout
// measures them.
enum EFontStyle : uint8_t
{
    k_fontRegular = 0,
    k_fontBold = 1,
    k_fontItalic = 2,
};

// Open SDL_ttf faces by file, pixel size and style, kept for the life of the cache. A file that
// cannot be opened is reported once and then answered null without retrying.
class FontCache
{
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TTF_Font* Get(const std::string& path, int pixelSize, uint8_t style);

    // Sizes are clamped to this range: a label asking for 0 or 100000 pixels still draws sanely.
    static constexpr int k_minPixelSize = 1;
    static constexpr int k_maxPixelSize = 512;

private:
    using Key = std::tuple<std::string, int, uint8_t>;
    bool m_bReady { false };
    std::map<Key, TTF_Font*> m_Fonts;
};

}
