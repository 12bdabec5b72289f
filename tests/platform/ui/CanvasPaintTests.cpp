/*
 * Paints small interface trees into a recording painter and checks the operations that come out:
 * their order, bounds, colour, clip and source area. Tests add images or text below the fixture's
 * canvas, call Paint for one frame, and compare the result with hand-worked numbers. Object rects
 * are relative to the parent's bottom-left corner with y pointing up, while recorded bounds count
 * rows down from the top of an 800 x 600 target. Most expected y values therefore come from 600
 * minus the top edge of the rect.
 */
#include "UiTestSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace platform::ui::testing {
namespace {

class CanvasPaintTest : public UiFixture
{
protected:
    // Uses a new painter for each call, so the result holds one frame only and tests can compare
    // frames by calling it again. The height of 600 is the one used in the y flip.
    std::vector<RecordingPainter::Op> Paint()
    {
        RecordingPainter painter;
        Canvas::PaintAll(world, painter, { 800, 600 });
        return painter.ops;
    }
    static std::shared_ptr<Bitmap> MakeBitmap(int width, int height)
    {
        return std::make_shared<Bitmap>(width, height, Color::White());
    }
};

TEST_F(CanvasPaintTest, PaintsInHierarchyOrderInTargetPixels)
{
    Image* back = AddImage(canvasObject, "Back", { 0, 0, 800, 600 });
    back->SetColor({ 0, 0, 1, 1 });
    Image* panel = AddImage(canvasObject, "Panel", { 100, 100, 200, 100 });
    Image* inner = AddImage(panel->GetObject(), "Inner", { 10, 10, 20, 20 });
    inner->SetColor({ 1, 0, 0, 1 });
    Image* hidden = AddImage(canvasObject, "Hidden", { 0, 0, 10, 10 });
    hidden->GetObject()->SetActive(false);
    Image* disabled = AddImage(canvasObject, "Disabled", { 0, 0, 10, 10 });
    disabled->SetEnabled(false);

    const auto ops = Paint();
    // Five images were added, but the one on an inactive object and the disabled one leave no
    // operation at all.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].color, (Color { 0, 0, 1, 1 }));
    // y flips: the panel's bottom edge at 100 is row 500 of a 600 row target.
    EXPECT_EQ(ops[1].quad.Bounds(), (Rect { 100, 400, 200, 100 }));
    // Inner sits at 100 + 10 = 110 on both axes and is 20 high, so its top edge is at 130 and its
    // first row is 600 - 130 = 470.
    EXPECT_EQ(ops[2].quad.Bounds(), (Rect { 110, 470, 20, 20 }));
    EXPECT_EQ(ops[2].color, (Color { 1, 0, 0, 1 }));
}

TEST_F(CanvasPaintTest, PaintFollowsComponentsAndChildrenChangingBetweenFrames)
{
    Image* first = AddImage(canvasObject, "First", { 0, 0, 10, 10 });
    Image* second = AddImage(canvasObject, "Second", { 20, 0, 10, 10 });
    ASSERT_EQ(Paint().size(), 2u);
    // Sibling order is paint order, so the second image now comes out first, recognised by its x
    // of 20.
    second->GetObject()->SetAsFirstSibling();
    EXPECT_EQ(Paint()[0].quad.Bounds().x, 20);
    first->GetObject()->RemoveComponentImmediate(first);
    EXPECT_EQ(Paint().size(), 1u);
    // A plain object without interface components, holding an image, comes and goes.
    scene::SceneObject* holder = canvasObject->CreateChild("Holder");
    AddImage(holder, "Inside", { 40, 0, 10, 10 });
    EXPECT_EQ(Paint().size(), 2u);
    holder->DestroyImmediate();
    EXPECT_EQ(Paint().size(), 1u);
    second->GetObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(Paint()[0].color.a, 0.5f);
}

TEST_F(CanvasPaintTest, CanvasGroupsFadeTheirSubtree)
{
    Image* panel = AddImage(canvasObject, "Panel", { 0, 0, 100, 100 });
    Image* child = AddImage(panel->GetObject(), "Child", { 0, 0, 10, 10 });
    Image* loud = AddImage(panel->GetObject(), "Loud", { 0, 0, 10, 10 });
    panel->GetObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    child->GetObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* loudGroup = loud->GetObject()->AddComponent<CanvasGroup>();
    loudGroup->SetAlpha(0.8f);
    // Cuts this group off from the panel's fade: the image paints at 0.8 instead of 0.5 * 0.8 =
    // 0.4. The child keeps multiplying and gets 0.5 * 0.5 = 0.25.
    loudGroup->SetIgnoreParentGroups(true);
    const auto ops = Paint();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_FLOAT_EQ(ops[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(ops[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(ops[2].color.a, 0.8f);
    EXPECT_FLOAT_EQ(child->GetEffectiveAlpha(), 0.25f);
    // At zero the panel and its child drop out of painting entirely, leaving the image that
    // ignores parent groups as the single operation.
    panel->GetObject()->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_TRUE(loud->IsVisible());
    EXPECT_EQ(Paint().size(), 1u);
}

TEST_F(CanvasPaintTest, MaskClipsItsChildren)
{
    Image* viewport = AddImage(canvasObject, "Viewport", { 100, 100, 200, 200 });
    viewport->GetObject()->AddComponent<RectMask>();
    AddImage(viewport->GetObject(), "Row", { 0, 0, 200, 50 });
    AddImage(canvasObject, "After", { 0, 0, 10, 10 });
    const auto ops = Paint();
    ASSERT_EQ(ops.size(), 3u);
    // The viewport's top edge is at 100 + 200 = 300, which is row 600 - 300 = 300. The later
    // sibling has no clip, so the mask ends with its subtree.
    EXPECT_EQ(ops[1].clip, (Rect { 100, 300, 200, 200 }));
    EXPECT_FALSE(ops[2].clip.has_value());
}

TEST_F(CanvasPaintTest, FilledImageShowsItsFraction)
{
    Image* bar = AddImage(canvasObject, "Bar", { 100, 100, 200, 20 });
    bar->SetSprite(Sprite::Whole(MakeBitmap(100, 10)));
    bar->SetType(Image::EType::Filled);
    bar->SetFillAmount(0.25f);
    auto ops = Paint();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, "image");
    // A quarter of the 200 width is 50, and the same quarter of the 100 pixel picture is 25.
    // Cropping both by one fraction keeps the picture from being squeezed.
    EXPECT_EQ(ops[0].quad.Bounds(), (Rect { 100, 480, 50, 20 }));
    EXPECT_EQ(ops[0].source, (Rect { 0, 0, 25, 10 }));

    bar->SetFillMethod(Image::EFillMethod::Vertical, Image::EFillOrigin::Start);
    ops = Paint();
    // The bottom quarter of the rect shows the bottom rows of the picture.
    EXPECT_EQ(ops[0].quad.Bounds(), (Rect { 100, 495, 200, 5 }));
    // Source rows count from the top: a quarter of 10 rows is 2.5, so the bottom part starts at
    // 7.5.
    EXPECT_EQ(ops[0].source, (Rect { 0, 7.5f, 100, 2.5f }));

    // A fill of zero gives no operation rather than one with an empty quad.
    bar->SetFillAmount(0);
    EXPECT_TRUE(Paint().empty());
}

TEST_F(CanvasPaintTest, SlicedImageKeepsItsCorners)
{
    Image* frame = AddImage(canvasObject, "Frame", { 0, 0, 100, 60 });
    Sprite sprite = Sprite::Whole(MakeBitmap(30, 30));
    sprite.border = { 10, 10, 10, 10 };
    frame->SetSprite(sprite);
    frame->SetType(Image::EType::Sliced);
    const auto ops = Paint();
    // Borders on all four sides cut the picture into a 3 x 3 grid, one operation per cell, with
    // the middle cell at index 4.
    ASSERT_EQ(ops.size(), 9u);
    // Bottom-left corner: 10 x 10 on screen from the picture's bottom-left 10 x 10.
    EXPECT_EQ(ops[0].quad.Bounds(), (Rect { 0, 590, 10, 10 }));
    EXPECT_EQ(ops[0].source, (Rect { 0, 20, 10, 10 }));
    // The middle stretches.
    EXPECT_EQ(ops[4].quad.Bounds(), (Rect { 10, 550, 80, 40 }));
    EXPECT_EQ(ops[4].source, (Rect { 10, 10, 10, 10 }));
}

TEST_F(CanvasPaintTest, TextPaintsItsLayoutScaledByTheCanvas)
{
    canvas->SetScaleMode(Canvas::EScaleMode::ScaleWithScreenSize);
    // The 800 x 600 target is twice this size on both axes, which gives a scale of 2 whichever
    // axis decides.
    canvas->SetReferenceResolution({ 400, 300 });
    Image* holder = AddImage(canvasObject, "Label", { 10, 20, 100, 30 });
    scene::SceneObject* object = holder->GetObject();
    // AddImage was used just to get a positioned rect; the image goes so that the text is the only
    // thing painted.
    object->RemoveComponentImmediate(holder);
    auto* text = object->AddComponent<Text>();
    text->SetText("<b>Hi</b> there");
    text->SetColor({ 0, 1, 0, 1 });
    const auto ops = Paint();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, "text");
    EXPECT_EQ(ops[0].text, "Hi there");
    // The operation itself stays white because the green is carried by the style of the text runs
    // in the layout.
    EXPECT_EQ(ops[0].color, Color::White());
    EXPECT_EQ(text->GetLayout().lines[0].runs[0].style.color, (Color { 0, 1, 0, 1 }));
    // Layout origin (the rect's top-left, canvas 10, 50) lands at target (20, 500), scale 2.
    const scene::Vector3 origin = ops[0].transform.Apply({ 0, 0, 0 });
    EXPECT_FLOAT_EQ(origin.x, 20);
    EXPECT_FLOAT_EQ(origin.y, 500);
    EXPECT_FLOAT_EQ(ops[0].transform.a, 2);
    EXPECT_FLOAT_EQ(ops[0].transform.d, 2);
}

}
}
