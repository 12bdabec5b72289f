#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneChanges.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Vector.h"

#include <memory>
#include <optional>

namespace platform::scene {

// A half-line in world space.
struct Ray
{
    Vector3 origin {};
    Vector3 direction { 0, 0, 1 };

    Vector3 At(float distance) const { return origin + direction * distance; }
};

// A camera on its object: it looks along +z from the object's world position, turned by the
// object's z rotation (scale is ignored), so the map plane z = 0 lies ahead of a camera placed at
// negative z. Viewport points run 0..1 from the bottom left, with z the depth ahead of the
// camera; screen points are pixels from the bottom left of the camera's pixel area.
class Camera : public Component
{
public:
    bool IsOrthographic() const { return m_bOrthographic; }
    void SetOrthographic(bool bOrthographic) { SceneChanges::Assign(m_bOrthographic, bOrthographic); }
    // Half the height of the view in world units (orthographic).
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    // Vertical field of view in degrees (perspective), kept within (0, 179].
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    // The pixel size of the area the camera draws to, set by whoever owns the window.
    Vector2 GetPixelSize() const { return m_PixelSize; }
    void SetPixelSize(Vector2 pixels);
    float GetAspect() const { return m_PixelSize.x / m_PixelSize.y; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const
    {
        return { viewport.x * m_PixelSize.x, viewport.y * m_PixelSize.y, viewport.z };
    }
    Vector3 ScreenToViewportPoint(Vector3 screen) const
    {
        return { screen.x / m_PixelSize.x, screen.y / m_PixelSize.y, screen.z };
    }
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

    // The ray through a screen point, from the camera (perspective) or its plane (orthographic).
    Ray ScreenPointToRay(Vector2 screen) const;
    // Where that ray meets the map plane z = 0; empty when it runs parallel to it or away from it.
    std::optional<Vector3> ScreenPointToMapPlane(Vector2 screen) const;

    std::unique_ptr<Component> Clone() const override;

private:
    // World placement without scale: the camera's view space is rigid.
    Affine ViewToWorld() const;
    // Half the view's height at a depth ahead of the camera.
    float HalfHeightAt(float depth) const;

    bool m_bOrthographic { true };
    float m_OrthographicSize { 5 };
    float m_FieldOfView { 60 };
    Vector2 m_PixelSize { 1280, 720 };
};

}
