/*
 * Tests moving and zooming the map by drag, pinch, wheel, double tap and region buttons, with a
 * camera whose view size is known so that results can be worked out by hand. PinchZoomMap changes
 * the camera's zoom, TransformMap moves the map and animates both, and AutoAnimateRegions turns
 * button presses into region requests and lights the matching button. They share the camera and
 * the map's local position, which tests set before each step. Direct calls act at once, whereas
 * animations, wheel zoom and the return to the edge need frames to run.
 */
#include "BoardFixture.h"

#include "board/AutoAnimateRegions.h"
#include "board/PinchZoomMap.h"
#include "board/TransformMap.h"
#include "tests/platform/log/LogCapture.h"

namespace board::testing {
namespace {

using platform::scene::Camera;

// A map of 1600 x 1200 whose centre sits at the canvas origin (local position 0), seen by a
// camera at that origin that frames 800 x 600 units of the map plane: orthographic with size 300,
// or perspective at 66 degrees from the depth that shows the same height.
class TransformMapTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        auto* rect = map->GetComponent<platform::ui::RectTransform>();
        rect->SetAnchors({ 0, 0 }, { 0, 0 });
        rect->SetSizeDelta({ 1600, 1200 });
        rect->SetAnchoredPosition({});
        map->AddComponent<platform::ui::Image>();
        SceneObject* cameraObject = canvasObject->CreateChild("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->SetPixelSize({ 800, 600 });
        camera->SetOrthographicSize(300);
        cameraObject->SetWorldPosition({ 0, 0, -k_depth });
        pinch = map->AddComponent<PinchZoomMap>();
        pinch->m_mapCamera = camera;
        transform = map->AddComponent<TransformMap>();
        transform->m_camera = camera;
        transform->m_pinchZoom = pinch;
        transform->m_mobileSpeedMultiplierAtZoom = 0.25f;
        transform->m_fullZoomTime = 1;
        transform->m_autoAnimateTime = 0.5f;
        // Each preset is a map position followed by the field of view to reach there.
        transform->m_autoAnimateRegions = { { { 100, 50, 0 }, 20 }, { { -200, 0, 0 }, 30 } };
        // Runs last, once sizes and components are in place, so that corners and pointer hits are
        // up to date.
        Layout();
    }

    // The camera starts orthographic; this switches it over for tests that zoom by field of view.
    void UsePerspective(float fov)
    {
        camera->SetOrthographic(false);
        camera->SetFieldOfView(fov);
    }
    void SetMapLocal(Vector3 position) { map->SetLocalPosition(position); }
    Vector3 MapLocal() const { return map->LocalTransform().localPosition; }
    // The viewport x of the map's left edge and y of its bottom edge.
    Vector2 LeftBottomInViewport() const
    {
        // Corner 0 is the lower left one.
        const Vector2 corner = map->GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners[0];
        return camera->WorldToViewportPoint({ corner.x, corner.y, 0 }).XY();
    }

    // The count defaults to 2 because a single click is ignored by the double tap handler.
    static platform::ui::PointerEventData ClickAt(Vector2 position, int count = 2)
    {
        platform::ui::PointerEventData data;
        data.position = position;
        data.clickCount = count;
        return data;
    }

    // 300 / tan(33 degrees): a 66-degree view shows 600 units of height at the map plane.
    static constexpr float k_depth = 300 / 0.64940759f;

