/*
 * Drives the event system with simulated mouse and touch input and checks which objects receive
 * which events, and in what order. Tests place probes on the canvas, set flags for the events a
 * probe accepts, queue input and process it; the probes write entries such as "front:down" into
 * one shared log. An event that a probe does not take is still logged and then offered further up
 * the hierarchy. The scroll view tests at the end reuse this setup and check content positions as
 * well. Coordinates have y pointing up.
 */
#include "PointerProbe.h"
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace platform::ui::testing {
namespace {

class EventSystemTest : public UiFixture
{
protected:
    // The image makes the object hittable by the pointer, and the probe on the same object records
    // what arrives. The probes of a test share one log, which is what makes order across objects
    // checkable.
    PointerProbe* MakeProbe(scene::SceneObject* parent, const std::string& name, Rect rect)
    {
        return AddImage(parent, name, rect)->GetObject()->AddComponent<PointerProbe>(log, name);
    }
    // Gives the position of the first matching entry, or -1 if there is none; later repeats are
    // not seen. Tests compare two positions to check the order of events.
    long IndexOf(const std::string& entry) const
    {
        auto found = std::find(log.begin(), log.end(), entry);
        return found == log.end() ? -1 : static_cast<long>(found - log.begin());
    }
    bool Logged(const std::string& entry) const { return IndexOf(entry) >= 0; }

    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostObjectThatTakesThePress)
{
    PointerProbe* back = MakeProbe(canvasObject, "back", { 0, 0, 800, 600 });
    PointerProbe* front = MakeProbe(canvasObject, "front", { 100, 100, 100, 50 });
    back->bTakesDown = front->bTakesDown = true;
    Click({ 120, 120 });
    // Taking the press makes the front probe the target of the release and the click too, and
    // keeps the press from reaching the probe behind it.
    EXPECT_TRUE(Logged("front:down"));
    EXPECT_TRUE(Logged("front:up"));
    EXPECT_TRUE(Logged("front:click"));
    EXPECT_FALSE(Logged("back:down"));
    log.clear();
    Click({ 500, 500 });
    EXPECT_TRUE(Logged("back:click"));
    EXPECT_FALSE(Logged("front:down"));
}

TEST_F(EventSystemTest, PressNobodyTakesStillClicksTheNearestClickHandlerAbove)
{
    PointerProbe* parent = MakeProbe(canvasObject, "parent", { 100, 100, 200, 200 });
    parent->bTakesClick = true;
    MakeProbe(parent->GetObject(), "child", { 10, 10, 50, 50 });
    Click({ 120, 120 });
    // The child is offered the click first and logs it, but does not take it, so the click moves
    // on to the parent.
    EXPECT_TRUE(Logged("child:click"));
    EXPECT_TRUE(Logged("parent:click"));
    EXPECT_LT(IndexOf("child:click"), IndexOf("parent:click"));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedObjectDoesNotClick)
{
    PointerProbe* button = MakeProbe(canvasObject, "button", { 100, 100, 100, 100 });
    button->bTakesDown = true;
    input.MouseMove({ 150, 150 });
    input.MouseDown({ 150, 150 });
    input.MouseUp({ 400, 400 });
    Process();
    // The release still goes to the object that was pressed, so it can reset its pressed look; a
    // click also needs the pointer to be over it.
    EXPECT_TRUE(Logged("button:up"));
    EXPECT_FALSE(Logged("button:click"));
}

struct ClickCountCase
{
    const char* name;
    // Offsets from the start of the case, one full click each.
    std::vector<double> pressTimes;
    // The click count that the probe saw with the final click of the case.
    int expectedLastCount;
};

TEST_F(EventSystemTest, ClicksInQuickSuccessionCount)
{
    const ClickCountCase cases[] = {
        { "single", { 0 }, 1 },
        { "double", { 0, 0.2 }, 2 },
        { "triple", { 0, 0.2, 0.4 }, 3 },
        { "too slow", { 0, 0.35 }, 1 },
        { "slow then quick", { 0, 1, 1.1 }, 2 },
    };
    PointerProbe* button = MakeProbe(canvasObject, "button", { 100, 100, 100, 100 });
    button->bTakesDown = true;
    double base = 0;
    for (const ClickCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves each case well away from the one before, so its first click cannot continue the
        // previous count.
        base += 10;
        for (double time : c.pressTimes) {
            input.SetTime(base + time);
            Click({ 150, 150 });
        }
        EXPECT_EQ(button->lastClickCount, c.expectedLastCount);
    }
}

TEST_F(EventSystemTest, DoubleTapOnATouchScreen)
{
    PointerProbe* button = MakeProbe(canvasObject, "button", { 100, 100, 100, 100 });
    button->bTakesDown = true;
    for (double time : { 0.0, 0.15 }) {
        input.SetTime(time);
        input.TouchDown(7, { 150, 150 });
        // The finger lifts one unit to the side, which is still a tap, and both taps use the same
        // finger id.
        input.TouchUp(7, { 151, 150 });
        Process();
    }
    EXPECT_EQ(button->lastClickCount, 2);
    EXPECT_EQ(button->lastData.pointerId, 7);
    // A touch leaves when it lifts.
    EXPECT_EQ(events->GetHovered(7), nullptr);
}

TEST_F(EventSystemTest, DropReachesItsTargetBeforeTheDragEnds)
{
    PointerProbe* card = MakeProbe(canvasObject, "card", { 100, 100, 50, 50 });
    PointerProbe* zone = MakeProbe(canvasObject, "zone", { 400, 100, 100, 100 });
    card->bTakesDrag = true;
    zone->bTakesDrop = true;
    Drag({ 125, 125 }, { 450, 150 });
    ASSERT_TRUE(Logged("zone:drop"));
    ASSERT_TRUE(Logged("card:end"));
    EXPECT_LT(IndexOf("card:begin"), IndexOf("card:drag"));
    // The drop has to come first so that the target can still act on the dragged object before
    // that object is told the drag is over.
    EXPECT_LT(IndexOf("zone:drop"), IndexOf("card:end"));
    EXPECT_EQ(zone->lastData.dragged.Get(), card->GetObject());
    EXPECT_EQ(zone->lastData.position, (Vector2 { 450, 150 }));
    // The press position stays at the start of the drag while the position follows the pointer to
    // the release point.
    EXPECT_EQ(card->lastData.pressPosition, (Vector2 { 125, 125 }));
    EXPECT_FALSE(Logged("card:click"));
}

TEST_F(EventSystemTest, DropHandlerMayDestroyTheDraggedObject)
{
    PointerProbe* card = MakeProbe(canvasObject, "card", { 100, 100, 50, 50 });
    PointerProbe* zone = MakeProbe(canvasObject, "zone", { 400, 100, 100, 100 });
    card->bTakesDrag = true;
    zone->bTakesDrop = true;
    scene::Handle<scene::SceneObject> cardObject(card->GetObject());
    // The zone takes the card away for good as soon as it lands.
    struct Eater : UIBehaviour
    {
        scene::Handle<scene::SceneObject> target;
        bool OnDrop(PointerEventData&) override
        {
            // The handle turns false once its object is gone, so a later drop does nothing here.
            if (target)
                target->DestroyImmediate();
            return true;
        }
    };
    zone->GetObject()->AddComponent<Eater>()->target = cardObject;
    Drag({ 125, 125 }, { 450, 150 });
    EXPECT_FALSE(cardObject);
    EXPECT_TRUE(Logged("zone:drop"));
    // The card was destroyed during the drop, so there is nobody left to receive the end of the
    // drag.
    EXPECT_FALSE(Logged("card:end"));
    // The next press starts clean.
    Click({ 450, 150 });
    EXPECT_TRUE(Logged("zone:click"));
}

TEST_F(EventSystemTest, DragEventsCarryTheMovement)
{
    PointerProbe* card = MakeProbe(canvasObject, "card", { 100, 100, 50, 50 });
    card->bTakesDrag = true;
    input.MouseMove({ 110, 110 });
    input.MouseDown({ 110, 110 });
    input.MouseMove({ 130, 110 });
    input.MouseMove({ 130, 140 });
    Process();
    EXPECT_TRUE(card->lastData.bDragging);
    // The delta covers the last movement alone, from (130, 110) to (130, 140), not the distance
    // from the press at (110, 110).
    EXPECT_EQ(card->lastData.delta, (Vector2 { 0, 30 }));
    EXPECT_EQ(card->lastData.position, (Vector2 { 130, 140 }));
}

TEST_F(EventSystemTest, SmallMovementIsStillAClick)
{
    PointerProbe* card = MakeProbe(canvasObject, "card", { 100, 100, 50, 50 });
    card->bTakesDrag = card->bTakesDown = true;
    // The pointer travels 5 across and 3 up, about 5.8 units, which stays below the drag
    // threshold.
    Drag({ 120, 120 }, { 125, 123 });
    EXPECT_FALSE(Logged("card:begin"));
    EXPECT_TRUE(Logged("card:click"));
}

TEST_F(EventSystemTest, PressThatBecomesAnotherObjectsDragIsReleased)
{
    PointerProbe* list = MakeProbe(canvasObject, "list", { 0, 0, 400, 400 });
    PointerProbe* row = MakeProbe(list->GetObject(), "row", { 0, 100, 400, 50 });
    list->bTakesDrag = true;
    row->bTakesDown = true;
    Drag({ 100, 120 }, { 100, 300 });
    EXPECT_TRUE(Logged("row:down"));
    // The list begins its drag first, then the row gets its release. Without that release the row
    // would stay pressed, and it must not get a click, since the gesture became a scroll.
    EXPECT_LT(IndexOf("list:begin"), IndexOf("row:up"));
    EXPECT_FALSE(Logged("row:click"));
}

// The steps build on one another: the groups, flags and objects set up earlier stay in place, and
// the log is cleared between clicks so that each check sees one click only.
TEST_F(EventSystemTest, CanvasGroupsAndRaycastFlagsDecideWhatIsHit)
{
    PointerProbe* back = MakeProbe(canvasObject, "back", { 0, 0, 800, 600 });
    PointerProbe* front = MakeProbe(canvasObject, "front", { 100, 100, 200, 200 });
    back->bTakesDown = front->bTakesDown = true;
    auto* group = front->GetObject()->AddComponent<CanvasGroup>();

    // The front probe's image is still painted on top, but the pointer passes through it to the
    // one behind.
    group->SetBlocksRaycasts(false);
    Click({ 150, 150 });
    EXPECT_TRUE(Logged("back:click"));
    EXPECT_FALSE(Logged("front:down"));

    // A group below that asks to ignore its parents blocks again.
    log.clear();
    PointerProbe* inner = MakeProbe(front->GetObject(), "inner", { 0, 0, 50, 50 });
    inner->bTakesDown = true;
    auto* innerGroup = inner->GetObject()->AddComponent<CanvasGroup>();
    innerGroup->SetIgnoreParentGroups(true);
    Click({ 120, 120 });
    EXPECT_TRUE(Logged("inner:click"));

    log.clear();
    // Blocking is switched back on so that the image's own raycast flag is the only thing letting
    // the next click through.
    group->SetBlocksRaycasts(true);
    front->GetObject()->GetComponent<Image>()->SetRaycastTarget(false);
    // Inside front, which spans 100 to 300, but outside inner, which ends at 150.
    Click({ 250, 250 });
    EXPECT_TRUE(Logged("back:click"));

    log.clear();
    // With inner inactive and the front image no longer a target, the same point that hit inner
    // before now reaches the back.
    inner->GetObject()->SetActive(false);
    Click({ 120, 120 });
    EXPECT_TRUE(Logged("back:click"));
}

TEST_F(EventSystemTest, NonInteractableGroupStopsButtonsButStillCatchesThePress)
{
    PointerProbe* back = MakeProbe(canvasObject, "back", { 0, 0, 800, 600 });
    back->bTakesDown = true;
    Image* image = AddImage(canvasObject, "Button", { 100, 100, 100, 100 });
    auto* button = image->GetObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Click({ 150, 150 });
    EXPECT_EQ(clicks, 1);
    image->GetObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Click({ 150, 150 });
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->GetState(), Selectable::EState::Disabled);
    // The disabled button still shields what lies behind it, so its press does not fall through to
    // the back probe.
    EXPECT_FALSE(Logged("back:down"));
}

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreOnTop)
{
    PointerProbe* first = MakeProbe(canvasObject, "first", { 100, 100, 100, 100 });
    PointerProbe* second = MakeProbe(canvasObject, "second", { 100, 100, 100, 100 });
    first->bTakesDown = second->bTakesDown = true;
    Click({ 150, 150 });
    EXPECT_TRUE(Logged("second:click"));
    log.clear();
    second->GetObject()->SetAsFirstSibling();
    Click({ 150, 150 });
    EXPECT_TRUE(Logged("first:click"));

    scene::SceneObject* overlayObject = scene.CreateRoot("Overlay");
    auto* overlay = overlayObject->AddComponent<Canvas>();
    overlay->SetScaleMode(Canvas::EScaleMode::ConstantPixelSize);
    // The two orders place the overlay behind and then in front of the fixture's canvas. Nothing
    // else changes between the clicks, so the sorting order alone decides who is hit.
    overlay->SetSortingOrder(-1);
    overlay->UpdateLayout();
    MakeProbe(overlayObject, "under", { 100, 100, 100, 100 })->bTakesDown = true;
    log.clear();
    Click({ 150, 150 });
    EXPECT_TRUE(Logged("first:click"));
    overlay->SetSortingOrder(5);
    log.clear();
    Click({ 150, 150 });
    EXPECT_TRUE(Logged("under:click"));
}

