#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "shell/INotifyParentMenu.h"

#include <string>

namespace platform::scene {
class SceneObject;
}

namespace shell {

// A popup panel inside a screen: it shows and hides itself and reports each change, and the data
// its controls hand over, to its parent screen when that screen implements INotifyParentMenu.
class RegisterPopup : public platform::scene::Component
{
public:
    RegisterPopup(platform::scene::SceneObject* popupParent, std::string popupName);

    platform::scene::Handle<platform::scene::SceneObject> popupParent;
    std::string popupName;

    void OpenPopup();
    void PopupData(platform::scene::SceneObject* data);
    void ClosePopupConfirm();
    void ClosePopupCancel();

    bool HasParentToNotify() const { return m_notify != nullptr; }

protected:
    void Awake() override;

private:
    void Notify(PopupNotificationType type, platform::scene::SceneObject* data);

    // The parent screen's class; looked up again before each report, so a destroyed parent reports nothing.
    INotifyParentMenu* m_notify { nullptr };
};

}
