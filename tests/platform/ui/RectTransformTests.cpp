/*
 * Checks how a rect gets its place on screen from its parent, anchors, pivot, anchored position
 * and size delta, and how that place reads back. Most tests create an image on the fixture's
 * canvas, change its transform and compare the bounds of its world corners, which have their
 * origin at the bottom-left. Expected values are worked out from the parent's rect. The last test
 * covers the canvas itself, whose scale follows the screen size.
 */
#include "UiTestSupport.h"

namespace platform::ui::testing {
namespace {

using RectTransformTest = UiFixture;

// A child of a 200 x 100 parent whose bottom-left corner is at (100, 50) on screen.
struct PlacementCase
{
    const char* name;
    // The size is the anchor span times the parent's size, plus sizeDelta. The pivot sits at the
    // same fraction of the anchor span, moved by anchoredPosition.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedScreenRect;
};

TEST_F(RectTransformTest, ChildRectFollowsAnchorsPivotPositionAndSize)
{
    // Top-right corner: the anchor is at (300, 150), the position moves the pivot to (290, 145),
    // and taking off the full 40 by 20 gives (250, 125). Anchor span: a quarter to three quarters
    // of 200 runs from 150 to 250, and the extra 10 makes it 110 wide; with a pivot x of 0 it
    // grows to the right only.
    const PlacementCase cases[] = {
        { "centred fixed size",
          { 0.5f, 0.5f },
          { 0.5f, 0.5f },
          { 0.5f, 0.5f },
          { 0, 0 },
          { 40, 20 },
          { 180, 90, 40, 20 } },
        { "bottom-left pivot at anchor", { 0, 0 }, { 0, 0 }, { 0, 0 }, { 10, 5 }, { 40, 20 }, { 110, 55, 40, 20 } },
        { "top-right corner anchored", { 1, 1 }, { 1, 1 }, { 1, 1 }, { -10, -5 }, { 40, 20 }, { 250, 125, 40, 20 } },
        { "stretch with inset", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { -20, -10 }, { 110, 55, 180, 90 } },
        { "stretch width, fixed height at top",
          { 0, 1 },
          { 1, 1 },
          { 0.5f, 1 },
          { 0, 0 },
          { 0, 30 },
          { 100, 120, 200, 30 } },
        { "stretch moved by position", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 5, 5 }, { 0, 0 }, { 105, 55, 200, 100 } },
        { "anchor span plus size",
          { 0.25f, 0 },
          { 0.75f, 1 },
          { 0, 0.5f },
          { 0, 0 },
          { 10, 0 },
          { 150, 50, 110, 100 } },
    };
    Image* parent = AddImage(canvasObject, "Parent", { 100, 50, 200, 100 });
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Children of earlier cases stay under the same parent; each rect is worked out from the
        // parent alone, so they do not disturb one another.
        scene::SceneObject* object = parent->GetObject()->CreateChild(c.name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        const Rect screen = rect->GetWorldCorners().Bounds();
        EXPECT_FLOAT_EQ(screen.x, c.expectedScreenRect.x);
        EXPECT_FLOAT_EQ(screen.y, c.expectedScreenRect.y);
        EXPECT_FLOAT_EQ(screen.width, c.expectedScreenRect.width);
        EXPECT_FLOAT_EQ(screen.height, c.expectedScreenRect.height);
    }
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndKeepTheOtherEdgeInPlace)
{
    Image* parent = AddImage(canvasObject, "Parent", { 0, 0, 200, 100 });
    auto* rect = parent->GetObject()->CreateChild("Child")->AddComponent<RectTransform>();
    rect->Stretch();
    // Left and bottom edges go to 10 and 20. The next call moves the right edge to 200 - 30 = 170
    // and the top to 100 - 5 = 95, so the size is 160 by 75. Setting the second offset must not
    // shift the first.
    rect->SetOffsetMin({ 10, 20 });
    rect->SetOffsetMax({ -30, -5 });
    EXPECT_EQ(rect->GetWorldCorners().Bounds(), (Rect { 10, 20, 160, 75 }));
    EXPECT_EQ(rect->GetOffsetMin(), (Vector2 { 10, 20 }));
    EXPECT_EQ(rect->GetOffsetMax(), (Vector2 { -30, -5 }));
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsResize)
{
    Image* parent = AddImage(canvasObject, "Parent", { 0, 0, 200, 100 });
    auto* child = parent->GetObject()->CreateChild("Child")->AddComponent<RectTransform>();
    child->Stretch(10);
    // Only the parent is written. The child keeps its inset of 10 on each side: 400 - 20 = 380 and
    // 300 - 20 = 280.
    parent->GetRectTransform()->SetSizeDelta({ 400, 300 });
    EXPECT_EQ(child->GetWorldCorners().Bounds(), (Rect { 10, 10, 380, 280 }));
}

TEST_F(RectTransformTest, ScaleAndRotationApplyAroundThePivot)
{
    Image* image = AddImage(canvasObject, "Image", { 100, 100, 40, 20 });
    image->GetRectTransform()->SetPivot({ 0.5f, 0.5f });
    // Set after the pivot, so the centre of the image is at (200, 200) for the scaling and the
    // turn below.
    image->GetRectTransform()->SetAnchoredPosition({ 200, 200 });
    image->GetObject()->SetLocalScale({ 2, 2, 1 });
    // Doubled to 80 by 40 and still centred on 200: the left edge is at 200 - 40 and the bottom at
    // 200 - 20.
    EXPECT_EQ(image->GetRectTransform()->GetWorldCorners().Bounds(), (Rect { 160, 180, 80, 40 }));
    // A quarter turn counterclockwise swaps the extents to 40 by 80. The first corner, at (-40,
    // -20) from the pivot, moves to (20, -40), which is (220, 160) on screen. Comparisons allow a
    // small tolerance because the rotation is not exact in floats.
    image->GetObject()->SetLocalRotationZ(90);
    const Rect rotated = image->GetRectTransform()->GetWorldCorners().Bounds();
    EXPECT_NEAR(rotated.x, 180, 1e-3);
    EXPECT_NEAR(rotated.y, 160, 1e-3);
    EXPECT_NEAR(rotated.width, 40, 1e-3);
    EXPECT_NEAR(rotated.height, 80, 1e-3);
    // Rotated by a quarter turn the corner that was bottom-left is now bottom-right.
    const Vector2 first = image->GetRectTransform()->GetWorldCorners().corners[0];
    EXPECT_NEAR(first.x, 220, 1e-3);
    EXPECT_NEAR(first.y, 160, 1e-3);
}

TEST_F(RectTransformTest, PositionSetFromOutsideIsReadBackAsAnchoredPosition)
{
    Image* parent = AddImage(canvasObject, "Parent", { 100, 100, 200, 200 });
    Image* child = AddImage(parent->GetObject(), "Child", { 0, 0, 10, 10 });
    // Bypasses the rect transform and moves the scene object directly. The parent's corner is at
    // (100, 100), so the anchored position has to read back as the difference, (50, 70).
    child->GetObject()->SetWorldPosition({ 150, 170, 0 });
    EXPECT_EQ(child->GetRectTransform()->GetAnchoredPosition(), (Vector2 { 50, 70 }));
    // The layout pass keeps what the animation set.
    Layout();
    EXPECT_EQ(child->GetRectTransform()->GetWorldCorners().Bounds().Min(), (Vector2 { 150, 170 }));
}

TEST_F(RectTransformTest, ReparentingKeepingWorldPlacementReanchorsToTheNewParent)
{
    Image* first = AddImage(canvasObject, "First", { 0, 0, 100, 100 });
    Image* second = AddImage(canvasObject, "Second", { 300, 200, 100, 100 });
    Image* child = AddImage(first->GetObject(), "Child", { 20, 30, 10, 10 });
    // With true the child stays where it is on screen and its anchored position is recomputed from
    // the new parent's corner: 20 - 300 = -280 and 30 - 200 = -170.
    child->GetObject()->SetParent(second->GetObject(), true);
    EXPECT_EQ(child->GetRectTransform()->GetWorldCorners().Bounds().Min(), (Vector2 { 20, 30 }));
    EXPECT_EQ(child->GetRectTransform()->GetAnchoredPosition(), (Vector2 { -280, -170 }));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoLocalSpace)
{
    Image* image = AddImage(canvasObject, "Image", { 100, 100, 50, 50 });
    // The image covers 100 to 150 on both axes, so 149 is just inside and 151 just outside.
    EXPECT_TRUE(image->GetRectTransform()->ContainsScreenPoint({ 120, 149 }));
    EXPECT_FALSE(image->GetRectTransform()->ContainsScreenPoint({ 151, 120 }));
    // Local points are measured from the pivot, which for this image is the bottom-left corner.
    EXPECT_EQ(image->GetRectTransform()->ScreenToLocal({ 110, 120 }), (Vector2 { 10, 20 }));
}

struct ScaleCase
{
    Vector2 screen;
    // 0 follows the width ratio, 1 follows the height ratio, and values between blend the two.
    float match;
    float expectedScale;
};

TEST_F(RectTransformTest, CanvasScalesFromTheReferenceResolution)
{
    // At 3840 by 1080 the width ratio is 2 and the height ratio 1, so the match value alone
    // decides between the last three results.
    const ScaleCase cases[] = {
        { { 1920, 1080 }, 0.5f, 1 },
        { { 960, 540 }, 0.5f, 0.5f },
        { { 3840, 1080 }, 0, 2 },
        { { 3840, 1080 }, 1, 1 },
        // Blending is logarithmic: halfway between 2x and 1x is the square root of 2.
        { { 3840, 1080 }, 0.5f, 1.41421356f },
    };
    canvas->SetScaleMode(Canvas::EScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({ 1920, 1080 });
    for (const ScaleCase& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        Canvas::SetScreenSize(c.screen);
        // The scale factor is read straight after this call, so the new screen size and match
        // value must both be set before it.
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->GetScaleFactor(), c.expectedScale, 1e-4);
        // The canvas rect covers the screen whatever the scale.
        const Rect covered = canvas->GetRectTransform()->GetWorldCorners().Bounds();
        EXPECT_NEAR(covered.width, c.screen.x, 1e-2);
        EXPECT_NEAR(covered.height, c.screen.y, 1e-2);
    }
}

}
}
