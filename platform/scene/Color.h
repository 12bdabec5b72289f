#pragma once

namespace platform::scene {

// A colour with straight (not premultiplied) RGBA channels in 0..1, in the scene layer so the
// animator can drive colours without depending on the interface library.
struct Color {
    float r { 1 };
    float g { 1 };
    float b { 1 };
    float a { 1 };

    friend bool operator==(const Color& x, const Color& y) = default;
};

}