TEST_F(EventSystemTest, MaskClipsHits)
{
    PointerProbe* back = MakeProbe(canvasObject, "back", { 0, 0, 800, 600 });
    Image* viewport = AddImage(canvasObject, "Viewport", { 100, 100, 100, 100 });
    viewport->GetObject()->AddComponent<RectMask>();
    // Relative to the viewport at y 100, the row covers 250 to 300, while the viewport ends at
    // 200. The click at 275 is thus inside the row but outside the mask.
    MakeProbe(viewport->GetObject(), "row", { 0, 150, 100, 50 })->bTakesDown = true;
    back->bTakesDown = true;
    // The row lies above the viewport: it is clipped away there.
    Click({ 150, 275 });
    EXPECT_TRUE(Logged("back:click"));
    EXPECT_FALSE(Logged("row:down"));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerThroughTheHierarchy)
{
    PointerProbe* panel = MakeProbe(canvasObject, "panel", { 100, 100, 300, 300 });
    MakeProbe(panel->GetObject(), "a", { 0, 0, 100, 100 });
    MakeProbe(panel->GetObject(), "b", { 200, 0, 100, 100 });
    input.MouseMove({ 150, 150 });
    Process();
    // Enter events run from the innermost object outwards, so the child comes before its panel.
    EXPECT_EQ(log, (std::vector<std::string> { "a:enter", "panel:enter" }));
    log.clear();
    input.MouseMove({ 350, 150 });
    Process();
    // The panel contains both children, so moving between them neither leaves nor enters it. The
    // exit is sent before the enter.
    EXPECT_EQ(log, (std::vector<std::string> { "a:exit", "b:enter" }));
    log.clear();
    input.MouseMove({ 700, 500 });
    Process();
    EXPECT_EQ(log, (std::vector<std::string> { "b:exit", "panel:exit" }));
    EXPECT_EQ(events->GetHovered(), nullptr);
}

