#include "tutorial/TutorialArt.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tutorial {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

// Orange ink, as the callouts draw: more red than green, little blue.
bool IsInk(Color colour)
{
    return colour.a > 0.9f && colour.r > 0.9f && colour.g > 0.4f && colour.g < 0.8f && colour.b < 0.2f;
}

struct ArrowCase
{
    std::size_t m_Direction;
    int m_Width;
    int m_Height;
    // Where the tip lies, as fractions of the picture from its top left: an arrow north of its
    // country points down at it.
    float m_TipX;
    float m_TipY;
};

// Every arrow in the size it is shown at: upright ones taller than wide, level ones wider, slanting
// ones square.
constexpr std::array<ArrowCase, 8> k_Arrows { {
    { 0, 80, 100, 0.5f, 1 },
    { 1, 100, 100, 0, 1 },
    { 2, 100, 80, 0, 0.5f },
    { 3, 100, 100, 0, 0 },
    { 4, 80, 100, 0.5f, 0 },
    { 5, 100, 100, 1, 0 },
    { 6, 100, 80, 1, 0.5f },
    { 7, 100, 100, 1, 1 },
} };

TEST(TutorialArtTest, EachArrowRunsFromItsTailToItsTipOnTheSideNearestTheCountry)
{
    for (const ArrowCase& c : k_Arrows) {
        SCOPED_TRACE(c.m_Direction);
        const auto arrow = TutorialArt::Arrow(c.m_Direction, c.m_Width, c.m_Height);
        ASSERT_EQ(arrow->GetWidth(), c.m_Width);
        ASSERT_EQ(arrow->GetHeight(), c.m_Height);
        const platform::scene::Vector2 heading = TutorialArt::Heading(c.m_Direction);
        EXPECT_EQ(heading.x, c.m_TipX * 2 - 1);
        EXPECT_EQ(heading.y, c.m_TipY * 2 - 1);
        // A point along the axis from the centre, as a fraction of the way to the picture's edge.
        const auto along = [&](float t) {
            return arrow->GetPixel(
                static_cast<int>(std::lround((0.5f + heading.x * t * 0.5f) * static_cast<float>(c.m_Width - 1))),
                static_cast<int>(std::lround((0.5f + heading.y * t * 0.5f) * static_cast<float>(c.m_Height - 1))));
        };
        // Inked along the shaft and into the head, close to the tip.
        for (const float t : { -0.6f, 0.0f, 0.5f, 0.85f })
            EXPECT_TRUE(IsInk(along(t))) << t;
        // Nothing beyond the tip's corner on either side of the axis (the head narrows to its tip),
        // and nothing off the shaft beside the tail.
        const platform::scene::Vector2 side { -heading.y, heading.x };
        const auto beside = [&](float t, float offset) {
            return arrow->GetPixel(static_cast<int>(std::lround((0.5f + (heading.x * t + side.x * offset) * 0.5f)
                                                                * static_cast<float>(c.m_Width - 1))),
                                   static_cast<int>(std::lround((0.5f + (heading.y * t + side.y * offset) * 0.5f)
                                                                * static_cast<float>(c.m_Height - 1))));
        };
        for (const float offset : { -0.6f, 0.6f }) {
            EXPECT_LT(beside(0.95f, offset).a, 0.05f) << offset;
            EXPECT_LT(beside(-0.8f, offset).a, 0.05f) << offset;
        }
        // The head is wide where it begins, wider than the shaft behind it.
        for (const float offset : { -0.45f, 0.45f }) {
            EXPECT_TRUE(IsInk(beside(0.15f, offset))) << offset;
            EXPECT_LT(beside(-0.4f, offset).a, 0.05f) << offset;
        }
    }
}

TEST(TutorialArtTest, ThePanelIsADarkFaceInsideAGoldRuleWithRoundedCorners)
{
    const platform::ui::Sprite panel = TutorialArt::Panel();
    ASSERT_FALSE(panel.IsEmpty());
    const Bitmap& picture = *panel.bitmap;
    const int size = picture.GetWidth();
    ASSERT_EQ(picture.GetHeight(), size);
    // The corners stay inside the borders that do not stretch.
    EXPECT_GT(panel.border.left, 0);
    EXPECT_EQ(panel.border.left, panel.border.right);
    EXPECT_EQ(panel.border.top, panel.border.bottom);
    EXPECT_LT(panel.border.left * 2, static_cast<float>(size));
    for (const auto& [x, y] :
         std::array<std::pair<int, int>, 4> { { { 0, 0 }, { size - 1, 0 }, { 0, size - 1 }, { size - 1, size - 1 } } })
        EXPECT_LT(picture.GetPixel(x, y).a, 0.05f) << x << "," << y;
    const Color face = picture.GetPixel(size / 2, size / 2);
    EXPECT_GT(face.a, 0.9f);
    EXPECT_LT(face.r + face.g + face.b, 0.6f);
    // The rule along each edge's middle is lighter and warmer than the face.
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4> {
             { { size / 2, 6 }, { size / 2, size - 7 }, { 6, size / 2 }, { size - 7, size / 2 } } }) {
        const Color rule = picture.GetPixel(x, y);
        EXPECT_GT(rule.r, face.r + 0.2f) << x << "," << y;
        EXPECT_GT(rule.r, rule.b) << x << "," << y;
    }
}

}
}
