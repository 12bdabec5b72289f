/*
 * Builds small trees of layout groups and elements, runs a layout pass and compares the resulting
 * rects with sizes worked out by hand. ForceRebuild lays out one group immediately, while the
 * fitter test goes through the fixture's Layout pass. Expected rects are relative to the group's
 * bottom-left corner with y pointing up, although columns and grids fill from the top. Axis
 * arguments are 0 for width and 1 for height.
 */
#include "UiTestSupport.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform::ui::testing {
namespace {

class LayoutGroupTest : public UiFixture
{
protected:
    scene::SceneObject* MakeGroupObject(Rect rect) { return AddImage(canvasObject, "Group", rect)->GetObject(); }
    // The three numbers are used for width and height alike, so one call describes the element on
    // the main axis and on the cross axis. The name takes the current child count, which keeps
    // siblings apart.
    RectTransform* AddElement(scene::SceneObject* parent, float min, float preferred, float flexible)
    {
        scene::SceneObject* child = parent->CreateChild("Element" + std::to_string(parent->GetChildCount()));
        auto* rect = child->AddComponent<RectTransform>();
        auto* element = child->AddComponent<LayoutElement>();
        element->SetMinWidth(min);
        element->SetPreferredWidth(preferred);
        element->SetFlexibleWidth(flexible);
        element->SetMinHeight(min);
        element->SetPreferredHeight(preferred);
        element->SetFlexibleHeight(flexible);
        return rect;
    }
    // Subtracts the group's screen corner from the child's, which leaves a position measured from
    // the group's bottom-left. Bounds come from world corners, so sizes stay in screen units.
    static Rect LocalRectIn(const RectTransform& child, const RectTransform& group)
    {
        const Rect screen = child.GetWorldCorners().Bounds();
        const Rect groupScreen = group.GetWorldCorners().Bounds();
        return { screen.x - groupScreen.x, screen.y - groupScreen.y, screen.width, screen.height };
    }
};

struct RowCase
{
    const char* name;
    float groupWidth;
    // Each entry is min, preferred and flexible width, in that order; expectedWidths must have one
    // value per child, since the loop indexes both together.
    std::vector<LayoutSizes> children;
    std::vector<float> expectedWidths;
};

TEST_F(LayoutGroupTest, RowSharesWidthFromMinThroughPreferredToFlexible)
{
    // Squeezed: the mins add up to 20 and the preferred widths to 100, so a width of 70 reaches
    // (70 - 20) / 80 = 0.625 of the way, giving 10 + 30 * 0.625 = 28.75 and 10 + 50 * 0.625 =
    // 41.25. Surplus: 200 leaves 100 over, split 1 to 3 into 25 and 75, giving 65 and 135. Below
    // min the children keep 10 each and overflow the group.
    const RowCase cases[] = {
        { "all preferred fit exactly", 100, { { 10, 40, 0 }, { 10, 60, 0 } }, { 40, 60 } },
        { "squeezed between min and preferred", 70, { { 10, 40, 0 }, { 10, 60, 0 } }, { 28.75f, 41.25f } },
        { "below min stays at min", 10, { { 10, 40, 0 }, { 10, 60, 0 } }, { 10, 10 } },
        { "surplus goes to flexible by weight", 200, { { 0, 40, 1 }, { 0, 60, 3 } }, { 65, 135 } },
        { "surplus without flexible is left over", 200, { { 0, 40, 0 }, { 0, 60, 0 } }, { 40, 60 } },
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene::SceneObject* object = MakeGroupObject({ 0, 0, c.groupWidth, 50 });
        auto* group = object->AddComponent<HorizontalLayoutGroup>();
        // Expansion is on by default and would hand surplus to children with no flexible width,
        // which would break the left-over case.
        group->SetChildForceExpand(false, false);
        std::vector<RectTransform*> children;
        for (const LayoutSizes& sizes : c.children)
            children.push_back(AddElement(object, sizes.min, sizes.preferred, sizes.flexible));
        LayoutRebuilder::ForceRebuild(*object->GetComponent<RectTransform>());
        // Running sum of the widths so far: without padding or spacing each child must start
        // exactly where the one before it ends.
        float x = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            const Rect rect = LocalRectIn(*children[i], *object->GetComponent<RectTransform>());
            EXPECT_NEAR(rect.width, c.expectedWidths[i], 1e-3) << "child " << i;
            EXPECT_NEAR(rect.x, x, 1e-3) << "child " << i;
            x += rect.width;
        }
        // Removes the group right away, so the next case starts without the previous one on the
        // canvas.
        object->DestroyImmediate();
    }
}

