#pragma once

#include "platform/ui/Alignment.h"
#include "platform/ui/Markup.h"
#include "platform/ui/TextLayout.h"

#include <vector>

namespace platform::ui {

class FontMetrics;

struct TextLayoutSettings
{
    // Lines break at spaces to stay within this width; 0 or less: only at line feeds.
    float wrapWidth { 0 };
    // The rect the lines are aligned in (top-left origin, y down).
    Vector2 area {};
    EAlignment alignment { EAlignment::UpperLeft };
    float lineSpacing { 1 };
};

// Breaks styled spans into lines of runs and aligns them. Words stay whole (a word longer than
// the width gets a line of its own and overflows); runs on a line share one baseline.
class TextLayouter
{
public:
    static TextLayout Build(const std::vector<StyledSpan>& spans, const TextStyle& base,
                            const TextLayoutSettings& settings, FontMetrics& metrics);
};

}