    Camera* camera { nullptr };
    PinchZoomMap* pinch { nullptr };
    TransformMap* transform { nullptr };
};

struct PanCase
{
    float fov;
    float expectedFactor;
};

TEST_F(TransformMapTest, DragMovesByPointerDeltaTimesSizeSlowerWhenZoomedIn)
{
    // Drag distance scales with the orthographic size, and the slowdown comes from the field of
    // view, even though the camera is orthographic here.
    camera->SetOrthographicSize(2);
    // The factor runs in a straight line from 0.25 at 10 degrees to 1 at 66. At 38 it is halfway,
    // (38 - 10) / 56 = 0.5, which gives 0.25 + 0.5 * 0.75 = 0.625. A 10 pixel drag at size 2 then
    // moves the map 12.5 units.
    const PanCase cases[] = { { 66, 1 }, { 10, 0.25f }, { 38, 0.625f } };
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.fov);
        camera->SetFieldOfView(c.fov);
        SetMapLocal({});
        transform->OnDragStart({ 100, 100 });
        transform->OnDrag({ 110, 96 });
        EXPECT_NEAR(MapLocal().x, 10 * 2 * c.expectedFactor, 1e-4);
        EXPECT_NEAR(MapLocal().y, -4 * 2 * c.expectedFactor, 1e-4);
        // Each step moves from the previous pointer position.
        transform->OnDrag({ 110, 96 });
        EXPECT_NEAR(MapLocal().x, 10 * 2 * c.expectedFactor, 1e-4);
        transform->OnDragEnd();
        // With the drag ended, this large move must be ignored.
        transform->OnDrag({ 200, 200 });
        EXPECT_NEAR(MapLocal().x, 10 * 2 * c.expectedFactor, 1e-4);
    }
}

// One clamp: the map size, where it starts, where it must end, and whether sideways scrolling is
// then ignored.
struct ClampCase
{
    const char* name;
    Vector2 size;
    Vector3 start;
    Vector3 expected;
    bool bIgnoreX;
};

TEST_F(TransformMapTest, EdgeClampKeepsTheStopsCovered)
{
    // The view reaches 400 units to each side and 300 up and down; the map reaches 800 and 600. At
    // x 500 its left edge is at -300, leaving a gap of 100, so it moves back to 400. In the same
    // way y 400 returns to 300. A map 600 wide cannot cover 800, so it is centred and sideways
    // scrolling is turned off.
    const ClampCase cases[] = {
        { "covering", { 1600, 1200 }, { 0, 0, 0 }, { 0, 0, 0 }, false },
        { "gap on the left", { 1600, 1200 }, { 500, 0, 0 }, { 400, 0, 0 }, false },
        { "gap on the right", { 1600, 1200 }, { -500, 0, 0 }, { -400, 0, 0 }, false },
        { "gap at the bottom", { 1600, 1200 }, { 0, 400, 0 }, { 0, 300, 0 }, false },
        { "gap at the top", { 1600, 1200 }, { 0, -400, 0 }, { 0, -300, 0 }, false },
        { "gaps left and bottom", { 1600, 1200 }, { 450, 350, 0 }, { 400, 300, 0 }, false },
        { "narrower than the view", { 600, 1200 }, { 250, 100, 0 }, { 0, 100, 0 }, true },
    };
    auto* rect = map->GetComponent<platform::ui::RectTransform>();
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        rect->SetSizeDelta(c.size);
        SetMapLocal(c.start);
        transform->CheckPosition();
        EXPECT_NEAR(MapLocal().x, c.expected.x, 1e-2);
        EXPECT_NEAR(MapLocal().y, c.expected.y, 1e-2);
        EXPECT_EQ(transform->IsIgnoringXScroll(), c.bIgnoreX);
    }
    // While narrow, a sideways drag does nothing.
    camera->SetOrthographicSize(1);
    camera->SetFieldOfView(66);
    transform->OnDragStart({ 0, 0 });
    transform->OnDrag({ 30, 5 });
    EXPECT_NEAR(MapLocal().x, 0, 1e-2);
    EXPECT_NEAR(MapLocal().y, 105, 1e-2);
}

TEST_F(TransformMapTest, StopLinesInsideTheViewAreHonoured)
{
    // A quarter of the way across the view is x -200. At 700 the map's left edge is at -100, or
    // 0.375 of the view, so the map is pulled left until the edge meets the stop. At 500 the edge
    // is at -300, or 0.125, and nothing moves.
    transform->m_leftStopViewportPosition = 0.25f;
    SetMapLocal({ 700, 0, 0 });
    transform->CheckPosition();
    EXPECT_NEAR(LeftBottomInViewport().x, 0.25f, 1e-4);
    // Its left edge already reaches past the stop.
    SetMapLocal({ 500, 0, 0 });
    transform->CheckPosition();
    EXPECT_NEAR(MapLocal().x, 500, 1e-3);
}

