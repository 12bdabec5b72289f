#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

#include <string>
#include <vector>

namespace platform::ui {

// The style of a stretch of text, as markup leaves it.
struct TextStyle
{
    std::string face;
    float size { 14 };
    bool bBold { false };
    bool bItalic { false };
    Color color {};
    // Set by a colour tag: the label's own colour does not tint this text.
    bool bColorTagged { false };

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One piece of a laid-out line in a single style. position is its top-left corner in layout
// space: the text's rect with the origin at its top-left and y growing downwards, in canvas units.
struct TextRun
{
    std::string text;
    TextStyle style;
    Vector2 position {};
    float width { 0 };
};

struct TextLine
{
    std::vector<TextRun> runs;
    float top { 0 };
    float width { 0 };
    float height { 0 };
    // Distance from the line's top to its baseline.
    float ascent { 0 };
};

// Text broken into lines and placed inside its rect, ready to paint.
struct TextLayout
{
    std::vector<TextLine> lines;
    // Extent of every line (before alignment moves them).
    Vector2 size {};

    // The visible characters, lines joined by '\n': what a player would read.
    std::string PlainText() const;
};

}
