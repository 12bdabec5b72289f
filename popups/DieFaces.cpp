/*
 * Draws the die faces pixel by pixel and keeps them as sprites. Sprites calls DrawFace for each
 * number; DrawFace takes the pip centres from Pips and blends face, rim and pips by the coverage
 * functions, which give soft edges. Positions and radii are fractions of the side, while the rim
 * width and the softening are in pixels.
 */
#include "popups/DieFaces.h"

#include "platform/scene/Color.h"
#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace popups {

using namespace platform;

namespace {

// Low and high add up to 1, which keeps the pips symmetric about the middle.
constexpr float k_Low = 0.27f;
constexpr float k_Mid = 0.5f;
constexpr float k_High = 0.73f;
constexpr float k_PipRadius = 0.095f;
constexpr float k_CornerRadius = 0.16f;
constexpr ui::Color k_Face { 1, 1, 1, 1 };
constexpr ui::Color k_Edge { 0.55f, 0.55f, 0.55f, 1 };
constexpr ui::Color k_Pip { 0.08f, 0.08f, 0.1f, 1 };

// Coverage of a pixel by a disc, with a one-pixel soft edge.
float DiscCoverage(float px, float py, float cx, float cy, float radius)
{
    const float dx = px - cx;
    const float dy = py - cy;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // On a side of 96 a pip's radius is 9.12, so coverage is full up to a distance of 8.62, half
    // at 9.12 and zero from 9.62.
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

// Whether a pixel lies inside the rounded square of the face, softly.
float FaceCoverage(float px, float py, float size)
{
    const float r = k_CornerRadius * size;
    // Clamping finds the nearest point of the inner square left after taking r off each side.
    // Along a straight edge the distance is measured straight across, and only near a corner does
    // it become a true arc.
    const float cx = std::clamp(px, r, size - r);
    const float cy = std::clamp(py, r, size - r);
    return DiscCoverage(px, py, cx, cy, r);
}

std::shared_ptr<const ui::Bitmap> DrawFace(int face)
{
    const float size = DieFaces::k_Size;
    auto bitmap = std::make_shared<ui::Bitmap>(DieFaces::k_Size, DieFaces::k_Size);
    const auto pips = DieFaces::Pips(face);
    for (int y = 0; y < DieFaces::k_Size; ++y)
        for (int x = 0; x < DieFaces::k_Size; ++x) {
            // Samples the pixel's centre, so the left and right halves of a face come out as
            // mirror images.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float outer = FaceCoverage(px, py, size);
            if (outer <= 0)
                continue;
            // A thin grey rim gives the face its outline on a light panel.
            const float rim
                = FaceCoverage(px, py, size) < 1 || std::min({ px, py, size - px, size - py }) < 3 ? 1.0f : 0.0f;
            // The rim is either 0 or 1, so this picks one colour and does not blend. Centres at
            // 0.5, 1.5 and 2.5 are under 3, which makes the straight rim three pixels wide.
            ui::Color colour = scene::Lerp(k_Face, k_Edge, rim);
            for (const auto& pip : pips)
                colour = scene::Lerp(colour, k_Pip,
                                     DiscCoverage(px, py, pip[0] * size, pip[1] * size, k_PipRadius * size));
            // Set after the pips, so the outer softness lives in alpha alone and the colour is not
            // darkened at the edge.
            colour.a = outer;
            bitmap->SetPixel(x, y, colour);
        }
    return bitmap;
}

}

std::vector<std::array<float, 2>> DieFaces::Pips(int face)
{
    switch (face) {
    case 1:
        return { { k_Mid, k_Mid } };
    case 2:
        return { { k_Low, k_Low }, { k_High, k_High } };
    case 3:
        return { { k_Low, k_Low }, { k_Mid, k_Mid }, { k_High, k_High } };
    case 4:
        return { { k_Low, k_Low }, { k_High, k_Low }, { k_Low, k_High }, { k_High, k_High } };
    case 5:
        return { { k_Low, k_Low }, { k_High, k_Low }, { k_Mid, k_Mid }, { k_Low, k_High }, { k_High, k_High } };
    case 6:
        return { { k_Low, k_Low },  { k_High, k_Low }, { k_Low, k_Mid },
                 { k_High, k_Mid }, { k_Low, k_High }, { k_High, k_High } };
    default:
        return {};
    }
}

const std::array<ui::Sprite, 6>& DieFaces::Sprites()
{
    // Runs on the first call only, and the returned reference stays good until the program's
    // static objects are destroyed.
    static const std::array<ui::Sprite, 6> faces = [] {
        std::array<ui::Sprite, 6> drawn;
        for (int face = 1; face <= 6; ++face)
            drawn[static_cast<size_t>(face - 1)] = ui::Sprite::Whole(DrawFace(face), "Die" + std::to_string(face));
        return drawn;
    }();
    return faces;
}

}
