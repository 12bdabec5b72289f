/*
 * Moves the map object and zooms its camera in answer to drags, double clicks and framing
 * requests, then corrects the result in LateUpdate. Drags change the position at once, while the
 * other two start routines that share the Animate loop. CheckPosition runs on whatever position
 * these left behind and also decides whether the next drag may move sideways. m_mapAtAutoPosition
 * remembers the framed region, and a drag, a double click or a zoom out forgets it.
 */
#include "board/TransformMap.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace board {

using platform::scene::Camera;
using platform::scene::Routine;
using platform::scene::Vector2;
using platform::scene::Vector3;

namespace {

struct Limits
{
    float minFov { PinchZoomMap::k_DefaultMinPerspectiveFOV };
    float maxFov { PinchZoomMap::k_DefaultMaxPerspectiveFOV };
    float minSize { PinchZoomMap::k_DefaultMinOrthoSize };
    float maxSize { PinchZoomMap::k_DefaultMaxOrthoSize };
};

// Without a PinchZoomMap the default limits of that class apply, so zoom ranges can still be
// worked out.
Limits LimitsOf(const PinchZoomMap* pinchZoom)
{
    if (!pinchZoom)
        return {};
    return { pinchZoom->minPerspectiveFOV, pinchZoom->maxPerspectiveFOV, pinchZoom->minOrthoSize,
             pinchZoom->maxOrthoSize };
}

}

double TransformMap::Clock() const
{
    const platform::scene::World* world = GetWorld();
    return world ? world->GetTime().GameTime() : 0;
}

// This and ProjectionRange read the camera unchecked, so callers must test m_camera first.
TransformMap::ZoomRange TransformMap::PerspectiveRange() const
{
    const Limits limits = LimitsOf(m_pinchZoom.Get());
    return { m_camera->GetFieldOfView(), limits.minFov, limits.maxFov };
}

TransformMap::ZoomRange TransformMap::ProjectionRange() const
{
    if (!m_camera->IsOrthographic())
        return PerspectiveRange();
    const Limits limits = LimitsOf(m_pinchZoom.Get());
    return { m_camera->GetOrthographicSize(), limits.minSize, limits.maxSize };
}

void TransformMap::OnDragStart(Vector2 pointerPosition)
{
    m_lastMousePos = { pointerPosition.x, pointerPosition.y, 0 };
    m_bIsDragging = true;
}

// Each call moves the map by the step since the previous pointer position, so m_lastMousePos has
// to be updated at the end or the movement would be added again.
void TransformMap::OnDrag(Vector2 pointerPosition)
{
    if (!m_bIsDragging || !m_camera)
        return;
    Vector3 delta { pointerPosition.x - m_lastMousePos.x, pointerPosition.y - m_lastMousePos.y, 0 };
    // Zoomed in, the same finger movement covers less of the map.
    const float multiplier = m_mobileSpeedMultiplierAtZoom;
    // The factor runs linearly from the multiplier at the closest zoom to 1 at the widest: with a
    // multiplier of 0.4 and a fraction of 0.5 it is 0.4 + 0.5 * 0.6 = 0.7.
    delta = delta * (multiplier + PerspectiveRange().Fraction() * (1 - multiplier));
    if (m_bIgnoreXScroll)
        delta.x = 0;
    platform::scene::SceneObject* map = GetObject();
    map->SetLocalPosition(map->LocalTransform().localPosition + delta * m_camera->GetOrthographicSize());
    m_lastMousePos = { pointerPosition.x, pointerPosition.y, 0 };
    // The map no longer stands at a preset, so the next request for that region frames it again
    // instead of zooming out.
    m_mapAtAutoPosition = k_NoAutoPosition;
}

void TransformMap::OnDragEnd()
{
    m_bIsDragging = false;
}

// Needs a camera; OnDoubleClick checks for one before calling.
Vector3 TransformMap::MapHitPoint(Vector2 screenPoint) const
{
    const std::optional<Vector3> hit = m_camera->ScreenPointToMapPlane(screenPoint);
    const platform::ui::RectTransform* rect = GetRectTransform();
    if (!hit || !rect || !rect->GetWorldCorners().Contains(hit->XY()))
        return {};
    return *hit;
}

void TransformMap::StartZoom(float begin, float end, float time)
{
    if (m_camera->IsOrthographic())
        StartRoutine(AnimateCameraOrthoSize(begin, end, time));
    else
        StartRoutine(AnimateCameraPerspectiveFOV(begin, end, time));
}