TEST_F(LayoutGroupTest, ColumnHonoursPaddingSpacingAndAlignment)
{
    scene::SceneObject* object = MakeGroupObject({ 0, 0, 100, 200 });
    auto* group = object->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({ 5, 5, 10, 0 });
    group->SetSpacing(4);
    // The group sets heights only. Widths stay as given by the size deltas below, whose zero
    // height is replaced by the preferred height.
    group->SetChildControlSize(false, true);
    group->SetChildForceExpand(false, false);
    group->SetChildAlignment(EAlignment::UpperCenter);
    RectTransform* first = AddElement(object, 0, 30, 0);
    RectTransform* second = AddElement(object, 0, 20, 0);
    first->SetSizeDelta({ 40, 0 });
    second->SetSizeDelta({ 60, 0 });
    LayoutRebuilder::ForceRebuild(*object->GetComponent<RectTransform>());
    const RectTransform& groupRect = *object->GetComponent<RectTransform>();
    // From the top: 10 padding, 30 tall, 4 spacing, 20 tall; centred in the 90 wide inner area.
    EXPECT_EQ(LocalRectIn(*first, groupRect), (Rect { 30, 160, 40, 30 }));
    EXPECT_EQ(LocalRectIn(*second, groupRect), (Rect { 20, 136, 60, 20 }));
    const LayoutSizes height = group->CalculateSizes(1);
    EXPECT_FLOAT_EQ(height.preferred, 10 + 30 + 4 + 20);
}

