#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"

#include <memory>

namespace cards {

// Draws the pictures the card art is made of: panels with rounded corners, a border and a vertical
// gradient, discs, stars, diagonal hatching and soft glow frames. Everything is drawn at run time
// with 4x4 supersampled coverage, so edges are smooth at any size a set asks for.
class CardArtPainter
{
public:
    using Bitmap = platform::ui::Bitmap;
    using Color = platform::ui::Color;

    struct PanelStyle
    {
        Color top { Color::White() };
        Color bottom { Color::White() };
        Color border { Color::Black() };
        float borderWidth { 0 };
        float cornerRadius { 0 };
        // Hatching across the fill (card backs); alpha 0 draws none.
        Color hatch { Color::Clear() };
        float hatchSpacing { 12 };
    };

    static std::shared_ptr<const Bitmap> Panel(int width, int height, const PanelStyle& style);
    static std::shared_ptr<const Bitmap> Disc(int size, Color fill, Color ring, float ringWidth);
    static std::shared_ptr<const Bitmap> Star(int size, Color fill);
    // A frame that fades from its colour at the edge to clear over spread pixels.
    static std::shared_ptr<const Bitmap> GlowFrame(int width, int height, Color color, float spread);
};

}
