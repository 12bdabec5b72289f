#pragma once

#include "platform/ui/Sprite.h"

#include <array>
#include <vector>

namespace popups {

// The six faces of a die, drawn at run time: a white face with rounded corners and dark pips, so
// an image's tint colours the face for a side and leaves the pips readable. Drawn once and shared.
class DieFaces
{
public:
    static constexpr int k_Size = 96;

    // Face n at index n - 1.
    static const std::array<platform::ui::Sprite, 6>& Sprites();
    // The pip centres of a face, in units of the face's side (0 to 1); empty outside 1 to 6.
    static std::vector<std::array<float, 2>> Pips(int face);
};

}
