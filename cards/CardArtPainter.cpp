/*
 * Computes card pictures from geometry instead of loading them. Each public method supplies a
 * shading function that answers the colour at one point, and Render calls it on a grid of sample
 * points and averages the answers into RGBA bytes. Shapes therefore only decide between inside and
 * outside; smooth edges come from the averaging. Colours use straight alpha throughout, with y
 * growing downwards.
 */
#include "cards/CardArtPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace cards {

namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

// Samples per axis, so 16 per pixel, at offsets 0.125, 0.375, 0.625 and 0.875.
constexpr int k_Samples = 4;

uint8_t ToByte(float value)
{
    // Clamped before the cast, as a value outside 0 to 255 would not survive the conversion to a
    // byte.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Straight-alpha "over" of src onto dst.
Color Over(Color dst, Color src)
{
    const float a = src.a + dst.a * (1 - src.a);
    // Two clear colours would otherwise divide by zero in mix.
    if (a <= 0)
        return Color::Clear();
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return { mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a };
}

// Fills a bitmap pixel by pixel; shade(x, y) gives the colour at a sample point (alpha 0 outside).
std::shared_ptr<const Bitmap> Render(int width, int height, const std::function<Color(float, float)>& shade)
{
    // A size of 0 or less still yields a bitmap of one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < k_Samples; ++sy) {
                for (int sx = 0; sx < k_Samples; ++sx) {
                    const Color c = shade(x + (sx + 0.5f) / k_Samples, y + (sy + 0.5f) / k_Samples);
                    // Weighted by alpha so that clear samples do not darken an edge. With 8 of 16
                    // samples opaque red, the colour stays full red and only the alpha drops, to
                    // 0.5, stored as 128.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            if (a > 0) {
                pixel[0] = ToByte(r / a);
                pixel[1] = ToByte(g / a);
                pixel[2] = ToByte(b / a);
            }
            pixel[3] = ToByte(a / (k_Samples * k_Samples));
        }
    }
    return std::make_shared<const Bitmap>(width, height, std::move(rgba));
}

// Signed distance from a point to a rounded rectangle of the given size (negative inside).
float RoundedRectDistance(float x, float y, float width, float height, float radius)
{
    // A radius above half the shorter side would make the corner circles overlap; at exactly half,
    // a square becomes a circle.
    radius = std::min({ radius, width * 0.5f, height * 0.5f });
    // Folds the point into one quadrant and measures from the centre of its corner circle. For a
    // 100 by 60 box with radius 10, the point (98, 30) gives qx 8 and qy -20, so the distance is 8
    // - 10 = -2, two pixels inside.
    const float qx = std::abs(x - width * 0.5f) - (width * 0.5f - radius);
    const float qy = std::abs(y - height * 0.5f) - (height * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool InsideStar(float x, float y, float size)
{
    constexpr int k_Points = 5;
    // The centre sits a little below the middle, as a five-pointed star reaches further up than
    // down from it.
    const float cx = size * 0.5f, cy = size * 0.53f;
    const float outer = size * 0.5f, inner = outer * 0.42f;
    std::array<float, 2 * k_Points * 2> poly {};
    for (int i = 0; i < 2 * k_Points; ++i) {
        // Starts at the top and steps 36 degrees, alternating outer tips and inner notches.
        const float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / k_Points;
        const float radius = i % 2 == 0 ? outer : inner;
        poly[2 * i] = cx + radius * std::cos(angle);
        poly[2 * i + 1] = cy + radius * std::sin(angle);
    }
    bool inside = false;
    for (int i = 0, j = 2 * k_Points - 1; i < 2 * k_Points; j = i++) {
        const float xi = poly[2 * i], yi = poly[2 * i + 1], xj = poly[2 * j], yj = poly[2 * j + 1];
        // Even-odd test: each edge crossed to the right of the point flips the answer. A
        // horizontal edge fails the first condition, so yj - yi is never zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

}

std::shared_ptr<const Bitmap> CardArtPainter::Panel(int width, int height, const PanelStyle& style)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return Render(width, height, [&](float x, float y) {
        const float distance = RoundedRectDistance(x, y, w, h, style.cornerRadius);
        if (distance > 0)
            return Color::Clear();
        // Distance is negative inside, so the border lies within the given size and does not
        // enlarge the panel.
        if (distance > -style.borderWidth)
            return style.border;
        const float t = y / h;
        Color fill { style.top.r + (style.bottom.r - style.top.r) * t, style.top.g + (style.bottom.g - style.top.g) * t,
                     style.top.b + (style.bottom.b - style.top.b) * t,
                     style.top.a + (style.bottom.a - style.top.a) * t };
        // The sum x + y is constant along a diagonal. At a spacing of 12, sums from 0 up to 3 in
        // each run of 12 are striped.
        if (style.hatch.a > 0 && std::fmod(x + y, style.hatchSpacing) < style.hatchSpacing * 0.25f)
            fill = Over(fill, style.hatch);
        return fill;
    });
}

std::shared_ptr<const Bitmap> CardArtPainter::Disc(int size, Color fill, Color ring, float ringWidth)
{
    const float radius = size * 0.5f;
    return Render(size, size, [&](float x, float y) {
        const float distance = std::hypot(x - radius, y - radius);
        if (distance > radius)
            return Color::Clear();
        return distance > radius - ringWidth ? ring : fill;
    });
}

std::shared_ptr<const Bitmap> CardArtPainter::Star(int size, Color fill)
{
    const float s = static_cast<float>(size);
    return Render(size, size, [&](float x, float y) { return InsideStar(x, y, s) ? fill : Color::Clear(); });
}

std::shared_ptr<const Bitmap> CardArtPainter::GlowFrame(int width, int height, Color color, float spread)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return Render(width, height, [&](float x, float y) {
        // Distance to the nearest of the four sides.
        const float edge = std::min({ x, y, w - x, h - y });
        if (edge >= spread)
            return Color::Clear();
        // Squared for a soft fade: halfway through the spread the alpha is a quarter of the full
        // value. A spread of 0 has already returned clear above, before the division.
        const float t = 1.0f - edge / spread;
        return color.WithAlpha(color.a * t * t);
    });
}

}
