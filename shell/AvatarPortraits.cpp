/*
 * Draws the avatar portraits from simple shapes. Draw reads the index out of a path, looks up its
 * Style and paints from back to front: backdrop, coat, badge, head. Each shape is a function that
 * tells whether a point lies inside it, and Fill blends a colour over the pixels it covers, so the
 * order of the Fill calls decides what hides what. The fixed coordinates are pixels of a 160 by
 * 160 canvas with y growing downwards; another k_Size would not scale them.
 */
#include "shell/AvatarPortraits.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/ShapeCoverage.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>

namespace shell {

namespace {

using platform::ui::Bitmap;
using platform::ui::Color;
using Restriction = AvatarManager::EAvatarRestriction;

constexpr std::string_view k_Prefix = "Avatars/Portrait_";
// Samples per pixel side: the shapes' edges are smoothed by their coverage.
constexpr int k_Samples = 3;

enum class ESide
{
    Neutral,
    USSR,
    USA
};

enum class EHead
{
    Cap,
    Hair,
    Bald,
    Hat,
};

// What sets one portrait apart from another. The hair colour also serves for the hat, the
// moustache and the tufts beside a bald head.
struct Style
{
    ESide side;
    EHead head;
    Color skin;
    Color hair;
    Color coat;
    bool bGlasses;
    bool bMoustache;
    // Independent of side, which only steers how the portrait looks: entry 3 is drawn for the
    // USSR, yet both sides may take it.
    Restriction restriction;
};

constexpr Color k_Fair { 0.93f, 0.78f, 0.66f, 1 };
constexpr Color k_Tan { 0.8f, 0.6f, 0.45f, 1 };
constexpr Color k_Brown { 0.55f, 0.38f, 0.26f, 1 };
constexpr Color k_Black { 0.12f, 0.1f, 0.09f, 1 };
constexpr Color k_Blond { 0.86f, 0.72f, 0.38f, 1 };
constexpr Color k_Grey { 0.62f, 0.62f, 0.6f, 1 };
constexpr Color k_Auburn { 0.5f, 0.24f, 0.12f, 1 };

// Index 0 is the silhouette; 1 to 12 in table order.
const std::array<Style, AvatarPortraits::k_Count>& Styles()
{
    // An entry's position is its avatar index, for RestrictionOf as well as for Draw, so moving
    // one changes both the face and the restriction behind that index.
    static const std::array<Style, AvatarPortraits::k_Count> styles { {
        { ESide::Neutral, EHead::Bald, k_Grey, k_Grey, k_Grey, false, false, Restriction::NoRestriction },
        { ESide::USSR, EHead::Cap, k_Fair, k_Black, { 0.3f, 0.36f, 0.22f, 1 }, false, true, Restriction::USSR_Only },
        { ESide::USA, EHead::Hat, k_Tan, k_Brown, { 0.45f, 0.32f, 0.2f, 1 }, false, false, Restriction::USA_Only },
        { ESide::USSR,
          EHead::Hair,
          k_Fair,
          k_Blond,
          { 0.22f, 0.22f, 0.26f, 1 },
          true,
          false,
          Restriction::NoRestriction },
        { ESide::USA, EHead::Hair, k_Fair, k_Auburn, { 0.16f, 0.2f, 0.32f, 1 }, false, false, Restriction::USA_Only },
        { ESide::USSR, EHead::Bald, k_Tan, k_Grey, { 0.18f, 0.18f, 0.2f, 1 }, true, true, Restriction::NoRestriction },
        { ESide::USA,
          EHead::Bald,
          k_Brown,
          k_Black,
          { 0.24f, 0.24f, 0.28f, 1 },
          true,
          false,
          Restriction::NoRestriction },
        { ESide::USSR, EHead::Hat, k_Fair, k_Grey, { 0.32f, 0.26f, 0.22f, 1 }, false, false, Restriction::USSR_Only },
        { ESide::USA, EHead::Cap, k_Tan, k_Black, { 0.3f, 0.34f, 0.24f, 1 }, false, false, Restriction::NoRestriction },
        { ESide::Neutral,
          EHead::Hair,
          k_Brown,
          k_Black,
          { 0.5f, 0.46f, 0.36f, 1 },
          false,
          false,
          Restriction::NoRestriction },
        { ESide::Neutral,
          EHead::Hat,
          k_Fair,
          k_Auburn,
          { 0.36f, 0.3f, 0.26f, 1 },
          true,
          false,
          Restriction::NoRestriction },
        { ESide::Neutral,
          EHead::Bald,
          k_Tan,
          k_Grey,
          { 0.26f, 0.3f, 0.3f, 1 },
          false,
          true,
          Restriction::NoRestriction },
        { ESide::Neutral,
          EHead::Cap,
          k_Brown,
          k_Black,
          { 0.4f, 0.34f, 0.22f, 1 },
          true,
          false,
          Restriction::NoRestriction },
    } };
    return styles;
}

Color Backdrop(ESide side)
{
    switch (side) {
    case ESide::USSR:
        return { 0.66f, 0.12f, 0.1f, 1 };
    case ESide::USA:
        return { 0.14f, 0.26f, 0.62f, 1 };
    default:
        return { 0.42f, 0.45f, 0.32f, 1 };
    }
}

Color Darker(Color c, float f)
{
    // A factor above 1 brightens: the cap's 1.2 turns a coat channel of 0.3 into 0.36. Nothing is
    // clamped here, so the product has to stay within the colour range. Alpha is kept.
    return { c.r * f, c.g * f, c.b * f, c.a };
}

// Paints color over every pixel by the share of its samples that lie inside the shape.
void Fill(Bitmap& bitmap, const std::function<bool(float, float)>& inside, Color color)
{
    // The width bounds both axes, so the bitmap has to be square.
    const int size = bitmap.GetWidth();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float covered = platform::ui::ShapeCoverage(x, y, k_Samples, inside);
            if (covered <= 0)
                continue;
            const float share = covered * color.a;
            const Color under = bitmap.GetPixel(x, y);
            // Each channel moves towards the new colour by the share: 0.2 under 0.8 at a share of
            // 0.5 becomes 0.5. Alpha moves towards 1 in the same way, so an opaque pixel stays
            // opaque.
            bitmap.SetPixel(x, y,
                            { under.r + (color.r - under.r) * share, under.g + (color.g - under.g) * share,
                              under.b + (color.b - under.b) * share, under.a + (1 - under.a) * share });
        }
}

std::function<bool(float, float)> Ellipse(float cx, float cy, float rx, float ry)
{
    // Captured by value, because the returned function outlives this call's parameters. Both radii
    // are divisors and must not be zero.
    return [=](float x, float y) {
        const float dx = (x - cx) / rx;
        const float dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
}

std::function<bool(float, float)> Box(float left, float top, float width, float height)
{
    // The right and bottom edges are excluded, so boxes that touch do not both claim the shared
    // edge.
    return [=](float x, float y) { return x >= left && x < left + width && y >= top && y < top + height; };
}

// A five-pointed star around the centre, its points on the outer radius.
std::function<bool(float, float)> Star(float cx, float cy, float radius)
{
    std::array<std::pair<float, float>, 10> corners;
    for (int i = 0; i < 10; ++i) {
        // Even corners are the points, odd ones the notches between them at 0.42 of the radius.
        const float r = i % 2 == 0 ? radius : radius * 0.42f;
        // The first corner lies at -90 degrees, straight up because y grows downwards, and each
        // next one is 36 degrees further on.
        const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        corners[static_cast<std::size_t>(i)] = { cx + r * std::cos(angle), cy + r * std::sin(angle) };
    }
    return [corners](float x, float y) {
        bool bInside = false;
        // Counts the edges crossed by a ray from the point towards larger x; an odd number means
        // inside. j trails i by one corner and starts at the last, which closes the outline.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            // The first test holds only for edges whose ends lie on different sides of y, so yj -
            // yi is not zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                bInside = !bInside;
        }
        return bInside;
    };
}

void DrawBadge(Bitmap& bitmap, const Style& style)
{
    if (style.side == ESide::USSR) {
        Fill(bitmap, Star(112, 132, 11), { 0.95f, 0.8f, 0.2f, 1 });
    } else if (style.side == ESide::USA) {
        // Stripes 3 high start at y 124, 130 and 136, with gaps of 3 between them.
        for (int stripe = 0; stripe < 3; ++stripe)
            Fill(bitmap, Box(100, 124 + static_cast<float>(stripe) * 6, 24, 3), { 0.85f, 0.15f, 0.15f, 1 });
        // Painted after the stripes, to cover the left end of the first one.
        Fill(bitmap, Box(100, 121, 9, 8), { 0.2f, 0.3f, 0.7f, 1 });
    } else {
        Fill(bitmap, Box(76, 112, 8, 40), Darker(style.coat, 0.55f));
    }
}

void DrawHead(Bitmap& bitmap, const Style& style)
{
    // The neck ends at y 114 and the face, painted over it, at y 107, which leaves a short piece
    // of neck below the chin.
    Fill(bitmap, Box(70, 92, 20, 22), Darker(style.skin, 0.9f));
    Fill(bitmap, Ellipse(80, 72, 29, 35), style.skin);
    switch (style.head) {
    case EHead::Hair:
        // The hair reaches down to y 66 at the centre, which leaves the eyes clear, as they begin
        // at about y 68.
        Fill(bitmap, Ellipse(80, 48, 31, 18), style.hair);
        Fill(bitmap, Box(50, 48, 8, 22), style.hair);
        Fill(bitmap, Box(102, 48, 8, 22), style.hair);
        break;
    case EHead::Cap: {
        const Color cap = style.side == ESide::USSR ? Color { 0.36f, 0.4f, 0.26f, 1 } : Darker(style.coat, 1.2f);
        Fill(bitmap, Ellipse(80, 44, 34, 14), cap);
        // The darker band from y 44 to 52 covers the middle of the crown's lower half and forms
        // the peak.
        Fill(bitmap, Box(46, 44, 68, 8), Darker(cap, 0.7f));
        if (style.side == ESide::USSR)
            Fill(bitmap, Star(80, 40, 8), { 0.9f, 0.15f, 0.12f, 1 });
        break;
    }
    case EHead::Hat:
        Fill(bitmap, Ellipse(80, 44, 46, 8), Darker(style.hair, 0.8f));
        Fill(bitmap, Box(58, 20, 44, 24), Darker(style.hair, 0.8f));
        // The band lies within the crown's area, so it has to be painted after it.
        Fill(bitmap, Box(58, 36, 44, 5), Darker(style.hair, 0.4f));
        break;
    case EHead::Bald:
        Fill(bitmap, Box(50, 62, 6, 16), style.hair);
        Fill(bitmap, Box(104, 62, 6, 16), style.hair);
        break;
    }
    // The features come after the hair and headgear, so nothing painted there can cover them.
    const Color eye { 0.1f, 0.08f, 0.08f, 1 };
    Fill(bitmap, Ellipse(69, 72, 3.2f, 3.6f), eye);
    Fill(bitmap, Ellipse(91, 72, 3.2f, 3.6f), eye);
    if (style.bGlasses) {
        const auto ring = [](float cx, float cy) {
            return [=](float x, float y) {
                const float d = std::hypot(x - cx, y - cy);
                // The inner radius of 7 leaves the eye visible, as that reaches 3.6 at most.
                return d > 7 && d < 9.5f;
            };
        };
        Fill(bitmap, ring(69, 72), eye);
        Fill(bitmap, ring(91, 72), eye);
        // The bridge spans x 77 to 83; the rings end at 78.5 and begin again at 81.5, so it
        // overlaps both.
        Fill(bitmap, Box(77, 71, 6, 2), eye);
    }
    if (style.bMoustache)
        Fill(bitmap, Ellipse(80, 89, 12, 4), style.hair);
    Fill(bitmap, Box(73, 95, 14, 2.5f), Darker(style.skin, 0.6f));
}

}

