/*
 * Maps points between world, viewport and screen, and casts rays from screen points. Both
 * directions pass through a view space without scale and take the view's extent at a depth from
 * HalfHeightAt, so they must change together. ScreenPointToMapPlane builds on ScreenPointToRay,
 * which gets its points from ViewportToWorldPoint. The setters keep sizes positive because the
 * mappings divide by them.
 */
#include "platform/scene/Camera.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::scene {

namespace {

constexpr float k_minimumSize = 1e-4f;

}

void Camera::SetOrthographicSize(float size)
{
    SceneChanges::Assign(m_OrthographicSize, std::max(size, k_minimumSize));
}

void Camera::SetFieldOfView(float degrees)
{
    // Towards 180 degrees the tangent of the half angle grows without bound, so the range stops at
    // 179.
    SceneChanges::Assign(m_FieldOfView, std::clamp(degrees, k_minimumSize, 179.0f));
}

void Camera::SetPixelSize(Vector2 pixels)
{
    // A minimised window reports 0 x 0; keep the last usable size rather than divide by zero.
    if (pixels.x < 1 || pixels.y < 1) {
        log::Warning("Camera::SetPixelSize: {} x {} ignored", pixels.x, pixels.y);
        return;
    }
    SceneChanges::Assign(m_PixelSize, pixels);
}

Affine Camera::ViewToWorld() const
{
    if (!GetObject())
        return {};
    const Affine world = GetObject()->LocalToWorld();
    return Affine::FromPlacement(world.Apply({}), world.RotationDegrees(), { 1, 1, 1 });
}

float Camera::HalfHeightAt(float depth) const
{
    if (m_bOrthographic)
        return m_OrthographicSize;
    // Dividing by 360 halves the angle and converts it to radians: 60 degrees at depth 10 gives 10
    // * tan(30 degrees), about 5.77.
    return depth * std::tan(m_FieldOfView * std::numbers::pi_v<float> / 360.0f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 view = ViewToWorld().Inverse().Apply(world);
    const float halfHeight = HalfHeightAt(view.z);
    // A point level with a perspective camera has no place on its viewport.
    if (std::fabs(halfHeight) < 1e-12f)
        return { 0.5f, 0.5f, view.z };
    const float halfWidth = halfHeight * GetAspect();
    // With a half height of 5, a view.y of -5, 0 or 5 gives 0, 0.5 or 1. Behind a perspective
    // camera halfHeight is negative, which mirrors x and y.
    return { 0.5f + view.x / (2 * halfWidth), 0.5f + view.y / (2 * halfHeight), view.z };
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const float halfHeight = HalfHeightAt(viewport.z);
    const float halfWidth = halfHeight * GetAspect();
    const Vector3 view { (viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z };
    return ViewToWorld().Apply(view);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    // Any positive depth gives the same perspective direction; depth 0 would collapse the point
    // onto the origin.
    const Vector3 viewport = ScreenToViewportPoint({ screen.x, screen.y, 1 });
    if (m_bOrthographic)
        return { ViewportToWorldPoint({ viewport.x, viewport.y, 0 }), { 0, 0, 1 } };
    const Vector3 origin = ViewToWorld().Apply({});
    const Vector3 through = ViewportToWorldPoint(viewport);
    const Vector3 direction = through - origin;
    return { origin, direction * (1.0f / direction.Length()) };
}

std::optional<Vector3> Camera::ScreenPointToMapPlane(Vector2 screen) const
{
    const Ray ray = ScreenPointToRay(screen);
    if (std::fabs(ray.direction.z) < 1e-9f)
        return std::nullopt;
    // Solves origin.z + distance * direction.z = 0: from z = -10 with direction.z = 0.5 the
    // distance is 20.
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0)
        return std::nullopt;
    Vector3 hit = ray.At(distance);
    // Rounding may leave a small remainder, so z is set to exactly 0.
    hit.z = 0;
    return hit;
}

std::unique_ptr<Component> Camera::Clone() const
{
    auto copy = std::make_unique<Camera>();
    copy->m_bOrthographic = m_bOrthographic;
    copy->m_OrthographicSize = m_OrthographicSize;
    copy->m_FieldOfView = m_FieldOfView;
    copy->m_PixelSize = m_PixelSize;
    return copy;
}

}
