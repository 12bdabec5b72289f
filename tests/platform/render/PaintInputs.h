#pragma once

#include "platform/scene/Vector.h"
#include "platform/ui/Quad.h"
#include "platform/ui/TextLayout.h"

#include <string>
#include <utility>

namespace platform::render::test {

// Upright on a y-down target: bottom-left, top-left, top-right, bottom-right.
inline ui::Quad Upright(float x, float y, float width, float height)
{
    return { { scene::Vector2 { x, y + height }, { x, y }, { x + width, y }, { x + width, y + height } } };
}

// A layout of one run on one line, as the typesetter would hand it over, without a font: the line
// is 1.2 times the style's size high and its baseline lies ascent below its top.
inline ui::TextLayout OneLine(std::string text, ui::TextStyle style, float ascent, float left = 0)
{
    ui::TextLayout layout;
    ui::TextLine line;
    line.ascent = ascent;
    line.height = style.size * 1.2f;
    line.runs.push_back({ std::move(text), std::move(style), { left, 0 }, 0 });
    layout.lines.push_back(std::move(line));
    return layout;
}

}
