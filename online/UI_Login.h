#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>

namespace platform::scene {
class SceneObject;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class InputField;
class Text;
class Toggle;
}

namespace online {

// The login screen: the e-mail and password handed to the network facade, then the connecting
// screen. "Remember me" keeps the e-mail and lets the next login go without a password: the online
// client resumes the session by the token it keeps itself, so no password is ever stored.
class UI_Login : public platform::scene::Component
{
public:
    static constexpr const char* k_RememberKey = "Login_RememberPassword";
    static constexpr const char* k_LastUsernameKey = "Login_LastUsername";
    // The server the app plays on, as "HOST:PORT"; it also serves the password-reset page.
    static constexpr const char* k_ServerKey = "Online_Server";
    static constexpr const char* k_ResetPasswordPage = "reset_password.php";

    explicit UI_Login(platform::store::PreferenceStore* preferences) : m_Preferences(preferences) { }

    platform::scene::Handle<platform::ui::InputField> m_emailPrompt;
    platform::scene::Handle<platform::ui::InputField> m_passwordPrompt;
    platform::scene::Handle<platform::ui::Toggle> m_rememberPasswordCheckBox;
    platform::scene::Handle<platform::scene::SceneObject> m_connectionPopup;
    platform::scene::Handle<platform::scene::SceneObject> m_connectionPopupBackButton;
    platform::scene::Handle<platform::ui::Text> m_connectionPopupMessage;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void RetreiveSettings();
    void StoreSettings();
    void Submit();
    bool ValidatedAccountInput();
    void OnClickLoginButton() { Submit(); }
    void OnClickForgotPasswordButton();
    // Hides the message popup (its back button).
    void ClosePopup();
    // The page the forgot-password button opens, on the server the app plays on; empty when no
    // server is set.
    std::string ResetPasswordUrl() const;

protected:
    void Start() override;

private:
    // The remembered e-mail with a session the client can resume, so no password is needed.
    bool CanResumeWithoutPassword() const;
    void ShowPopup(bool bShown);

    platform::store::PreferenceStore* m_Preferences;
};

}
