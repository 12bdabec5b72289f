#pragma once

#include <string>

namespace platform::scene {
class SceneObject;
}

namespace shell {

// What a popup panel inside a screen reports to the screen that owns it.
enum class PopupNotificationType
{
    PopupOpened = 0,
    PopupData = 1,
    PopupClosedConfirm = 2,
    PopupClosedCancel = 3,
};

// The screen class that owns RegisterPopup panels implements this to learn of their opening,
// their data and their closing.
class INotifyParentMenu
{
public:
    virtual ~INotifyParentMenu() = default;
    virtual void Notified(PopupNotificationType type, const std::string& popupName, platform::scene::SceneObject* data)
        = 0;
};

}
