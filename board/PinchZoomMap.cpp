/*
 * Feeds pinch and wheel input into one clamped camera zoom. A pinch zooms as its event arrives,
 * while a wheel turn is only noted and then applied once in LateUpdate, unless a pinch is under
 * way or the pointer is off the map.
 */
#include "board/PinchZoomMap.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace board {

void PinchZoomMap::Start()
{
    if (!m_mapCamera) {
        platform::log::Error("No Camera attached to PinchZoomMap!");
        SetEnabled(false);
    }
}

void PinchZoomMap::Zoom(float perspectiveDelta, float orthoDelta)
{
    platform::scene::Camera* camera = m_mapCamera.Get();
    if (!camera)
        return;
    if (camera->IsOrthographic())
        camera->SetOrthographicSize(
            std::min(std::max(camera->GetOrthographicSize() + orthoDelta, minOrthoSize), maxOrthoSize));
    else
        camera->SetFieldOfView(
            std::clamp(camera->GetFieldOfView() + perspectiveDelta, minPerspectiveFOV, maxPerspectiveFOV));
}

bool PinchZoomMap::OnPinch(platform::ui::PinchEventData& data)
{
    m_bPinching = data.phase != platform::ui::EPinchPhase::End;
    // Fingers moving apart (the distance grows) zoom in.
    const float shrink = -data.distanceDelta;
    Zoom(shrink * perspectiveZoomSpeed_touch, shrink * orthoZoomSpeed_touch);
    return true;
}

bool PinchZoomMap::OnScroll(platform::ui::PointerEventData& data)
{
    // A zero delta must not erase a turn already noted in this frame.
    if (data.scrollDelta.y != 0)
        m_wheelThisFrame = data.scrollDelta.y;
    return true;
}

void PinchZoomMap::LateUpdate()
{
    const float wheel = m_wheelThisFrame;
    // Cleared before the checks, so a turn made during a pinch or off the map is dropped, not
    // applied later.
    m_wheelThisFrame = 0;
    if (m_bPinching || !m_bMouseOver || wheel == 0)
        return;
    // Turning the wheel towards the user zooms out.
    const float direction = wheel < 0 ? 1.0f : -1.0f;
    // With the default step a field of view of 40 becomes 45, whether the wheel reported -1 or -3.
    Zoom(direction * perspectiveZoomSpeed_scrollwheel, direction * orthoZoomSpeed_scrollwheel);
}

void PinchZoomMap::OnPointerEnter(platform::ui::PointerEventData&)
{
    m_bMouseOver = true;
}

void PinchZoomMap::OnPointerExit(platform::ui::PointerEventData&)
{
    m_bMouseOver = false;
}

}