TEST_F(EventSystemTest, PanelOpeningUnderAStillMouseIsEntered)
{
    MakeProbe(canvasObject, "back", { 0, 0, 800, 600 });
    input.MouseMove({ 150, 150 });
    Process();
    PointerProbe* panel = MakeProbe(canvasObject, "panel", { 100, 100, 100, 100 });
    // No input was queued: processing looks again at what lies under the resting pointer, so
    // objects that appear or vanish are noticed.
    Process();
    EXPECT_TRUE(Logged("panel:enter"));
    panel->GetObject()->SetActive(false);
    Process();
    EXPECT_EQ(events->GetHovered(), canvasObject->Find("back"));
}

TEST_F(EventSystemTest, WheelGoesToTheFirstScrollHandlerUnderThePointer)
{
    PointerProbe* list = MakeProbe(canvasObject, "list", { 0, 0, 400, 400 });
    MakeProbe(list->GetObject(), "row", { 0, 0, 400, 50 });
    list->bTakesScroll = true;
    input.MouseMove({ 10, 10 });
    input.Wheel({ 0, -2 });
    Process();
    // The row is directly under the pointer and is offered the wheel first; as it does not take
    // it, the list above it in the hierarchy gets it.
    EXPECT_TRUE(Logged("row:scroll"));
    EXPECT_TRUE(Logged("list:scroll"));
    EXPECT_EQ(list->lastData.scrollDelta, (Vector2 { 0, -2 }));
}

