#pragma once

#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Vector.h"

namespace scenes {

// Shows the map as its camera sees it. The map's pan and zoom move the map and change the
// camera, but the interface canvas paints in screen units; this component, on the map's content
// ("/MapCanvas/Map/GameMap"), scales and shifts that content each frame so that every point lands
// on the screen where the camera projects it. The map's own rect stays unscaled, so the edge
// clamp keeps measuring in camera units.
class MapCameraView : public platform::scene::Component {
public:
    platform::scene::Handle<platform::scene::Camera> m_camera;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The content's local position with no view applied, taken when it starts.
    platform::scene::Vector3 m_restPosition {};
};

}
