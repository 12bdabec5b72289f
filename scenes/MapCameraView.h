#pragma once

#include "board/TransformMap.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Vector.h"
#include "scenes/MapLayout.h"

#include <vector>

namespace scenes {

// Shows the map as its camera sees it, fitted to the screen. The map's pan and zoom move the map
// and change the camera, but the interface canvas paints in screen pixels; this component, on the
// map's content ("/MapCanvas/Map/GameMap", which fills the map's rect), scales and shifts that
// content each frame so that every point lands on the screen where the camera projects it. The
// map's own rect stays unscaled, so the edge clamp keeps measuring in camera units.
// The window can have any size: whenever the screen size changes, the camera takes it and the
// rest view, the edge stops, the pan scale and the region presets are worked out again, so that
// at the widest zoom the whole map fits the band between the heads-up bars: the upper bar hangs
// from the top of the canvas, the lower bar and its button row stand on the bottom edge.
class MapCameraView : public platform::scene::Component
{
public:
    // The map rows and columns (y down) that a region preset must show.
    struct Frame
    {
        float left { 0 };
        float top { 0 };
        float right { 0 };
        float bottom { 0 };
    };

    platform::scene::Handle<platform::scene::Camera> m_camera;
    platform::scene::Handle<board::TransformMap> m_map;
    // In canvas units from the canvas's top edge on the reference canvas; the lower edge keeps its
    // distance to the bottom edge on a taller or shorter canvas.
    MapLayout::Band m_band;
    // One per region button, in its order.
    std::vector<Frame> m_presetFrames;

    // Fits camera and map to the current screen size at once.
    void Fit();

protected:
    void Update() override;
    void LateUpdate() override;

private:
    // The screen size of the last fit.
    platform::scene::Vector2 m_fittedScreen {};
};

}
