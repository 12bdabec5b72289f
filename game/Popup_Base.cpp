/*
 * Stores the manager and switches the popup's own object on and off, doing nothing when there is
 * no object.
 */
#include "game/Popup_Base.h"

#include "game/PopupManager.h"
#include "platform/scene/SceneObject.h"

namespace game {

void Popup_Base::SetPopupManager(PopupManager* manager)
{
    m_PopupManager = manager;
}

void Popup_Base::ActivatePopup()
{
    if (auto* object = GetObject())
        object->SetActive(true);
}

void Popup_Base::DismissPopup()
{
    if (auto* object = GetObject())
        object->SetActive(false);
}

}