TEST_F(EventSystemTest, TwoFingersPinchWithDeltas)
{
    PointerProbe* map = MakeProbe(canvasObject, "map", { 0, 0, 800, 600 });
    map->bTakesPinch = map->bTakesDrag = map->bTakesDown = true;
    input.TouchDown(1, { 300, 300 });
    // Moving the first finger 20 units starts a drag, which the second finger then has to end.
    input.TouchMove(1, { 280, 300 });
    input.TouchDown(2, { 380, 300 });
    input.TouchMove(2, { 480, 300 });
    input.TouchUp(2, { 480, 300 });
    input.TouchUp(1, { 280, 300 });
    Process();
    ASSERT_EQ(map->pinches.size(), 3u);
    EXPECT_EQ(map->pinches[0].phase, EPinchPhase::Begin);
    // The fingers are at x 280 and 380: 100 apart, with the centre at 330.
    EXPECT_FLOAT_EQ(map->pinches[0].distance, 100);
    EXPECT_EQ(map->pinches[0].center, (Vector2 { 330, 300 }));
    EXPECT_EQ(map->pinches[1].phase, EPinchPhase::Move);
    EXPECT_FLOAT_EQ(map->pinches[1].distanceDelta, 100);
    // The second finger moves to 480, so the distance grows from 100 to 200, a factor of 2, and
    // the centre shifts from 330 to 380.
    EXPECT_FLOAT_EQ(map->pinches[1].scaleDelta, 2);
    EXPECT_EQ(map->pinches[1].centerDelta, (Vector2 { 50, 0 }));
    EXPECT_EQ(map->pinches[2].phase, EPinchPhase::End);
    // The first finger's drag gave way to the pinch, and nothing clicks afterwards.
    EXPECT_LT(IndexOf("map:end"), IndexOf("map:pinch"));
    EXPECT_FALSE(Logged("map:click"));
    EXPECT_FALSE(events->IsPinching());
}

