#pragma once

#include "platform/render/AlphaMask.h"
#include "platform/render/FontCache.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::render {

// A line of text in one face, rasterised: its coverage mask (top at the line's top, the
// baseline `ascent` pixels below) and its advance width.
struct TextRun
{
    AlphaMask mask;
    int advance { 0 };
    int ascent { 0 };
    // Unique among the runs of one cache, also after a run is dropped and its memory reused.
    uint64_t stamp { 0 };
};

// Rasterised text runs keyed by font file, pixel size, style and text; at the end of each frame
// the least recently used go until the masks fit the byte budget. Labels redraw the same strings
// every frame, so after the first frame text costs one lookup and one mask blit per run.
class TextRunCache
{
public:
    explicit TextRunCache(size_t byteBudget = k_defaultByteBudget);

    // Null when the font cannot be opened. The run stays valid until the next Trim, so a frame
    // can record runs and draw them later.
    const TextRun* Run(const std::string& fontPath, int pixelSize, uint8_t style, std::string_view text);

    // Drops the least recently used runs until the rest fit the budget (end of a frame).
    void Trim();

    size_t GetRunCount() const { return m_Runs.size(); }
    size_t GetByteCount() const { return m_Bytes; }

    static constexpr size_t k_defaultByteBudget = 32u << 20;

private:
    struct Entry
    {
        std::string key;
        TextRun run;
    };
    static void MakeKey(std::string& key, const std::string& fontPath, int pixelSize, uint8_t style,
                        std::string_view text);
    static TextRun Rasterise(TTF_Font* font, std::string_view text);

    FontCache m_Fonts;
    std::string m_Key;
    size_t m_ByteBudget { k_defaultByteBudget };
    size_t m_Bytes { 0 };
    uint64_t m_LastStamp { 0 };
    // Most recently used first.
    std::list<Entry> m_Runs;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_Index;
};

}
