#pragma once

#include <cstdint>

// Pixels are 32-bit words holding R, G, B, A in memory order (SDL_PIXELFORMAT_RGBA32), with the
// colour premultiplied by alpha: "over" is then one multiply-add per channel and tinting and group
// opacity are plain channel products. Scale works on two channels at once through the 0x00FF00FF
// mask; the row loops in Spans do four pixels at once and must give exactly these results.
namespace platform::render::pixel {

constexpr uint32_t k_evenMask = 0x00FF00FFu;

constexpr uint32_t Channel(uint32_t pixel, int index)
{
    return (pixel >> (index * 8)) & 0xFFu;
}
constexpr uint32_t Alpha(uint32_t pixel)
{
    return pixel >> 24;
}

constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// x * y / 255, rounded to nearest, exact for every byte pair.
constexpr uint32_t MulDiv255(uint32_t x, uint32_t y)
{
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Scales all four channels by factor / 255.
constexpr uint32_t Scale(uint32_t pixel, uint32_t factor)
{
    uint32_t even = (pixel & k_evenMask) * factor + 0x00800080u;
    even = ((even + ((even >> 8) & k_evenMask)) >> 8) & k_evenMask;
    uint32_t odd = ((pixel >> 8) & k_evenMask) * factor + 0x00800080u;
    odd = (odd + ((odd >> 8) & k_evenMask)) & ~k_evenMask;
    return even | odd;
}

// Premultiplied source over premultiplied destination.
constexpr uint32_t Over(uint32_t source, uint32_t destination)
{
    const uint32_t sourceAlpha = Alpha(source);
    if (sourceAlpha == 255)
        return source;
    return source + Scale(destination, 255 - sourceAlpha);
}

// Channel-wise product of two premultiplied pixels (a tinted sprite texel).
constexpr uint32_t Modulate(uint32_t a, uint32_t b)
{
    return Pack(MulDiv255(Channel(a, 0), Channel(b, 0)), MulDiv255(Channel(a, 1), Channel(b, 1)),
                MulDiv255(Channel(a, 2), Channel(b, 2)), MulDiv255(Channel(a, 3), Channel(b, 3)));
}

// From a straight (not premultiplied) colour.
constexpr uint32_t Premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return Pack(MulDiv255(r, a), MulDiv255(g, a), MulDiv255(b, a), a);
}
constexpr uint32_t Premultiply(uint32_t straight)
{
    return Premultiply(Channel(straight, 0), Channel(straight, 1), Channel(straight, 2), Alpha(straight));
}

// Back to straight colour, for writing files.
constexpr uint32_t Unpremultiply(uint32_t pixel)
{
    const uint32_t a = Alpha(pixel);
    if (a == 0)
        return 0;
    if (a == 255)
        return pixel;
    auto channel = [&](int index) {
        const uint32_t value = (Channel(pixel, index) * 255 + a / 2) / a;
        return value > 255 ? 255u : value;
    };
    return Pack(channel(0), channel(1), channel(2), a);
}

}
