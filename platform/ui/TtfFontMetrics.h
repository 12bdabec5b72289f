#pragma once

#include "platform/ui/FontMetrics.h"

#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform::ui {

// Font metrics read with SDL_ttf, faces kept open by file, pixel size and style. A face that
// cannot be opened is reported once and measured by an estimate (0.55 em a character), so a
// missing font never stops a screen from laying out.
class TtfFontMetrics : public FontMetrics
{
public:
    TtfFontMetrics();
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    float MeasureWidth(const TextStyle& style, std::string_view utf8) override;
    LineMetrics GetLineMetrics(const TextStyle& style) override;

private:
    TTF_Font* Open(const TextStyle& style);

    using Key = std::tuple<std::string, int, int>;
    bool m_bReady { false };
    std::map<Key, TTF_Font*> m_Fonts;
    std::set<std::string> m_FailedFaces;
};

}