TEST_F(TransformMapTest, DraggedPastTheEdgeTheMapComesBackToTheStop)
{
    // At size 300 a 40 pixel drag throws the map far beyond its edge. It stays there when the drag
    // ends; the next frame brings it back.
    Drag({ 400, 300 }, { 440, 300 });
    EXPECT_GT(MapLocal().x, 1000);
    Frames(1);
    EXPECT_NEAR(LeftBottomInViewport().x, 0, 1e-4);
    EXPECT_NEAR(MapLocal().x, 400, 1e-2);
    EXPECT_FALSE(transform->IsDragging());
}

TEST_F(TransformMapTest, PinchZoomsWithinTheFieldOfViewLimits)
{
    UsePerspective(66);
    input.TouchDown(1, { 300, 300 });
    input.TouchDown(2, { 500, 300 });
    // The fingers go from 200 to 240 pixels apart. Those 40 pixels take 20 degrees off the view,
    // half a degree for each pixel.
    input.TouchMove(2, { 540, 300 });
    Process();
    EXPECT_NEAR(camera->GetFieldOfView(), 46, 1e-4);
    // A further 200 pixels would take off 100 degrees, so the view stops at the lower limit of 10.
    input.TouchMove(1, { 100, 300 });
    Process();
    EXPECT_NEAR(camera->GetFieldOfView(), 10, 1e-4);
    // Both fingers move before Process, closing the gap from 440 to 40 pixels; the view widens and
    // stops at 66.
    input.TouchMove(1, { 430, 300 });
    input.TouchMove(2, { 470, 300 });
    Process();
    EXPECT_NEAR(camera->GetFieldOfView(), 66, 1e-4);
    input.TouchUp(1, { 430, 300 });
    input.TouchUp(2, { 470, 300 });
    Process();
    EXPECT_EQ(transform->GetAutoPosition(), TransformMap::k_NoAutoPosition);
}

TEST_F(TransformMapTest, PinchOnAnOrthographicCameraChangesTheSize)
{
    camera->SetOrthographicSize(2);
    input.TouchDown(1, { 100, 300 });
    input.TouchDown(2, { 700, 300 });
    // The gap shrinks by 50 pixels and the size grows by 0.5, a hundredth for each pixel. The next
    // move closes it by 350 more, and the size ends at the default maximum.
    input.TouchMove(2, { 650, 300 });
    Process();
    EXPECT_NEAR(camera->GetOrthographicSize(), 2.5f, 1e-4);
    input.TouchMove(2, { 300, 300 });
    Process();
    EXPECT_NEAR(camera->GetOrthographicSize(), PinchZoomMap::k_DefaultMaxOrthoSize, 1e-5);
}

TEST_F(TransformMapTest, WheelZoomsOneStepPerFrameWhileOverTheMap)
{
    UsePerspective(56);
    // The pointer has not entered the map yet.
    input.Wheel({ 0, -1 });
    Frames(1);
    EXPECT_NEAR(camera->GetFieldOfView(), 56, 1e-4);
    input.MouseMove({ 400, 300 });
    input.Wheel({ 0, -1 });
    // Two wheel events reach the same frame with different amounts, yet the view widens by a
    // single step of 5 degrees. The direction counts and the amount does not.
    input.Wheel({ 0, -3 });
    Frames(1);
    EXPECT_NEAR(camera->GetFieldOfView(), 61, 1e-4);
    // The first of these steps reaches 66 and the other two must leave it there.
    for (int i = 0; i < 3; ++i) {
        input.Wheel({ 0, -1 });
        Frames(1);
    }
    EXPECT_NEAR(camera->GetFieldOfView(), 66, 1e-4);
    input.Wheel({ 0, 2 });
    Frames(1);
    EXPECT_NEAR(camera->GetFieldOfView(), 61, 1e-4);

    camera->SetOrthographic(true);
    // Just above the lower limit, so that one step inwards would pass it and the size must stop at
    // exactly 1.
    camera->SetOrthographicSize(1.05f);
    input.Wheel({ 0, 1 });
    Frames(1);
    EXPECT_NEAR(camera->GetOrthographicSize(), 1, 1e-5);
}

