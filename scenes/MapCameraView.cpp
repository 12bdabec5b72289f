#include "scenes/MapCameraView.h"

#include "board/PinchZoomMap.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenes {

using platform::scene::Vector2;
using platform::scene::Vector3;

namespace {

constexpr float k_WidestFov = board::PinchZoomMap::k_DefaultMaxPerspectiveFOV;
constexpr float k_PresetMargin = 1.1f;

float HalfTangent(float fovDegrees)
{
    return std::tan(fovDegrees * std::numbers::pi_v<float> / 360);
}

// How the map meets a screen, in canvas units. At the widest zoom the whole map fits the band,
// centred in it: it fills the band's height, or on a narrow window its width. The camera looks at the map's parent origin, where the map's pivot
// rests: the map point that the camera's axis meets at rest, so that a double tap that brings a
// point to the origin brings it to the middle of the screen.
struct ViewGeometry
{
    ViewGeometry(const MapLayout::Band& band, Vector2 canvasSize)
        : band(band)
        , canvasSize(canvasSize)
        , restScale(std::min(band.Height() / MapLayout::k_Height, canvasSize.x / MapLayout::k_Width))
        , pivot { 0.5f, 0.5f - BandMiddleAboveScreenMiddle() / (restScale * MapLayout::k_Height) }
    { }
    // Canvas units per map unit at a field of view.
    float ScaleAt(float fov) const { return restScale * HalfTangent(k_WidestFov) / HalfTangent(fov); }
    float FovForScale(float scale) const
    {
        return 2 * std::atan(HalfTangent(k_WidestFov) * restScale / scale) * 180 / std::numbers::pi_v<float>;
    }
    // Canvas units from the middle of the screen up to the middle of the band.
    float BandMiddleAboveScreenMiddle() const { return canvasSize.y / 2 - (band.top + band.bottom) / 2; }
    // The camera's distance from the map plane in world units (screen pixels) at which the widest
    // field of view shows the map at the rest scale.
    float CameraDistance(float screenHeight) const { return screenHeight / (2 * restScale * HalfTangent(k_WidestFov)); }

    // Each preset brings its region's boxes to the middle of the band at the field of view that
    // shows them all within it, with a margin.
    board::TransformMap::AutoAnimatePosition Preset(const MapCameraView::Frame& frame) const
    {
        const float fitting
            = std::min(band.Height() / (frame.bottom - frame.top), canvasSize.x / (frame.right - frame.left))
            / k_PresetMargin;
        const float fov
            = std::clamp(FovForScale(fitting), board::PinchZoomMap::k_DefaultMinPerspectiveFOV, k_WidestFov);
        // The region's middle in the map's own coordinates, from its pivot, y up.
        const float middleX = (frame.left + frame.right) / 2 - pivot.x * MapLayout::k_Width;
        const float middleY = MapLayout::k_Height - (frame.top + frame.bottom) / 2 - pivot.y * MapLayout::k_Height;
        return { { -middleX, BandMiddleAboveScreenMiddle() / ScaleAt(fov) - middleY, 0 }, fov };
    }

    MapLayout::Band band;
    Vector2 canvasSize;
    float restScale { 1 };
    Vector2 pivot { 0.5f, 0.5f };
};

}

void MapCameraView::Fit()
{
    board::TransformMap* map = m_map.Get();
    platform::scene::Camera* camera = m_camera.Get();
    const Vector2 screen = platform::ui::Canvas::GetScreenSize();
    // A minimised window has no size to fit: the last fit stands until it comes back.
    if (!map || !camera || screen.x < 1 || screen.y < 1)
        return;
    float scale = 1;
    float referenceHeight = screen.y;
    if (platform::ui::Canvas* canvas = GetObject()->GetComponentInParent<platform::ui::Canvas>()) {
        scale = canvas->ComputeScaleFactor(screen);
        referenceHeight = canvas->GetReferenceResolution().y;
        // Laid out now, so that this very frame is shown and clamped at the new scale.
        canvas->UpdateLayout();
    }
    m_fittedScreen = screen;
    // The rows under the map hang from the bottom edge: the band's lower edge keeps its distance
    // to it.
    const Vector2 canvasSize = screen * (1 / scale);
    MapLayout::Band band = m_band;
    band.bottom = canvasSize.y - (referenceHeight - m_band.bottom);
    const ViewGeometry view(band, canvasSize);
    camera->SetPixelSize(screen);
    camera->GetObject()->SetLocalPosition({ 0, 0, -view.CameraDistance(screen.y) });
    // The pan scale (the orthographic size setting) makes a drag at the widest zoom move the map
    // with the pointer.
    camera->SetOrthographicSize(1 / (view.restScale * scale));
    if (platform::ui::RectTransform* rect = map->GetRectTransform())
        rect->SetPivot(view.pivot);
    // The map's edges may come as far as the rows it fills at rest: the band's edges, or on a
    // window too narrow for the band's height, the rows of the map centred in it. So every box can
    // be brought into the band, and the rest view is where the clamp leaves it.
    const float bandMiddle = (band.top + band.bottom) / 2;
    const float restHalfHeight = view.restScale * MapLayout::k_Height / 2;
    map->m_topStopViewportPosition = 1 - (bandMiddle - restHalfHeight) / view.canvasSize.y;
    map->m_bottomStopViewportPosition = 1 - (bandMiddle + restHalfHeight) / view.canvasSize.y;
    map->m_autoAnimateRegions.clear();
    for (const Frame& frame : m_presetFrames)
        map->m_autoAnimateRegions.push_back(view.Preset(frame));
    // A framed region stays framed in the new shape of the band.
    const int32_t framed = map->GetAutoPosition();
    if (framed >= 0 && framed < static_cast<int32_t>(map->m_autoAnimateRegions.size())) {
        const board::TransformMap::AutoAnimatePosition& preset = map->m_autoAnimateRegions[static_cast<size_t>(framed)];
        map->GetObject()->SetLocalPosition(preset.position);
        camera->SetFieldOfView(preset.fieldOfView);
    }
}

void MapCameraView::Update()
{
    if (platform::ui::Canvas::GetScreenSize() != m_fittedScreen)
        Fit();
}

void MapCameraView::LateUpdate()
{
    platform::scene::SceneObject* parent = GetObject()->GetParent();
    const auto* parentRect = parent ? parent->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!m_camera || !parentRect)
        return;
    // On the map plane the camera's projection is a scale k about a fixed point: screen = a + k w.
    const Vector3 origin = m_camera->WorldToScreenPoint({});
    const float scale = m_camera->WorldToScreenPoint({ 1, 0, 0 }).x - origin.x;
    if (!(scale > 0))
        return;
    // Unscaled, the content fills the map's rect: a content point q lies at world M(c + q), with c
    // the rect's middle and M the map's placement (the canvas scale among it); it must paint at
    // a + k M(c + q). Scaling the content by k in M's frame does that once its origin paints at
    // a + k M(c).
    const platform::ui::Rect area = parentRect->GetRect();
    const platform::scene::Affine parentToWorld = parent->LocalToWorld();
    const Vector3 rest = parentToWorld.Apply({ area.x + area.width / 2, area.y + area.height / 2, 0 });
    const Vector3 shown
        = parentToWorld.Inverse().Apply({ origin.x + scale * rest.x, origin.y + scale * rest.y, rest.z });
    GetObject()->SetLocalScale({ scale, scale, 1 });
    GetObject()->SetLocalPosition({ shown.x, shown.y, GetObject()->LocalTransform().localPosition.z });
}

}
