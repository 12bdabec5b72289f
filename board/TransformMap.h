#pragma once

#include "board/PinchZoomMap.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Vector.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace board {

// The map's pan, edge clamp, double-tap zoom and region framing, on "/MapCanvas/Map". A drag
// moves the map (slower when zoomed in); after every frame the map is pushed back so that its
// edges reach the four stop lines of the map camera's view; a double tap zooms in on the tapped
// point or back out; the region buttons and the tutorial frame one of the region presets. The
// animations are linear timed routines on the map's own object.
class TransformMap : public platform::ui::UIBehaviour
{
public:
    static constexpr const char* k_ScenePath = "/MapCanvas/Map";
    static constexpr int32_t k_NoAutoPosition = -1;

    struct AutoAnimatePosition
    {
        platform::scene::Vector3 position {};
        float fieldOfView { PinchZoomMap::k_DefaultMaxPerspectiveFOV };
    };

    void OnDragStart(platform::scene::Vector2 pointerPosition);
    void OnDrag(platform::scene::Vector2 pointerPosition);
    void OnDragEnd();
    // Acts only on the second click of a double click.
    void OnDoubleClick(const platform::ui::PointerEventData& data);

    int32_t GetAutoPosition() const { return m_mapAtAutoPosition; }
    // Frames a region preset; a second request for the framed region zooms back out when allowed.
    void AutoAnimateToRegion(int32_t regionIndex, bool bAllowZoomOut);
    void AutoAnimateToZoomOut();

    platform::scene::Routine AnimateMapPosition(platform::scene::Vector3 oldPosition,
                                                platform::scene::Vector3 newPosition, float totalMoveTime);
    platform::scene::Routine AnimateCameraPerspectiveFOV(float fovBegin, float fovEnd, float totalTime);
    platform::scene::Routine AnimateCameraOrthoSize(float orthoSizeBegin, float orthoSizeEnd, float totalZoomTime);

    // The edge clamp, run after every frame's updates.
    void CheckPosition();

    bool IsIgnoringXScroll() const { return m_bIgnoreXScroll; }
    bool IsDragging() const { return m_bIsDragging; }

    // Scene data.
    platform::scene::Handle<platform::scene::Camera> m_camera;
    platform::scene::Handle<PinchZoomMap> m_pinchZoom;
    float m_leftStopViewportPosition { 0 };
    float m_rightStopViewportPosition { 1 };
    float m_topStopViewportPosition { 1 };
    float m_bottomStopViewportPosition { 0 };
    float m_mobileSpeedMultiplierAtZoom { 1 };
    float m_fullZoomTime { 1 };
    std::vector<AutoAnimatePosition> m_autoAnimateRegions;
    float m_autoAnimateTime { 1 };

protected:
    void LateUpdate() override;
    bool OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;
    bool OnPointerClick(platform::ui::PointerEventData& data) override;

private:
    // The zoom limits of the camera's projection and where the camera stands between them.
    struct ZoomRange
    {
        float current;
        float min;
        float max;
        // 0 at the closest zoom, 1 at the widest.
        float Fraction() const { return (current - min) / (max - min); }
    };
    ZoomRange PerspectiveRange() const;
    ZoomRange ProjectionRange() const;
    // Starts the size or field-of-view routine, by the camera's projection.
    void StartZoom(float begin, float end, float time);
    // The map-plane point under a screen point when it lies on the map, else the world origin.
    platform::scene::Vector3 MapHitPoint(platform::scene::Vector2 screenPoint) const;
    // Steps apply(fraction of the time) at the end of each frame; the last step passes 1.
    platform::scene::Routine Animate(float totalTime, std::function<void(float)> apply);
    double Clock() const;

    platform::scene::Vector3 m_lastMousePos {};
    int32_t m_mapAtAutoPosition { k_NoAutoPosition };
    bool m_bIgnoreXScroll { false };
    bool m_bIsDragging { false };
};

}
