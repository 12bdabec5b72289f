#include "scenes/MapCameraView.h"

#include "platform/scene/SceneObject.h"

namespace scenes {

using platform::scene::Vector3;

void MapCameraView::Start()
{
    m_restPosition = GetObject()->LocalTransform().localPosition;
}

void MapCameraView::LateUpdate()
{
    platform::scene::SceneObject* parent = GetObject()->GetParent();
    if (!m_camera || !parent)
        return;
    // On the map plane the camera's projection is a scale k about a fixed point: screen = a + k w.
    const Vector3 origin = m_camera->WorldToScreenPoint({});
    const float scale = m_camera->WorldToScreenPoint({ 1, 0, 0 }).x - origin.x;
    if (!(scale > 0))
        return;
    // Unscaled, a content point q lies at parent + rest + q; it must paint at a + k (that point).
    const Vector3 parentPosition = parent->GetWorldPosition();
    const Vector3 unscaled = parentPosition + m_restPosition;
    const Vector3 shown { origin.x + scale * unscaled.x, origin.y + scale * unscaled.y, m_restPosition.z };
    GetObject()->SetLocalScale({ scale, scale, 1 });
    GetObject()->SetLocalPosition({ shown.x - parentPosition.x, shown.y - parentPosition.y, m_restPosition.z });
}

}
