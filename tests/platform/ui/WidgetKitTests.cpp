#include "UiTestSupport.h"

#include "platform/ui/Text.h"
#include "platform/ui/WidgetKit.h"

namespace platform::ui::testing {
namespace {

using WidgetKitTest = UiFixture;

// A box placed by its rect on a 200 x 100 reference parent, then the parent grown to 400 x 300:
// the box keeps its distance to the edges its anchors name and stretches along anchor spans.
struct AnchorCase
{
    const char* name;
    WidgetKit::Anchors anchors;
    Rect expectedAfterResize;
};

TEST_F(WidgetKitTest, BoxKeepsItsDistanceToTheAnchoredEdges)
{
    const AnchorCase cases[] = {
        { "top left", WidgetKit::k_TopLeft, { 20, 260, 40, 30 } },
        { "bottom right", WidgetKit::k_BottomRight, { 220, 60, 40, 30 } },
        { "centre", WidgetKit::k_Centre, { 120, 160, 40, 30 } },
        { "across the top", WidgetKit::k_AcrossTop, { 20, 260, 240, 30 } },
        { "fill", WidgetKit::k_Fill, { 20, 60, 240, 230 } },
    };
    constexpr Rect k_Place { 20, 10, 40, 30 };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image* parent = AddImage(canvasObject, c.name, { 0, 0, 200, 100 });
        scene::SceneObject* box = WidgetKit::AddBox(*parent->GetObject(), "Box", k_Place, c.anchors, { 200, 100 });
        const RectTransform* transform = box->GetComponent<RectTransform>();
        // On the reference size the rect reads from the top-left corner, y down.
        EXPECT_EQ(transform->GetWorldCorners().Bounds(), (Rect { 20, 60, 40, 30 }));
        parent->GetRectTransform()->SetSizeDelta({ 400, 300 });
        EXPECT_EQ(transform->GetWorldCorners().Bounds(), c.expectedAfterResize);
        parent->GetObject()->SetActive(false);
    }
}

TEST_F(WidgetKitTest, CentredBoxAndButtonLabel)
{
    Image* parent = AddImage(canvasObject, "Parent", { 0, 0, 200, 100 });
    scene::SceneObject* centred = WidgetKit::AddCentred(*parent->GetObject(), "Centred", { 40, 20 }, { 10, -5 });
    EXPECT_EQ(centred->GetComponent<RectTransform>()->GetWorldCorners().Bounds(), (Rect { 90, 35, 40, 20 }));

    Button* button
        = WidgetKit::AddButton(*parent->GetObject(), "Button", { 0, 0, 100, 50 }, "GO", Color::Black(), Color::White());
    const Text* label = button->GetObject()->Find("Text")->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "GO");
    EXPECT_TRUE(label->IsBold());
    EXPECT_FALSE(label->IsRaycastTarget());
    EXPECT_EQ(button->GetTargetGraphic(), button->GetObject()->GetComponent<Image>());
}

}
}
