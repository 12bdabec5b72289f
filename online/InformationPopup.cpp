/*
 * Shows or hides the popup object when its open or close handler is called.
 */
#include "online/InformationPopup.h"

#include "platform/scene/SceneObject.h"
#include "shell/SceneReferences.h"

namespace online {

void InformationPopup::OnClick()
{
    shell::ShowObject(m_popup, true);
}

void InformationPopup::ClosePopup()
{
    shell::ShowObject(m_popup, false);
}

}