class ScrollViewTest : public EventSystemTest
{
protected:
    // Builds a 200 x 200 masked viewport around content 600 high, leaving 400 of travel. The
    // content hangs from the viewport's top edge by its own top, so an anchored y of 0 shows the
    // top, a normalised position of 1, and 400 shows the bottom, a position of 0. The base setup
    // runs first because it provides the canvas.
    void SetUp() override
    {
        EventSystemTest::SetUp();
        Image* viewportImage = AddImage(canvasObject, "Scroll", { 100, 100, 200, 200 });
        viewportImage->GetObject()->AddComponent<RectMask>();
        view = viewportImage->GetObject()->AddComponent<ScrollView>();
        content = viewportImage->GetObject()->CreateChild("Content")->AddComponent<RectTransform>();
        content->SetAnchors({ 0, 1 }, { 1, 1 });
        content->SetPivot({ 0.5f, 1 });
        content->SetSizeDelta({ 0, 600 });
        content->SetAnchoredPosition({});
        view->SetContent(content);
        view->OnValueChanged.Add([this](Vector2 position) { changes.push_back(position); });
    }

    ScrollView* view { nullptr };
    RectTransform* content { nullptr };
    // Normalised positions in the order the view reported them.
    std::vector<Vector2> changes;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithinItsEdges)
{
    EXPECT_FLOAT_EQ(view->GetVerticalNormalizedPosition(), 1);
    Drag({ 200, 150 }, { 200, 250 });
    // Moved by the drag after the threshold was passed: from 175 to 250.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 75);
    EXPECT_NEAR(view->GetVerticalNormalizedPosition(), 1 - 75.0f / 400, 1e-4);
    ASSERT_FALSE(changes.empty());
    // Together with the first 75 these drags ask for more than the 400 of travel, so the content
    // stops at its bottom edge.
    Drag({ 200, 110 }, { 200, 290 });
    Drag({ 200, 110 }, { 200, 290 });
    Drag({ 200, 110 }, { 200, 290 });
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 400);
    EXPECT_FLOAT_EQ(view->GetVerticalNormalizedPosition(), 0);
    // Only the enabled axis moves.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, 0);
}

