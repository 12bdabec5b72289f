#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class InputField;
class Text;
class Toggle;
}

namespace online {

// The account screen: checks the fields of a new account in order, stops at the first one that
// fails with its message, and hands a complete account to the network facade and the connecting
// screen.
class UI_CreateAccount : public platform::scene::Component
{
public:
    platform::scene::Handle<platform::ui::InputField> m_emailLabel;
    platform::scene::Handle<platform::ui::InputField> m_nameLabel;
    platform::scene::Handle<platform::ui::InputField> m_pwdLabel;
    platform::scene::Handle<platform::ui::InputField> m_confirmPwdLabel;
    platform::scene::Handle<platform::ui::Toggle> m_tosAgree;
    platform::scene::Handle<platform::scene::SceneObject> m_messagePopup;
    platform::scene::Handle<platform::ui::Text> m_messagePopupText;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup) { (void)bUnderPopup; }
    void OnCreateAccount();
    void ClosePopup();
};

}
