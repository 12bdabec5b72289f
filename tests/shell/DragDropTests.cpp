/*
 * Drives a drag source and a drop target with queued mouse input and real frames, and checks when
 * a press becomes a drag, what is dragged and where it ends up. Input goes through the queue to
 * the event system, which reaches the widgets on the canvas; their callbacks append words to one
 * shared list, so the order of events across both widgets can be compared. The tests differ in the
 * restriction set on the source before the press.
 */
#include "platform/input/InputQueue.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/WidgetKit.h"
#include "shell/UI_DragSource.h"
#include "shell/UI_DropTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

using platform::scene::SceneObject;
using platform::scene::Vector2;

// A canvas of 1920 x 1080 with a friend entry in a list on the left and an invite seat on the
// right, driven by the mouse.
class DragDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Screen and reference resolution are equal, so box coordinates and mouse pixels have the
        // same scale and the centres below can be worked out by hand.
        platform::ui::Canvas::SetScreenSize({ 1920, 1080 });
        platform::scene::Scene& scene = m_World.CreateScene("Friends");
        SceneObject* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<platform::ui::Canvas>()->SetReferenceResolution({ 1920, 1080 });
        SceneObject* list = scenes::WidgetKit::AddBox(*canvas, "List", { 100, 100, 400, 800 });
        m_Entry = scenes::WidgetKit::AddBox(*list, "Entry", { 0, 0, 400, 100 });
        scenes::WidgetKit::AddImage(*m_Entry, { 1, 1, 1, 1 }, true);
        m_Source = m_Entry->AddComponent<UI_DragSource>();
        SceneObject* seat = scenes::WidgetKit::AddBox(*canvas, "Seat", { 1200, 400, 400, 200 });
        scenes::WidgetKit::AddImage(*seat, { 0.5f, 0.5f, 0.5f, 1 }, true);
        m_Target = seat->AddComponent<UI_DropTarget>();
        scene.CreateRoot("EventSystem")->AddComponent<platform::ui::EventSystem>()->SetInput(&m_Input);
        // Layout is redone on every rendered frame, so that moved or reparented objects have
        // current corners when a test measures them.
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };

        m_Source->m_DragStart.Add(
            [this](UI_DragSource&, platform::ui::PointerEventData&) { m_Events.push_back("start"); });
        m_Source->m_DragEnd.Add([this](UI_DragSource&, platform::ui::PointerEventData&) { m_Events.push_back("end"); });
        m_Target->m_OnPointerEnterEvent.Add([this](UI_DropTarget&) { m_Events.push_back("enter"); });
        m_Target->m_OnPointerExitEvent.Add([this](UI_DropTarget&) { m_Events.push_back("exit"); });
        m_Target->m_OnDropEvent.Add([this](UI_DragSource&, UI_DropTarget&) { m_Events.push_back("drop"); });
        // Lets the new scene run and be laid out before the first press is queued.
        Frames(2);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(1.0 / 60.0);
    }
    // Screen points, y up from the bottom.
    Vector2 EntryCentre() const { return { 300, 1080 - 150 }; }
    // The seat's box starts at 1200, 400 from the top left and is 400 x 200, so its centre is 1200
    // + 200 = 1400 across and 400 + 100 = 500 down, which is flipped to count from the bottom.
    Vector2 SeatCentre() const { return { 1400, 1080 - 500 }; }
    // Steps one frame per move, so that successive positions are handled one at a time and the
    // state between them can be checked.
    void MoveTo(Vector2 point)
    {
        m_Input.MouseMove(point);
        Frames(1);
    }

    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::input::InputQueue m_Input;
    SceneObject* m_Entry { nullptr };
    UI_DragSource* m_Source { nullptr };
    UI_DropTarget* m_Target { nullptr };
    std::vector<std::string> m_Events;
};

