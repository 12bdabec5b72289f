/*
 * Checks two global counters that tell whether anything in the scene has changed: Count, which
 * moves on visible changes, and StructureCount, which moves only when the set or arrangement of
 * live things does. The fixture builds a small scene and lays it out once, so later movement of a
 * counter comes from the test's own step. A table of changes runs as one parameterised test per
 * entry, and a counterpart writes values that are already set and expects no movement. Bitmap
 * revisions are tested on their own, without a scene.
 */
#include "UiTestSupport.h"

#include "platform/scene/SceneChanges.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

#include <functional>

namespace platform::ui::testing {
namespace {

using scene::SceneChanges;

// A panel with a picture, a label and a group, laid out once: the state every case starts from.
class SceneChangesTest : public UiFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since it provides the canvas that the panel is added
        // to.
        UiFixture::SetUp();
        picture = std::make_shared<Bitmap>(4, 4, Color::White());
        panel = AddImage(canvasObject, "Panel", { 100, 100, 200, 100 });
        panel->SetSprite(Sprite::Whole(picture));
        scene::SceneObject* labelObject = panel->GetObject()->CreateChild("Label");
        labelObject->AddComponent<RectTransform>()->Stretch();
        label = labelObject->AddComponent<Text>();
        label->SetText("Turn 1");
        group = panel->GetObject()->AddComponent<CanvasGroup>();
        other = AddImage(canvasObject, "Other", { 0, 0, 10, 10 });
        // Settles the layout before any test reads a counter. Work left pending here would be done
        // in a later Layout call and move the count there.
        Layout();
        // Filled last, when the objects exist. The pointers are plain ones: the fixture keeps the
        // bitmap alive through picture, and the rest belongs to the scene.
        parts = { picture.get(), panel, other, label, group, canvasObject, canvas };
    }

    std::shared_ptr<Bitmap> picture;
    Image* panel { nullptr };
    Image* other { nullptr };
    Text* label { nullptr };
    CanvasGroup* group { nullptr };

public:
    // What a change can reach.
    struct Parts
    {
        Bitmap* picture;
        Image* panel;
        Image* other;
        Text* label;
        CanvasGroup* group;
        scene::SceneObject* canvasObject;
        Canvas* canvas;
    };
    Parts parts {};
};

struct Change
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    std::function<void(const SceneChangesTest::Parts&)> apply;
};

// Joins the scene fixture with a parameter, so each change gets a newly built scene and cannot be
// affected by the one before.
class EveryChange : public SceneChangesTest, public ::testing::WithParamInterface<Change>
{ };

TEST_P(EveryChange, MovesTheCount)
{
    const uint64_t before = SceneChanges::Count();
    GetParam().apply(parts);
    // Asks only for growth, as one change may move the count by more than one.
    EXPECT_GT(SceneChanges::Count(), before);
}

// New entries must write a value that differs from the one SetUp left, such as "Turn 2" over "Turn
// 1", because writing an equal value does not count. PicturePixels writes to the bitmap without
// touching the image that shows it. DestroyQueued must count by the time the call returns, since
// the test reads the count right after it.
const Change k_Changes[] = {
    { "Move",
      [](const SceneChangesTest::Parts& t) {
          t.panel->GetObject()->SetLocalPosition({ 5, 6, 0 });
      } },
    { "Scale",
      [](const SceneChangesTest::Parts& t) {
          t.panel->GetObject()->SetLocalScale({ 2, 2, 1 });
      } },
    { "Rotate", [](const SceneChangesTest::Parts& t) { t.panel->GetObject()->SetLocalRotationZ(10); } },
    { "AnchoredPosition",
      [](const SceneChangesTest::Parts& t) {
          t.panel->GetRectTransform()->SetAnchoredPosition({ 1, 2 });
      } },
    { "Size",
      [](const SceneChangesTest::Parts& t) {
          t.panel->GetRectTransform()->SetSizeDelta({ 50, 50 });
      } },
    { "Pivot",
      [](const SceneChangesTest::Parts& t) {
          t.panel->GetRectTransform()->SetPivot({ 1, 1 });
      } },
    { "Hide", [](const SceneChangesTest::Parts& t) { t.panel->GetObject()->SetActive(false); } },
    { "Disable", [](const SceneChangesTest::Parts& t) { t.label->SetEnabled(false); } },
    { "Create", [](const SceneChangesTest::Parts& t) { t.canvasObject->CreateChild("New"); } },
    { "AddComponent", [](const SceneChangesTest::Parts& t) { t.other->GetObject()->AddComponent<RectMask>(); } },
    { "Destroy", [](const SceneChangesTest::Parts& t) { t.other->GetObject()->DestroyImmediate(); } },
    { "DestroyQueued", [](const SceneChangesTest::Parts& t) { t.other->Destroy(); } },
    { "Reparent", [](const SceneChangesTest::Parts& t) { t.other->GetObject()->SetParent(t.panel->GetObject()); } },
    { "Reorder", [](const SceneChangesTest::Parts& t) { t.other->GetObject()->SetAsFirstSibling(); } },
    { "Colour",
      [](const SceneChangesTest::Parts& t) {
          t.panel->SetColor({ 1, 0, 0, 1 });
      } },
    { "StateTint",
      [](const SceneChangesTest::Parts& t) {
          t.panel->SetStateTint({ 0.5f, 0.5f, 0.5f, 1 });
      } },
    { "Sprite", [](const SceneChangesTest::Parts& t) { t.panel->SetSprite({}); } },
    { "Fill", [](const SceneChangesTest::Parts& t) { t.panel->SetFillAmount(0.5f); } },
    { "PicturePixels", [](const SceneChangesTest::Parts& t) { t.picture->SetPixel(1, 1, Color::Black()); } },
    { "Text", [](const SceneChangesTest::Parts& t) { t.label->SetText("Turn 2"); } },
    { "FontSize", [](const SceneChangesTest::Parts& t) { t.label->SetFontSize(30); } },
    { "GroupAlpha", [](const SceneChangesTest::Parts& t) { t.group->SetAlpha(0.5f); } },
    { "ScreenSize",
      [](const SceneChangesTest::Parts&) {
          // The setter is static and needs none of the parts.
          Canvas::SetScreenSize({ 640, 480 });
      } },
    { "CanvasOrder", [](const SceneChangesTest::Parts& t) { t.canvas->SetSortingOrder(3); } },
};

