/*
 * Paints bitmaps pixel by pixel from geometric tests. Panel and Arrow share one scheme: an outer
 * shape gives a pixel its opacity, an inner one decides how far its colour moves from the dark rim
 * to the fill, and both are measured as covered shares so that edges come out soft. Pixels the
 * outer shape misses are skipped and stay as the new Bitmap made them. Panel hands out one bitmap
 * drawn on first use, while Arrow draws a new one on each call.
 */
#include "tutorial/TutorialArt.h"

#include "platform/ui/ShapeCoverage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tutorial {

using platform::scene::Vector2;
using platform::ui::Bitmap;
using platform::ui::Color;

namespace {

constexpr Color k_Ink { 1.0f, 0.65f, 0.0f, 1 };
constexpr Color k_Rim { 0.06f, 0.08f, 0.12f, 1 };
constexpr Color k_Face { 0.07f, 0.09f, 0.13f, 0.95f };
constexpr Color k_FaceTop { 0.12f, 0.15f, 0.2f, 0.95f };
constexpr Color k_Rule { 0.55f, 0.5f, 0.36f, 1 };

constexpr int k_PanelSize = 64;
// Has to reach past the corner curves, which end 12 pixels in, or they would stretch with the
// panel. 20 on both sides leaves 24 of the 64 pixels to stretch.
constexpr float k_PanelBorder = 20;
constexpr float k_PanelRadius = 12;
constexpr float k_RuleInset = 5;
constexpr float k_RuleWidth = 2;
// Samples per pixel side for the soft edges.
constexpr int k_Samples = 4;

Color Mix(Color a, Color b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

// Share of the pixel at (x, y) inside the shape.
template <typename Inside>
float Coverage(int x, int y, const Inside& inside)
{
    return platform::ui::ShapeCoverage(x, y, k_Samples, inside);
}

// Inside a rectangle with rounded corners, inset from the picture's edges.
bool InRoundedRect(float px, float py, float size, float inset, float radius)
{
    // Clamps the point to the box between the corner circles' centres and measures what is left.
    // With size 64, inset 0 and radius 12 the box runs from 12 to 52: (4, 4) is 8 off on both axes
    // and 128 <= 144 is inside, while (2, 2) gives 200 and is outside. std::clamp needs low <=
    // high, so inset plus radius may be at most half the size.
    const float low = inset + radius;
    const float high = size - inset - radius;
    const float dx = px - std::clamp(px, low, high);
    const float dy = py - std::clamp(py, low, high);
    return dx * dx + dy * dy <= radius * radius;
}

std::shared_ptr<const Bitmap> DrawPanel()
{
    const float size = k_PanelSize;
    auto bitmap = std::make_shared<Bitmap>(k_PanelSize, k_PanelSize);
    for (int y = 0; y < k_PanelSize; ++y)
        for (int x = 0; x < k_PanelSize; ++x) {
            const float outer
                = Coverage(x, y, [&](float px, float py) { return InRoundedRect(px, py, size, 0, k_PanelRadius); });
            if (outer <= 0)
                continue;
            const float face
                = Coverage(x, y, [&](float px, float py) { return InRoundedRect(px, py, size, 2, k_PanelRadius - 2); });
            // The ring between insets 5 and 7. Each radius shrinks by its inset, so all the curves
            // share their centres 12 pixels in and run parallel.
            const float rule = Coverage(x, y, [&](float px, float py) {
                return InRoundedRect(px, py, size, k_RuleInset, k_PanelRadius - k_RuleInset)
                    && !InRoundedRect(px, py, size, k_RuleInset + k_RuleWidth,
                                      k_PanelRadius - k_RuleInset - k_RuleWidth);
            });
            // The face lightens towards the top, as the popups' panels do.
            const float height = 1 - static_cast<float>(y) / size;
            Color colour = Mix(k_Rim, Mix(k_Face, k_FaceTop, height * height), face);
            colour = Mix(colour, k_Rule, rule);
            // Set last, replacing the alpha the mixes left, so the rule is as translucent as the
            // face under it: 0.95 where face is 1, 0.975 where it is a half.
            colour.a = outer * (face > 0 ? Mix(k_Rim, k_Face, face).a : 1);
            bitmap->SetPixel(x, y, colour);
        }
    return bitmap;
}

}

platform::ui::Sprite TutorialArt::Panel()
{
    static const std::shared_ptr<const Bitmap> s_Panel = DrawPanel();
    platform::ui::Sprite sprite = platform::ui::Sprite::Whole(s_Panel, "TutorialPanel");
    sprite.border = { k_PanelBorder, k_PanelBorder, k_PanelBorder, k_PanelBorder };
    return sprite;
}

Vector2 TutorialArt::Heading(std::size_t direction)
{
    // N, NE, E, SE, S, SW, W, NW: where the arrow stands from its country; it points back at it.
    static constexpr std::array<Vector2, 8> k_Headings {
        { { 0, 1 }, { -1, 1 }, { -1, 0 }, { -1, -1 }, { 0, -1 }, { 1, -1 }, { 1, 0 }, { 1, 1 } }
    };
    return k_Headings[direction % k_Headings.size()];
}

std::shared_ptr<const Bitmap> TutorialArt::Arrow(std::size_t direction, int width, int height)
{
    auto bitmap = std::make_shared<Bitmap>(width, height);
    const Vector2 heading = Heading(direction);
    const Vector2 centre { static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f };
    // From the centre to the middle of a side or to a corner, so the diagonals' unnormalised (1,
    // 1) is what is needed here.
    const Vector2 reach { heading.x * centre.x, heading.y * centre.y };
    const float thickness = static_cast<float>(std::min(width, height));
    const float rim = std::max(2.0f, thickness * 0.06f);
    // From the tail, inset by the rim, to the tip on the picture's edge.
    const float span = std::sqrt(reach.x * reach.x + reach.y * reach.y);
    const Vector2 along { reach.x / span, reach.y / span };
    const Vector2 tail = centre - reach + along * rim;
    // In a 40 by 60 picture heading (0, 1), span is 30 and rim 2.4: the tail lies at y 2.4, length
    // is 57.6 and the tip lands on 60.
    const float length = span * 2 - rim;
    const float headLength = length * 0.5f;
    const float headHalfWidth = thickness * 0.42f;
    const float shaftHalfWidth = thickness * 0.15f;
    // Inside the arrow grown by grow on every side (the tip stays on the picture's edge).
    const auto inArrow = [&](float px, float py, float grow) {
        const Vector2 offset { px - tail.x, py - tail.y };
        // With along of unit length, a is the distance from the tail along the axis and b the
        // distance off it.
        const float a = offset.x * along.x + offset.y * along.y;
        const float b = std::abs(offset.x * along.y - offset.y * along.x);
        if (a < -grow || a > length)
            return false;
        const float headStart = length - headLength;
        // The head's half-width shrinks evenly to nothing at the tip; the extra half of grow keeps
        // some rim beside the point.
        if (a >= headStart - grow)
            return b <= (headHalfWidth + grow) * (length - a) / headLength + grow * 0.5f;
        return b <= shaftHalfWidth + grow;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float outer = Coverage(x, y, [&](float px, float py) { return inArrow(px, py, rim); });
            if (outer <= 0)
                continue;
            const float inner = Coverage(x, y, [&](float px, float py) { return inArrow(px, py, 0); });
            Color colour = Mix(k_Rim, k_Ink, inner);
            colour.a = outer;
            bitmap->SetPixel(x, y, colour);
        }
    return bitmap;
}

}
