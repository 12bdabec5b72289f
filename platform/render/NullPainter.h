#pragma once

#include "platform/ui/Painter.h"

namespace platform::render {

// A painter that draws nothing: headless runs still walk and lay out the canvas every frame,
// exactly as with a window, without paying for pixels.
class NullPainter : public ui::Painter
{
protected:
    void OnFillQuad(const ui::Quad&, ui::Color) override { }
    void OnDrawImage(const ui::Bitmap&, const ui::Rect&, const ui::Quad&, ui::Color) override { }
    void OnDrawText(const ui::TextLayout&, const scene::Affine&, ui::Color) override { }
    void OnSetClip(const std::optional<ui::Rect>&) override { }
};

}
