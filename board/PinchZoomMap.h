#pragma once

#include "platform/scene/Camera.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UIBehaviour.h"

namespace board {

// Zooms the map camera with a two-finger pinch or, while the pointer is over the map, with the
// mouse wheel, within its field-of-view or orthographic-size limits (by the camera's projection).
// It sits on the object that receives the map's pointer, wheel and pinch events; the map's pan
// and animations read its limits.
class PinchZoomMap : public platform::ui::UIBehaviour
{
public:
    static constexpr float k_DefaultMinPerspectiveFOV = 10;
    static constexpr float k_DefaultMaxPerspectiveFOV = 66;
    static constexpr float k_DefaultMinOrthoSize = 1;
    static constexpr float k_DefaultMaxOrthoSize = 4.279998f;

    bool IsInputCollisionOnMap() const { return static_cast<bool>(m_mapCamera); }

    // Scene data.
    platform::scene::Handle<platform::scene::Camera> m_mapCamera;
    // Degrees per pixel of pinch; degrees per frame in which the wheel turns.
    float perspectiveZoomSpeed_touch { 0.5f };
    float perspectiveZoomSpeed_scrollwheel { 5 };
    float minPerspectiveFOV { k_DefaultMinPerspectiveFOV };
    float maxPerspectiveFOV { k_DefaultMaxPerspectiveFOV };
    float orthoZoomSpeed_touch { 0.01f };
    float orthoZoomSpeed_scrollwheel { 0.1f };
    float minOrthoSize { k_DefaultMinOrthoSize };
    float maxOrthoSize { k_DefaultMaxOrthoSize };
    bool m_bMouseOver { false };

protected:
    void Start() override;
    void LateUpdate() override;
    void OnPointerEnter(platform::ui::PointerEventData& data) override;
    void OnPointerExit(platform::ui::PointerEventData& data) override;
    bool OnScroll(platform::ui::PointerEventData& data) override;
    bool OnPinch(platform::ui::PinchEventData& data) override;

private:
    // Moves the camera's zoom by the amount for its projection, kept within the limits.
    void Zoom(float perspectiveDelta, float orthoDelta);

    // The wheel's direction seen this frame: it zooms one step per frame, whatever it turned.
    float m_wheelThisFrame { 0 };
    bool m_bPinching { false };
};

}
