// Draws the app's icon: a globe split between the two sides, red for the USSR and blue for the
// USA, on a dark rounded square, written as a PNG of the size asked.
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelMath.h"
#include "platform/render/PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::render::pixel::Pack;

// Coverage of a shape edge at signed distance d (negative inside), over one pixel.
float Coverage(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

uint32_t Blend(uint32_t under, uint32_t r, uint32_t g, uint32_t b, float alpha)
{
    using platform::render::pixel::Channel;
    const auto mix = [alpha](uint32_t from, uint32_t to) {
        return static_cast<uint32_t>(from + (static_cast<float>(to) - from) * alpha + 0.5f);
    };
    const uint32_t a = std::max(Channel(under, 3), static_cast<uint32_t>(alpha * 255 + 0.5f));
    return Pack(mix(Channel(under, 0), r), mix(Channel(under, 1), g), mix(Channel(under, 2), b), a);
}

platform::render::Framebuffer DrawIcon(int size)
{
    platform::render::Framebuffer icon(size, size, 0);
    const float s = static_cast<float>(size);
    const float corner = s * 0.18f;
    const float centre = s / 2;
    const float radius = s * 0.34f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            // The rounded square.
            const float qx = std::max(std::abs(px - centre) - (centre - corner), 0.0f);
            const float qy = std::max(std::abs(py - centre) - (centre - corner), 0.0f);
            const float square = std::sqrt(qx * qx + qy * qy) - corner;
            uint32_t pixel = Blend(0, 16, 22, 34, Coverage(square));
            // The globe, its halves in the sides' colours, with a cream rim and a meridian.
            const float d = std::hypot(px - centre, py - centre);
            const bool bWest = px < centre;
            pixel = Blend(pixel, bWest ? 40u : 190u, bWest ? 70u : 30u, bWest ? 190u : 28u, Coverage(d - radius));
            pixel = Blend(pixel, 242, 236, 220, Coverage(std::abs(d - radius) - s * 0.022f));
            pixel = Blend(pixel, 242, 236, 220, Coverage(std::abs(px - centre) - s * 0.012f) * Coverage(d - radius));
            for (const float latitude : { -0.5f, 0.0f, 0.5f })
                pixel = Blend(pixel, 242, 236, 220,
                              0.6f * Coverage(std::abs(py - (centre + latitude * radius)) - s * 0.008f)
                                  * Coverage(d - radius));
            icon.Row(y)[x] = pixel;
        }
    }
    return icon;
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: kelvor-icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "kelvor-icon: the size must be from 16 to 1024\n");
        return 2;
    }
    return platform::render::PngFile::Save(DrawIcon(size), argv[2]) ? 0 : 1;
}