TEST_F(TransformMapTest, PinchZoomWithoutCameraSwitchesItselfOff)
{
    platform::test::LogCapture log;
    auto* orphan = canvasObject->CreateChild("Other")->AddComponent<PinchZoomMap>();
    // Without a camera the question is answered with false even before the first frame, which is
    // when the component logs the error and disables itself. The map's own component carries on.
    EXPECT_FALSE(orphan->IsInputCollisionOnMap());
    EXPECT_TRUE(pinch->IsInputCollisionOnMap());
    Frames(1);
    EXPECT_TRUE(log.Contains("No Camera attached to PinchZoomMap!"));
    EXPECT_FALSE(orphan->IsEnabled());
    EXPECT_TRUE(pinch->IsEnabled());
}

struct DoubleTapCase
{
    const char* name;
    float fov;
    float targetFov;
    // Frame counts taken from the start of the tap: after the first the zoom must still be under
    // way, after the second it must have reached its target.
    int framesBefore;
    int framesDone;
};

TEST_F(TransformMapTest, DoubleTapZoomTakesItsShareOfTheFullTime)
{
    // Frames of 0.125 s: half of the full second is still running after 3 frames and over by 6;
    // the whole second is still running after 6 and over by 10.
    const DoubleTapCase cases[] = {
        { "halfway zooms out over half the time", 38, 66, 3, 6 },
        { "widest zooms in over the whole time", 66, 10, 6, 10 },
        { "closest zooms out over the whole time", 10, 66, 6, 10 },
    };
    // The duration is the part of the 56 degree range still to cover: from 38 to 66 is 28 degrees,
    // so half a second or four frames. A full run takes eight. The target is the widest view
    // unless the camera is already there.
    for (const DoubleTapCase& c : cases) {
        SCOPED_TRACE(c.name);
        UsePerspective(c.fov);
        SetMapLocal({});
        transform->OnDoubleClick(ClickAt({ 500, 300 }));
        Frames(c.framesBefore);
        EXPECT_GT(std::fabs(camera->GetFieldOfView() - c.targetFov), 0.5f);
        Frames(c.framesDone - c.framesBefore);
        EXPECT_FLOAT_EQ(camera->GetFieldOfView(), c.targetFov);
    }
}

TEST_F(TransformMapTest, DoubleTapZoomsInOnTheTappedPoint)
{
    // With no time to fill, the zoom finishes inside the call, so no frames are needed before
    // checking.
    transform->m_fullZoomTime = 0;
    UsePerspective(66);
    transform->OnDoubleClick(ClickAt({ 500, 300 }, 1));
    EXPECT_EQ(MapLocal(), Vector3 {});
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 66);

    // Screen x 500 is an eighth of the view right of centre: 100 units on the map plane.
    transform->OnDoubleClick(ClickAt({ 500, 300 }));
    // The map moves the opposite way to the tapped point, which brings that point to the centre of
    // the view.
    EXPECT_NEAR(MapLocal().x, -100, 1e-2);
    EXPECT_NEAR(MapLocal().y, 0, 1e-2);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 10);

    // Zooming out does not centre on the tap; it returns the map to its home position.
    transform->OnDoubleClick(ClickAt({ 500, 300 }));
    EXPECT_EQ(MapLocal(), Vector3 {});
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 66);
}

TEST_F(TransformMapTest, DoubleTapOffTheMapTakesTheWorldOrigin)
{
    transform->m_fullZoomTime = 0;
    UsePerspective(66);
    // The map spans 200 to 1800: the tapped plane point (100, 0) misses it.
    SetMapLocal({ 1000, 0, 0 });
    transform->OnDoubleClick(ClickAt({ 500, 300 }));
    // The origin takes the place of the missed point, so there is no offset to apply and the map
    // stays put. No frame runs, so the edge clamp has not acted either.
    EXPECT_NEAR(MapLocal().x, 1000, 1e-2);
}