// Takes the readable name from each entry, in place of the index that would otherwise label the
// test.
INSTANTIATE_TEST_SUITE_P(SceneChanges, EveryChange, ::testing::ValuesIn(k_Changes),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(SceneChangesTest, SettingWhatIsAlreadyThereLeavesTheCountAlone)
{
    const uint64_t before = SceneChanges::Count();
    scene::SceneObject* object = panel->GetObject();
    // From here on each setter gets the value it already holds. A setter that counted without
    // comparing first would make an idle scene look changed.
    object->SetLocalPosition(object->LocalTransform().localPosition);
    object->SetLocalScale(object->LocalTransform().localScale);
    object->SetActive(true);
    panel->GetRectTransform()->SetAnchoredPosition(panel->GetRectTransform()->GetAnchoredPosition());
    panel->GetRectTransform()->SetSizeDelta(panel->GetRectTransform()->GetSizeDelta());
    panel->SetColor(panel->GetColor());
    panel->SetSprite(panel->GetSprite());
    // The same text as in SetUp, passed as a fresh string, so the comparison has to be by content.
    label->SetText("Turn 1");
    label->SetEnabled(true);
    group->SetAlpha(group->GetAlpha());
    // The screen size is static state, and its setter has to compare as well.
    Canvas::SetScreenSize(Canvas::GetScreenSize());
    // A layout of what is laid out already writes nothing new.
    Layout();
    EXPECT_EQ(SceneChanges::Count(), before);
}

TEST_F(SceneChangesTest, OnlyChangesOfWhatIsLiveMoveTheStructureCount)
{
    struct Case
    {
        const char* name;
        std::function<void()> apply;
        bool bStructure;
    };
    // The cases share one scene and run in this order. Text is written before the label is
    // disabled, and the panel is hidden last: by then it also holds other, and changes under a
    // hidden object would no longer be changes to something live.
    const Case cases[] = {
        { "move",
          [&] {
              panel->GetObject()->SetLocalPosition({ 9, 9, 0 });
          },
          false },
        { "colour",
          [&] {
              panel->SetColor({ 0, 1, 0, 1 });
          },
          false },
        { "text", [&] { label->SetText("Turn 3"); }, false },
        { "create", [&] { canvasObject->CreateChild("Fresh"); }, true },
        { "disable", [&] { label->SetEnabled(false); }, true },
        { "reparent", [&] { other->GetObject()->SetParent(panel->GetObject()); }, true },
        { "hide", [&] { panel->GetObject()->SetActive(false); }, true },
    };
    for (const Case& change : cases) {
        const uint64_t before = SceneChanges::StructureCount();
        change.apply();
        // Compares in both directions: a structural change must move the count, and a change of
        // position, colour or text must leave it alone.
        EXPECT_EQ(SceneChanges::StructureCount() != before, change.bStructure) << change.name;
    }
}

TEST(SceneChangesStamps, PicturesTakeARevisionNoOtherPictureHad)
{
    // Same size and same content, yet the revisions differ, so a revision tells one picture from
    // another and not just one state from the next.
    Bitmap first(2, 2);
    Bitmap second(2, 2);
    EXPECT_NE(first.GetRevision(), second.GetRevision());
    const uint64_t before = first.GetRevision();
    first.Fill(Color::White());
    EXPECT_NE(first.GetRevision(), before);
    // The revision taken by Fill must be new across pictures too. A separate counter in each
    // bitmap could step onto the number the second one holds.
    EXPECT_NE(first.GetRevision(), second.GetRevision());
}

}
}