TEST_F(ScrollViewTest, NormalisedPositionAndWheel)
{
    view->SetVerticalNormalizedPosition(0.5f);
    // Half of the 400 of travel.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 200);
    view->SetScrollSensitivity(10);
    input.MouseMove({ 200, 200 });
    input.Wheel({ 0, -3 });
    Process();
    // Three wheel steps down at a sensitivity of 10 add 30 to the 200.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 230);
    // Asks for 1000 units upwards with only 230 left, so the content stops at the top.
    input.Wheel({ 0, 100 });
    Process();
    EXPECT_FLOAT_EQ(view->GetVerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(changes.back().y, 1);
}

TEST_F(ScrollViewTest, TakesOverADragThatAChildHandsIt)
{
    PointerProbe* card = MakeProbe(content->GetObject(), "card", { 0, 0, 200, 600 });
    card->bTakesDrag = true;
    card->onDrag = [this](PointerEventData& data) {
        const Vector2 moved = data.position - data.pressPosition;
        // Only a mostly vertical movement is handed to the view; a sideways one would stay with
        // the card.
        if (std::abs(moved.y) > std::abs(moved.x))
            data.dragHandOver = view;
    };
    Drag({ 200, 150 }, { 200, 250 });
    EXPECT_TRUE(Logged("card:begin"));
    EXPECT_TRUE(Logged("card:end"));
    EXPECT_FALSE(Logged("card:drag"));
    // The same 75 as when the view is dragged directly, so the handover loses no movement.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 75);
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(ScrollViewTest, ButtonInTheListScrollsInsteadOfClicking)
{
    // The top row of the content, on screen from y 200 to 300.
    Image* rowImage = AddImage(content->GetObject(), "Row", { 0, 500, 200, 100 });
    auto* button = rowImage->GetObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Drag({ 200, 250 }, { 200, 290 });
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->GetAnchoredPosition().y, 0);
    EXPECT_FALSE(button->IsPressed());
    // The drag moved the row up by at most 40, so its lower edge is no higher than 240 and this
    // point still hits it. The click shows that the button works again after the scroll.
    Click({ 200, 260 });
    EXPECT_EQ(clicks, 1);
}

}
}
