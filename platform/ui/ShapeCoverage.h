#pragma once

namespace platform::ui {

// The share of the pixel at (x, y) that a shape covers, from samples by samples points spread evenly
// over it: the soft edges of pictures drawn at run time. inside(px, py) tells whether a point in
// pixel units lies in the shape.
template <typename Inside>
float ShapeCoverage(int x, int y, int samples, const Inside& inside)
{
    int hits = 0;
    for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx)
            hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(samples),
                           static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples))
                ? 1
                : 0;
    return static_cast<float>(hits) / static_cast<float>(samples * samples);
}

}
