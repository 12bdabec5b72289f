#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::scene {

// A colour with straight (not premultiplied) RGBA components in 0..1. It lives in the scene layer
// so the animator can drive colours without depending on the interface library.
struct Color
{
    float r { 1 };
    float g { 1 };
    float b { 1 };
    float a { 1 };

    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }

    // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); anything else is empty.
    static std::optional<Color> Parse(std::string_view text);
    // "#RRGGBBAA", components rounded to bytes.
    std::string ToHex() const;

    Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }
    friend Color operator*(Color x, Color y) { return { x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a }; }
    friend bool operator==(Color x, Color y) = default;
};

Color Lerp(Color from, Color to, float t);

}
