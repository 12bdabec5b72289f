#include "platform/ui/UIBehaviour.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform* UIBehaviour::GetRectTransform() const
{
    if (m_rectVersion != s_structureVersion || !m_rect) {
        m_rect = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
        m_rectVersion = s_structureVersion;
    }
    return m_rect;
}

}
