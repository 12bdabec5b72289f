#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::render {

// Coverage of a shape, one byte a pixel (0 empty, 255 covered): a rasterised text run is drawn
// by scaling its colour by this, so one cached run serves every colour and opacity.
struct AlphaMask
{
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> coverage;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    const uint8_t* Row(int y) const { return coverage.data() + static_cast<size_t>(y) * width; }
};

}