void TransformMap::OnDoubleClick(const platform::ui::PointerEventData& data)
{
    if (data.clickCount != 2 || !m_camera)
        return;
    m_mapAtAutoPosition = k_NoAutoPosition;
    platform::scene::SceneObject* map = GetObject();
    const Vector3 current = map->LocalTransform().localPosition;
    const ZoomRange range = ProjectionRange();
    const float t = range.Fraction();
    // Past the middle towards the widest view a double tap zooms in, otherwise out.
    const bool bZoomIn = range.current - range.min > range.max - range.current;
    // Zooming out keeps this zero target, which brings the map back to its local origin.
    Vector3 target {};
    if (bZoomIn) {
        if (m_camera->IsOrthographic()) {
            target = current + Vector3 { data.position.x, data.position.y, 0 } * m_camera->GetOrthographicSize();
        } else {
            // The tapped point is taken into the map's local space and negated: a tap at local (2,
            // 1, 0) sends the map to (-2, -1, 0).
            const Vector3 local = map->LocalToWorld().Inverse().Apply(MapHitPoint(data.position));
            target = local * -1.0f;
        }
    }
    // The time is the share of the range still to travel, which keeps the zoom speed even. With
    // limits 10 and 66, a view of 52 is 42 from the closest and 14 from the widest, so it zooms in
    // over 42 / 56 = 0.75 of m_fullZoomTime; a view of 24 zooms out over the same time.
    const float time = (bZoomIn ? t : 1 - t) * m_fullZoomTime;
    StartRoutine(AnimateMapPosition(current, target, time));
    StartZoom(range.current, bZoomIn ? range.min : range.max, time);
}

void TransformMap::AutoAnimateToRegion(int32_t regionIndex, bool bAllowZoomOut)
{
    if (regionIndex < 0 || regionIndex >= static_cast<int32_t>(m_autoAnimateRegions.size()))
        return;
    const Vector3 current = GetObject()->LocalTransform().localPosition;
    // The 0 used without a camera is never applied, because the routine's step tests its camera
    // handle.
    const float fov = m_camera ? m_camera->GetFieldOfView() : 0;
    // With zooming out allowed, three requests in a row for region 2 frame it, zoom out and frame
    // it again. When it is not allowed, a repeat runs the preset's animation once more.
    if (regionIndex == m_mapAtAutoPosition && bAllowZoomOut) {
        StartRoutine(AnimateMapPosition(current, {}, m_autoAnimateTime));
        StartRoutine(AnimateCameraPerspectiveFOV(fov, LimitsOf(m_pinchZoom.Get()).maxFov, m_autoAnimateTime));
        m_mapAtAutoPosition = k_NoAutoPosition;
        return;
    }
    const AutoAnimatePosition& preset = m_autoAnimateRegions[static_cast<size_t>(regionIndex)];
    StartRoutine(AnimateMapPosition(current, preset.position, m_autoAnimateTime));
    StartRoutine(AnimateCameraPerspectiveFOV(fov, preset.fieldOfView, m_autoAnimateTime));
    // Set when the animation starts, not when it ends, so a repeat during the movement already
    // counts as a second request.
    m_mapAtAutoPosition = regionIndex;
}

void TransformMap::AutoAnimateToZoomOut()
{
    m_mapAtAutoPosition = k_NoAutoPosition;
    if (!m_camera)
        return;
    const ZoomRange range = ProjectionRange();
    // At the widest view the fraction is 1 and the time 0, so the routine goes straight to its
    // final step.
    const float time = (1 - range.Fraction()) * m_fullZoomTime;
    StartRoutine(AnimateMapPosition(GetObject()->LocalTransform().localPosition, {}, time));
    StartZoom(range.current, range.max, time);
}

// The function is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's lambda would dangle after the first wait.
Routine TransformMap::Animate(float totalTime, std::function<void(float)> apply)
{
    double elapsed = 0;
    double previous = Clock();
    while (true) {
        const double now = Clock();
        elapsed += now - previous;
        previous = now;
        // Testing this before the division also covers a total time of 0. With a total of 0.5 and
        // frames 0.2 apart, the steps pass 0, 0.4, 0.8 and then 1.
        if (elapsed >= totalTime) {
            apply(1);
            co_return;
        }
        apply(static_cast<float>(elapsed / totalTime));
        co_await platform::scene::EndOfFrame {};
    }
}

Routine TransformMap::AnimateMapPosition(Vector3 oldPosition, Vector3 newPosition, float totalMoveTime)
{
    return Animate(totalMoveTime, [this, oldPosition, newPosition](float fraction) {
        // The last step sets the exact target, free of any rounding from the interpolation; the
        // two camera routines do the same.
        GetObject()->SetLocalPosition(fraction >= 1 ? newPosition : Lerp(oldPosition, newPosition, fraction));
    });
}