TEST_F(TransformMapTest, DoubleTapOnAnOrthographicCameraUsesThePointerAndSize)
{
    transform->m_fullZoomTime = 0;
    camera->SetOrthographicSize(PinchZoomMap::k_DefaultMaxOrthoSize);
    SetMapLocal({ 5, 0, 0 });
    transform->OnDoubleClick(ClickAt({ 10, 20 }));
    // Here the pointer position times the orthographic size is added to the map's position, with
    // no search for a tapped point on the map.
    EXPECT_NEAR(MapLocal().x, 5 + 10 * PinchZoomMap::k_DefaultMaxOrthoSize, 1e-3);
    EXPECT_NEAR(MapLocal().y, 20 * PinchZoomMap::k_DefaultMaxOrthoSize, 1e-3);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 1);
    transform->AutoAnimateToZoomOut();
    EXPECT_EQ(MapLocal(), Vector3 {});
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), PinchZoomMap::k_DefaultMaxOrthoSize);
}

TEST_F(TransformMapTest, RegionAnimationFramesThePresetAndTogglesBack)
{
    UsePerspective(66);
    transform->AutoAnimateToRegion(0, true);
    EXPECT_EQ(transform->GetAutoPosition(), 0);
    // Five frames of 0.125 s last 0.625 s, which outlasts the 0.5 s animation.
    Frames(5);
    EXPECT_EQ(MapLocal(), (Vector3 { 100, 50, 0 }));
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 20);

    // The tutorial's request for the framed region animates to it again.
    SetMapLocal({ 90, 50, 0 });
    // The false argument turns toggling off, so asking for the region already framed moves the map
    // back to it and keeps the index.
    transform->AutoAnimateToRegion(0, false);
    Frames(5);
    EXPECT_EQ(MapLocal(), (Vector3 { 100, 50, 0 }));
    EXPECT_EQ(transform->GetAutoPosition(), 0);

    // With toggling on, the same request zooms out instead, and the index is dropped at once,
    // before the animation has run.
    transform->AutoAnimateToRegion(0, true);
    EXPECT_EQ(transform->GetAutoPosition(), TransformMap::k_NoAutoPosition);
    Frames(5);
    EXPECT_EQ(MapLocal(), Vector3 {});
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 66);

    // There are two presets, so -1 and 2 lie just outside the range and must change nothing.
    for (int index : { -1, 2 }) {
        transform->AutoAnimateToRegion(index, true);
        Frames(5);
        EXPECT_EQ(MapLocal(), Vector3 {});
        EXPECT_EQ(transform->GetAutoPosition(), TransformMap::k_NoAutoPosition);
    }

    transform->AutoAnimateToRegion(1, true);
    transform->OnDragStart({ 0, 0 });
    // Even a drag that covers no distance gives up the region.
    transform->OnDrag({ 0, 0 });
    EXPECT_EQ(transform->GetAutoPosition(), TransformMap::k_NoAutoPosition);
}

TEST_F(TransformMapTest, RegionButtonsMoveTheMapAndLightWhileItIsThere)
{
    UsePerspective(66);
    SceneObject* buttons = canvasObject->CreateChild("RegionButtons");
    auto* regions = buttons->AddComponent<AutoAnimateRegions>();
    // Six lights but only two presets, so some buttons have no region behind them.
    for (int i = 0; i < 6; ++i)
        regions->m_OnStates.emplace_back(buttons->CreateChild("On" + std::to_string(i)));
    const auto lit = [&] {
        std::string shown;
        for (const auto& state : regions->m_OnStates)
            shown += state->IsActiveSelf() ? '1' : '0';
        return shown;
    };
    Frames(1);
    EXPECT_EQ(lit(), "000000");
    regions->OnRegionButtonPresed(1);
    Frames(5);
    EXPECT_EQ(lit(), "010000");
    EXPECT_EQ(MapLocal(), (Vector3 { -200, 0, 0 }));
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 30);
    // Button 5 has no preset, so the map keeps its region and the light stays on button 1.
    regions->OnRegionButtonPresed(5);
    Frames(1);
    EXPECT_EQ(lit(), "010000");
    // Pressing the lit button again toggles back to the full map, and with no region framed every
    // light goes out.
    regions->OnRegionButtonPresed(1);
    Frames(5);
    EXPECT_EQ(lit(), "000000");
    EXPECT_EQ(MapLocal(), Vector3 {});
}

}
}
