#pragma once

namespace platform::ui {

// Where content sits inside a rect: rows top to bottom, columns left to right.
enum class EAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(EAlignment alignment)
{
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom.
inline float VerticalFraction(EAlignment alignment)
{
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

}
