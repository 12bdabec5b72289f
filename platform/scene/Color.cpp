/*
 * Converts colours between float components and hex text, and blends them linearly.
 */
#include "platform/scene/Color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform::scene {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int ToByte(float component)
{
    // Clamping first keeps the result within two hex digits; 0.5 becomes 127.5, which rounds to
    // 128, or "80".
    return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}

std::optional<Color> Color::Parse(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    float components[4] { 1, 1, 1, 1 };
    // Each pair of digits fills one component. Seven characters fill three and leave alpha at its
    // preset 1; "80" gives 128 / 255, about 0.502.
    for (size_t i = 1, component = 0; i < text.size(); i += 2, ++component) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        components[component] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color { components[0], components[1], components[2], components[3] };
}

std::string Color::ToHex() const
{
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

Color Lerp(Color from, Color to, float t)
{
    // t is not clamped, so values outside 0..1 extrapolate beyond the two colours.
    return { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
             from.a + (to.a - from.a) * t };
}

}