std::string AvatarPortraits::PathOf(int index)
{
    // The index is padded to two digits: 7 gives "Avatars/Portrait_07", which Draw reads back as
    // 7.
    return fmt::format("{}{:02}", k_Prefix, index);
}

AvatarManager::EAvatarRestriction AvatarPortraits::RestrictionOf(int index)
{
    return index >= 0 && index < k_Count ? Styles()[static_cast<std::size_t>(index)].restriction
                                         : Restriction::NoRestriction;
}

AvatarManager::Picture AvatarPortraits::Draw(const std::string& path)
{
    if (!path.starts_with(k_Prefix))
        return nullptr;
    int index = -1;
    const char* first = path.data() + k_Prefix.size();
    const auto [end, error] = std::from_chars(first, path.data() + path.size(), index);
    // The number must fill the whole rest of the path, so "07x" is refused. std::from_chars
    // accepts a minus sign, hence the test for a negative index.
    if (error != std::errc() || end != path.data() + path.size() || index < 0 || index >= k_Count)
        return nullptr;
    const Style& style = Styles()[static_cast<std::size_t>(index)];
    // The dark shade stays visible outside the disc, whose radius of 76 leaves a margin of 4
    // pixels.
    auto bitmap = std::make_shared<Bitmap>(k_Size, k_Size, Darker(Backdrop(style.side), 0.45f));
    Fill(*bitmap, Ellipse(80, 80, 76, 76), Backdrop(style.side));
    // The silhouette needs only shoulders and a head in one shade, so it returns before the badge
    // and face are drawn.
    if (index == 0) {
        Fill(*bitmap, Ellipse(80, 170, 60, 52), Darker(style.coat, 0.7f));
        Fill(*bitmap, Ellipse(80, 70, 30, 36), Darker(style.coat, 0.7f));
        return bitmap;
    }
    // The centre lies below the canvas, so only the upper part of the ellipse shows, as shoulders
    // from y 116 down.
    Fill(*bitmap, Ellipse(80, 172, 64, 56), style.coat);
    Fill(*bitmap, Box(64, 116, 32, 40), Darker(style.coat, 0.8f));
    DrawBadge(*bitmap, style);
    DrawHead(*bitmap, style);
    return bitmap;
}

}