TEST_F(LayoutGroupTest, CrossAxisFillsUpToPreferredOrAllWhenFlexible)
{
    scene::SceneObject* object = MakeGroupObject({ 0, 0, 300, 100 });
    auto* group = object->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpand(false, false);
    // In a row, height is the cross axis. Without flexible height the child stops at its preferred
    // 40; with it, the child takes the full 100.
    RectTransform* fixed = AddElement(object, 10, 40, 0);
    RectTransform* flexible = AddElement(object, 10, 40, 1);
    LayoutRebuilder::ForceRebuild(*object->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(fixed->GetSize().y, 40);
    EXPECT_FLOAT_EQ(flexible->GetSize().y, 100);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredChildrenTakeNoRoom)
{
    scene::SceneObject* object = MakeGroupObject({ 0, 0, 100, 50 });
    // Force expand is left at its default here, which is why children with a preferred width of 10
    // grow to fill the row.
    object->AddComponent<HorizontalLayoutGroup>();
    RectTransform* first = AddElement(object, 0, 10, 0);
    RectTransform* hidden = AddElement(object, 0, 10, 0);
    RectTransform* ignored = AddElement(object, 0, 10, 0);
    RectTransform* last = AddElement(object, 0, 10, 0);
    hidden->GetObject()->SetActive(false);
    ignored->GetObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // A size the group would not produce itself, so finding it unchanged proves that the ignored
    // child was left alone.
    ignored->SetSizeDelta({ 7, 7 });
    LayoutRebuilder::ForceRebuild(*object->GetComponent<RectTransform>());
    // Two children expand to share the row.
    EXPECT_FLOAT_EQ(first->GetSize().x, 50);
    EXPECT_FLOAT_EQ(last->GetSize().x, 50);
    EXPECT_EQ(ignored->GetSize(), (Vector2 { 7, 7 }));
}

TEST_F(LayoutGroupTest, GridFillsRowsAndCountsFlexibleColumnsFromWidth)
{
    scene::SceneObject* object = MakeGroupObject({ 0, 0, 230, 400 });
    auto* grid = object->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({ 50, 40 });
    grid->SetSpacing({ 10, 5 });
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(object->CreateChild("Cell")->AddComponent<RectTransform>());
    LayoutRebuilder::ForceRebuild(*object->GetComponent<RectTransform>());
    const RectTransform& groupRect = *object->GetComponent<RectTransform>();
    // (230 + 10) / 60 = 4 columns: cell 4 opens the second row.
    EXPECT_EQ(grid->ColumnCount(5), 4);
    // The first row starts at 400 - 40 = 360 and the next one is 40 + 5 lower, at 315. Column 3
    // starts at 3 * 60 = 180. Two rows need 40 + 5 + 40 = 85 in height.
    EXPECT_EQ(LocalRectIn(*cells[0], groupRect), (Rect { 0, 360, 50, 40 }));
    EXPECT_EQ(LocalRectIn(*cells[3], groupRect), (Rect { 180, 360, 50, 40 }));
    EXPECT_EQ(LocalRectIn(*cells[4], groupRect), (Rect { 0, 315, 50, 40 }));
    EXPECT_FLOAT_EQ(grid->CalculateSizes(1).preferred, 85);

    // With two columns, cell 4 opens the third row: 360 - 2 * 45 = 270. The preferred width is now
    // 50 + 10 + 50 = 110, whatever the group's own width.
    grid->SetConstraint(GridLayoutGroup::EConstraint::FixedColumnCount, 2);
    LayoutRebuilder::ForceRebuild(*object->GetComponent<RectTransform>());
    EXPECT_EQ(LocalRectIn(*cells[4], groupRect), (Rect { 0, 270, 50, 40 }));
    EXPECT_FLOAT_EQ(grid->CalculateSizes(0).preferred, 110);
}

TEST_F(LayoutGroupTest, FitterGrowsContentWithWrappedTextRows)
{
    scene::SceneObject* content = MakeGroupObject({ 0, 0, 100, 10 });
    // A top-left pivot keeps the top edge in place, so the content grows downwards as the fitter
    // raises its height.
    content->GetComponent<RectTransform>()->SetPivot({ 0, 1 });
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpand(true, false);
    // Only the height is fitted. The width stays under the test's control, and the text wraps to
    // it.
    content->AddComponent<ContentSizeFitter>()->SetFit(ContentSizeFitter::EFit::Unconstrained,
                                                       ContentSizeFitter::EFit::PreferredSize);
    auto* text = content->CreateChild("Label")->AddComponent<Text>();
    text->SetFontSize(10);
    // 5 units a character: "aaaa bbbb cccc" is 70 wide and wraps in 30 to three lines of 12.5.
    text->SetText("aaaa bbbb cccc");
    scene::SceneObject* row = content->CreateChild("Row");
    row->AddComponent<RectTransform>();
    row->AddComponent<LayoutElement>()->SetPreferredHeight(20);
    Layout();
    // At 100 wide the text fits on one line, so the height is one line plus the row.
    EXPECT_FLOAT_EQ(text->GetRectTransform()->GetSize().x, 100);
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->GetSize().y, 12.5f + 20);

    // Narrowing the width to 30 leaves room for six characters a line, so no two words fit
    // together. The second pass must carry the new width into the text's height before the column
    // and the fitter use it.
    content->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(0, 30);
    Layout();
    EXPECT_EQ(text->GetLayout().lines.size(), 3u);
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->GetSize().y, 3 * 12.5f + 20);
}

TEST_F(LayoutGroupTest, ForceRebuildPlacesNewChildrenAtOnce)
{
    scene::SceneObject* object = MakeGroupObject({ 0, 0, 100, 100 });
    object->AddComponent<VerticalLayoutGroup>()->SetChildForceExpand(false, false);
    AddElement(object, 0, 25, 0);
    RectTransform* added = AddElement(object, 0, 25, 0);
    // Guards the check after the rebuild: if the child were already at 50, that check would prove
    // nothing.
    EXPECT_NE(LocalRectIn(*added, *object->GetComponent<RectTransform>()).y, 50);
    LayoutRebuilder::ForceRebuild(*object->GetComponent<RectTransform>());
    // The second child lies below the first: 100 - 25 - 25 = 50.
    EXPECT_FLOAT_EQ(LocalRectIn(*added, *object->GetComponent<RectTransform>()).y, 50);
}

}
}
