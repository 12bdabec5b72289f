/*
 * Switches the popup's own object on or off and passes each step to the parent under the popup's
 * name, which lets one parent tell several popups apart.
 */
#include "shell/RegisterPopup.h"

#include "platform/scene/SceneObject.h"

namespace shell {

namespace {

INotifyParentMenu* FindParentMenu(platform::scene::SceneObject* parent)
{
    return parent ? parent->GetComponent<INotifyParentMenu>() : nullptr;
}

}

RegisterPopup::RegisterPopup(platform::scene::SceneObject* parent, std::string name)
    : popupParent(parent), popupName(std::move(name))
{ }

void RegisterPopup::Awake()
{
    m_notify = FindParentMenu(popupParent.Get());
}

void RegisterPopup::Notify(PopupNotificationType type, platform::scene::SceneObject* data)
{
    m_notify = FindParentMenu(popupParent.Get());
    if (m_notify)
        m_notify->Notified(type, popupName, data);
}

void RegisterPopup::OpenPopup()
{
    GetObject()->SetActive(true);
    Notify(PopupNotificationType::PopupOpened, nullptr);
}

void RegisterPopup::PopupData(platform::scene::SceneObject* data)
{
    Notify(PopupNotificationType::PopupData, data);
}

void RegisterPopup::ClosePopupConfirm()
{
    // The panel is hidden before the report, so the parent's handler already finds it inactive,
    // and a handler that opens the popup again is not undone by this method.
    GetObject()->SetActive(false);
    Notify(PopupNotificationType::PopupClosedConfirm, nullptr);
}

void RegisterPopup::ClosePopupCancel()
{
    GetObject()->SetActive(false);
    Notify(PopupNotificationType::PopupClosedCancel, nullptr);
}

}
