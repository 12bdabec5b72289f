/*
 * Finds the object's rect transform and caches it until any interface component is made or
 * destroyed; a null result is looked up again each time.
 */
#include "platform/ui/UIBehaviour.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform* UIBehaviour::GetRectTransform() const
{
    if (m_RectVersion != s_structureVersion || !m_Rect) {
        m_Rect = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
        m_RectVersion = s_structureVersion;
    }
    return m_Rect;
}

}
