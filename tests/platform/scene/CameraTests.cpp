/*
 * Checks the camera's conversions between world, viewport and screen space, and where screen
 * points land on the map plane z = 0. The fixture puts the camera at (100, 50, -10) looking along
 * +z with a view of 800 by 400 pixels, and the expected numbers follow from that. Viewport x and y
 * run from 0 to 1 starting at the bottom left, screen x and y are pixels from the same corner, and
 * z in both is the depth in front of the camera.
 */
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::scene {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

class Cameras : public ::testing::Test
{
protected:
    Cameras()
    {
        object = world.CreateScene("KelvorDrovikMapAlt").CreateRoot("MapCamera");
        object->SetLocalPosition({ 100, 50, -10 });
        camera = object->AddComponent<Camera>();
        // Twice as wide as high, so the visible width in world units is twice the visible height.
        camera->SetPixelSize({ 800, 400 });
    }

    World world;
    SceneObject* object;
    Camera* camera;
};

TEST_F(Cameras, OrthographicMapsWorldToViewportAndScreen)
{
    // The size is half the visible height, so the view is 10 units high and 20 wide: x from 90 to
    // 110, y from 45 to 55. The point (105, 50, 5) gives x = 15 / 20 = 0.75 and depth 5 + 10 = 15.
    camera->SetOrthographicSize(5);
    struct Case
    {
        Vector3 world;
        Vector3 viewport;
    };
    const Case cases[] = {
        { { 100, 50, 0 }, { 0.5f, 0.5f, 10 } },
        { { 90, 45, 0 }, { 0, 0, 10 } },
        { { 110, 55, 0 }, { 1, 1, 10 } },
        { { 105, 50, 5 }, { 0.75f, 0.5f, 15 } },
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    }
    ExpectNear(camera->WorldToScreenPoint({ 110, 55, 0 }), { 800, 400, 10 });
    // A quarter of the way along both axes: 90 + 20 / 4 = 95 and 45 + 10 / 4 = 47.5.
    ExpectNear(camera->ScreenToWorldPoint({ 200, 100, 10 }), { 95, 47.5f, 0 });
    const auto hit = camera->ScreenPointToMapPlane({ 600, 300 });
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, { 105, 52.5f, 0 });
}

TEST_F(Cameras, PerspectiveRaysMeetTheMapPlane)
{
    camera->SetOrthographic(false);
    camera->SetFieldOfView(90);
    // At depth 10 a 90 degree view is 20 units high and 40 wide.
    ExpectNear(camera->WorldToViewportPoint({ 100, 60, 0 }), { 0.5f, 1, 10 });
    ExpectNear(camera->WorldToViewportPoint({ 80, 40, 0 }), { 0, 0, 10 });
    // At depth 20 the view is 40 units high, so 10 units above the centre is 0.5 + 10 / 40 = 0.75.
    ExpectNear(camera->WorldToViewportPoint({ 100, 60, 10 }), { 0.5f, 0.75f, 20 });
    struct Case
    {
        Vector2 screen;
        Vector3 hit;
    };
    const Case cases[] = {
        { { 400, 200 }, { 100, 50, 0 } },
        { { 0, 0 }, { 80, 40, 0 } },
        { { 800, 400 }, { 120, 60, 0 } },
        { { 600, 100 }, { 110, 45, 0 } },
    };
    for (const Case& c : cases) {
        const auto hit = camera->ScreenPointToMapPlane(c.screen);
        ASSERT_TRUE(hit.has_value());
        ExpectNear(*hit, c.hit);
        // Depth is measured along the view direction and not along the slanted ray, so it is 10 at
        // the corners as well as in the centre.
        ExpectNear(camera->WorldToScreenPoint(*hit), { c.screen.x, c.screen.y, 10 });
    }
    const Ray ray = camera->ScreenPointToRay({ 400, 200 });
    ExpectNear(ray.origin, { 100, 50, -10 });
    ExpectNear(ray.direction, { 0, 0, 1 });
}

TEST_F(Cameras, FollowsItsObjectsRotationNotItsScale)
{
    object->SetLocalRotationZ(90);
    // If the scale leaked into the conversion, the right edge would land 30 units from the centre
    // instead of 10.
    object->SetLocalScale({ 3, 3, 1 });
    camera->SetOrthographicSize(5);
    // Turned a quarter left, the viewport's right points along world +y.
    ExpectNear(camera->ViewportToWorldPoint({ 1, 0.5f, 10 }), { 100, 60, 0 });
    ExpectNear(camera->WorldToViewportPoint({ 100, 60, 0 }), { 1, 0.5f, 10 });
}

TEST_F(Cameras, PlaneBehindTheCameraIsNoHit)
{
    // The camera still looks along +z, so from z = 10 the map plane lies behind it in both
    // projections.
    object->SetLocalPosition({ 0, 0, 10 });
    EXPECT_FALSE(camera->ScreenPointToMapPlane({ 400, 200 }).has_value());
    camera->SetOrthographic(false);
    EXPECT_FALSE(camera->ScreenPointToMapPlane({ 10, 10 }).has_value());
}

TEST_F(Cameras, RejectsSizesThatWouldDivideByZero)
{
    camera->SetPixelSize({ 0, 0 });
    // A zero size is refused outright and the earlier one stays in force.
    EXPECT_EQ(camera->GetPixelSize(), (Vector2 { 800, 400 }));
    camera->SetOrthographicSize(0);
    EXPECT_GT(camera->GetOrthographicSize(), 0);
    camera->SetFieldOfView(500);
    // The field of view must stay below 180 degrees, because the tangent of half of it has no
    // finite value at 90.
    EXPECT_LE(camera->GetFieldOfView(), 179);
    const Vector3 viewport = camera->WorldToViewportPoint({ 100, 50, 0 });
    EXPECT_TRUE(std::isfinite(viewport.x) && std::isfinite(viewport.y));
}

}
}