TEST_F(DragDropTest, AHorizontalDragOfACopyDropsOnTheSeatAndTheCopyGoes)
{
    m_Source->restriction = UI_DragSource::Restriction::Horizontal;
    const Vector2 start = EntryCentre();
    m_Input.MouseDown(start);
    Frames(1);
    MoveTo(start + Vector2 { 40, 5 });
    EXPECT_FALSE(m_Source->IsDragging()) << "not past 50 pixels yet";
    EXPECT_TRUE(m_Source->IsTesting());
    // 60 pixels across passes the 50 pixel threshold, and 10 up keeps the move mostly horizontal,
    // so the test turns into a drag.
    MoveTo(start + Vector2 { 60, 10 });
    ASSERT_TRUE(m_Source->IsDragging());
    SceneObject* copy = m_Source->GetDraggingObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_Entry) << "a copy follows the pointer";
    EXPECT_EQ(m_Entry->GetParent()->GetName(), "List");

    MoveTo(SeatCentre());
    EXPECT_EQ(m_Target->currentTargetColor.g, m_Target->highlightColor.g);
    const auto corners = copy->GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the copy.
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, SeatCentre().x, 2.0f) << "the copy is under the pointer";
    m_Input.MouseUp(SeatCentre());
    Frames(2);
    // On release the target is left before the drop is announced, and the source's end comes last.
    EXPECT_EQ(m_Events, std::vector<std::string>({ "start", "enter", "exit", "drop", "end" }));
    // The path asks for a direct child of the canvas; the entry itself sits at /Canvas/List/Entry
    // and does not match.
    EXPECT_EQ(m_World.Find("/Canvas/Entry"), nullptr) << "the copy is destroyed";
    EXPECT_FALSE(m_Source->IsDragging());
    EXPECT_EQ(m_Target->currentTargetColor.g, m_Target->normalColor.g);
}

// "start" is logged here although IsDragging() stays false: m_DragStart marks the beginning of the
// pointer gesture, not an accepted drag.
TEST_F(DragDropTest, AMostlyVerticalMoveEndsTheTestWithoutADrag)
{
    m_Source->restriction = UI_DragSource::Restriction::Horizontal;
    const Vector2 start = EntryCentre();
    m_Input.MouseDown(start);
    Frames(1);
    // 60 across would pass the threshold, but 70 up is more, so the direction test fails for this
    // gesture.
    MoveTo(start + Vector2 { 60, 70 });
    EXPECT_FALSE(m_Source->IsDragging());
    EXPECT_FALSE(m_Source->IsTesting());
    MoveTo(SeatCentre());
    EXPECT_FALSE(m_Source->IsDragging()) << "the rest of the gesture does not drag";
    m_Input.MouseUp(SeatCentre());
    Frames(2);
    // Leaving the seat still announces it, but nothing highlights and nothing is dropped.
    EXPECT_EQ(m_Events, std::vector<std::string>({ "start", "exit", "end" }));
    EXPECT_EQ(m_Target->currentTargetColor.g, m_Target->normalColor.g);
}

TEST_F(DragDropTest, APressHeldStillDragsTheElementItselfAndItGoesBack)
{
    m_Source->restriction = UI_DragSource::Restriction::PressAndHold;
    m_Source->cloneOnDrag = false;
    const Vector2 start = EntryCentre();
    m_Input.MouseDown(start);
    Frames(1);
    MoveTo(start + Vector2 { 6, 0 });
    EXPECT_FALSE(m_Source->IsDragging()) << "still checking the hold";
    EXPECT_EQ(m_Source->GetPressHoldState(), UI_DragSource::PressAndHoldState::Checking);
    // 72 frames of 1/60 s are 1.2 s with the pointer at rest, long enough for the hold to be
    // accepted.
    Frames(72);
    EXPECT_EQ(m_Source->GetPressHoldState(), UI_DragSource::PressAndHoldState::Ok);
    // The accepted hold does not start the drag by itself; the next move does, and 12 pixels from
    // the press are enough.
    MoveTo(start + Vector2 { 12, 0 });
    ASSERT_TRUE(m_Source->IsDragging());
    EXPECT_EQ(m_Source->GetDraggingObject(), m_Entry);
    // Without a copy, the entry itself is moved under the canvas for the drag and must be given
    // back to its list afterwards.
    EXPECT_EQ(m_Entry->GetParent()->GetName(), "Canvas");
    // The release is away from the seat, so neither "enter" nor "drop" appears in the list.
    m_Input.MouseUp(start);
    Frames(2);
    EXPECT_EQ(m_Entry->GetParent()->GetName(), "List") << "back under its list";
    // The gesture began while the hold was still being checked.
    EXPECT_EQ(m_Events, std::vector<std::string>({ "start", "end" }));
}

}
}