Routine TransformMap::AnimateCameraPerspectiveFOV(float fovBegin, float fovEnd, float totalTime)
{
    // The routine holds its own copy of the camera handle and tests it at every step, so steps
    // without a camera do nothing.
    return Animate(totalTime, [camera = m_camera, fovBegin, fovEnd](float fraction) {
        if (camera)
            camera->SetFieldOfView(fraction >= 1 ? fovEnd : fovBegin + fraction * (fovEnd - fovBegin));
    });
}

Routine TransformMap::AnimateCameraOrthoSize(float orthoSizeBegin, float orthoSizeEnd, float totalZoomTime)
{
    return Animate(totalZoomTime, [camera = m_camera, orthoSizeBegin, orthoSizeEnd](float fraction) {
        if (camera)
            camera->SetOrthographicSize(fraction >= 1 ? orthoSizeEnd
                                                      : orthoSizeBegin + fraction * (orthoSizeEnd - orthoSizeBegin));
    });
}

void TransformMap::CheckPosition()
{
    const Camera* camera = m_camera.Get();
    const platform::ui::RectTransform* rect = GetRectTransform();
    if (!camera || !rect)
        return;
    platform::scene::SceneObject* map = GetObject();
    Vector3 position = map->GetWorldPosition();
    const platform::ui::Quad corners = rect->GetWorldCorners();
    // Corner 0 serves as bottom left and corner 2 as top right. Both are projected at the map's
    // depth, so the edges can be compared with the stops in viewport units.
    const Vector3 bottomLeft = camera->WorldToViewportPoint({ corners.corners[0].x, corners.corners[0].y, position.z });
    const Vector3 topRight = camera->WorldToViewportPoint({ corners.corners[2].x, corners.corners[2].y, position.z });
    const float left = bottomLeft.x;
    const float bottom = bottomLeft.y;
    const float right = topRight.x;
    const float top = topRight.y;
    // Decided anew on each run, so sideways dragging returns once the map is wide enough again.
    m_bIgnoreXScroll = false;

    bool bMoved = false;
    // Shifts the position by a viewport offset, at the position's own depth.
    const auto shift = [&](float dx, float dy) {
        const Vector3 viewport = camera->WorldToViewportPoint(position);
        position = camera->ViewportToWorldPoint({ viewport.x + dx, viewport.y + dy, viewport.z });
        bMoved = true;
    };
    // With stops at 0 and 1, edges at 0.1 and 1.3 shift the map by -0.1, and edges at -0.3 and 0.9
    // by +0.1. Edges at -0.2 and 1.2 cover both stops and need no shift.
    const float stopSpan = m_rightStopViewportPosition - m_leftStopViewportPosition;
    if (std::fabs(right - left) < stopSpan) {
        // Narrower than the view between the stops: centred, and sideways drag is pointless.
        const Vector3 viewport = camera->WorldToViewportPoint(position);
        position = camera->ViewportToWorldPoint(
            { (m_leftStopViewportPosition + m_rightStopViewportPosition) / 2, viewport.y, viewport.z });
        bMoved = true;
        m_bIgnoreXScroll = true;
    } else if (right >= m_rightStopViewportPosition && left > m_leftStopViewportPosition) {
        shift(-(left - m_leftStopViewportPosition), 0);
    } else if (right < m_rightStopViewportPosition && left <= m_leftStopViewportPosition) {
        shift(m_rightStopViewportPosition - right, 0);
    }
    if (bottom > m_bottomStopViewportPosition)
        shift(0, -(bottom - m_bottomStopViewportPosition));
    else if (top < m_topStopViewportPosition)
        shift(0, m_topStopViewportPosition - top);
    // The camera's round trip moves a point by a rounding error (and back in the next frame): a
    // map already in place within a hundred-thousandth of its size stays put, so a still map
    // changes nothing on screen.
    const Vector3 current = map->GetWorldPosition();
    // The larger side sets the scale, so a map 20 units wide and 10 high tolerates 0.0002 units on
    // each axis.
    const float tolerance = 1e-5f
        * std::max(std::fabs(corners.corners[2].x - corners.corners[0].x),
                   std::fabs(corners.corners[2].y - corners.corners[0].y));
    const auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    if (bMoved && !(near(position.x, current.x) && near(position.y, current.y) && near(position.z, current.z)))
        map->SetWorldPosition(position);
}

void TransformMap::LateUpdate()
{
    CheckPosition();
}

bool TransformMap::OnBeginDrag(platform::ui::PointerEventData& data)
{
    OnDragStart(data.position);
    return true;
}

void TransformMap::OnDrag(platform::ui::PointerEventData& data)
{
    OnDrag(data.position);
}

void TransformMap::OnEndDrag(platform::ui::PointerEventData&)
{
    OnDragEnd();
}

// Returns true for single clicks too, although OnDoubleClick acts on a click count of exactly 2.
bool TransformMap::OnPointerClick(platform::ui::PointerEventData& data)
{
    OnDoubleClick(data);
    return true;
}

}
