#pragma once

#include "platform/ui/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// A stretch of text in one style, as markup leaves it.
struct StyledSpan
{
    std::string text;
    TextStyle style;
};

// The inline markup of labels: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> and their
// closing tags, plus the entities &lt; and &amp; that EscapeMarkup writes. A tag that is unknown,
// malformed or closes nothing shows as the literal text it is; a tag left open runs to the end.
class Markup
{
public:
    static std::vector<StyledSpan> Parse(std::string_view text, const TextStyle& base);
    // The spans of text without reading any markup (labels with rich text off, typed input).
    static std::vector<StyledSpan> Plain(std::string_view text, const TextStyle& base);
    // Text from outside (player names, chat) made safe to put into marked-up text: it shows
    // exactly as given and can never open a tag.
    static std::string Escape(std::string_view text);
    // The characters a reader sees, markup removed.
    static std::string StripTags(std::string_view text);

    static constexpr float k_minSize = 1;
    static constexpr float k_maxSize = 512;
};

// The free-function spelling front-end code reaches for.
inline std::string EscapeMarkup(std::string_view text)
{
    return Markup::Escape(text);
}

}
