/*
 * Collects an e-mail and password, checks that they are filled in, and passes them to the network
 * facade before opening the connecting screen. Entering the screen loads the remembered e-mail and
 * checkbox from the preferences, and leaving it writes them back. The stored values, and not just
 * the fields, decide whether an empty password is accepted. A null preference store is allowed:
 * nothing is remembered and a password is then needed at each login.
 */
#include "online/UI_Login.h"

#include "online/Network.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/LocalizationService.h"
#include "shell/SceneReferences.h"
#include "shell/ScreenManager.h"

#include <algorithm>

namespace online {

namespace {

std::string TextOf(const platform::scene::Handle<platform::ui::InputField>& field)
{
    const platform::ui::InputField* found = field.Get();
    return found != nullptr ? found->GetText() : std::string();
}

void SetField(const platform::scene::Handle<platform::ui::InputField>& field, std::string text)
{
    if (platform::ui::InputField* found = field.Get())
        found->SetTextWithoutNotify(std::move(text));
}

}

void UI_Login::Start()
{
    ShowPopup(false);
}

void UI_Login::ShowPopup(bool bShown)
{
    shell::ShowObject(m_connectionPopup, bShown);
    shell::ShowObject(m_connectionPopupBackButton, bShown);
}

void UI_Login::ClosePopup()
{
    ShowPopup(false);
}

void UI_Login::OnEnterMenu()
{
    RetreiveSettings();
    ShowPopup(false);
    // RetreiveSettings has to run first, because this test looks at the e-mail it filled in: a
    // remembered address sends the focus on to the password.
    if (platform::ui::InputField* email = m_emailPrompt.Get(); email != nullptr && email->GetText().empty())
        email->Focus();
    else if (platform::ui::InputField* password = m_passwordPrompt.Get())
        password->Focus();
}

void UI_Login::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    StoreSettings();
    ShowPopup(false);
}

// The password field always starts empty: with "remember" on, the client's saved session stands
// in for it.
void UI_Login::RetreiveSettings()
{
    const bool bRemember = m_Preferences != nullptr && m_Preferences->GetInt(k_RememberKey, 0) != 0;
    if (platform::ui::Toggle* toggle = m_rememberPasswordCheckBox.Get())
        toggle->SetIsOnWithoutNotify(bRemember);
    SetField(m_emailPrompt, m_Preferences != nullptr ? m_Preferences->GetString(k_LastUsernameKey) : std::string());
    SetField(m_passwordPrompt, "");
}

void UI_Login::StoreSettings()
{
    if (m_Preferences == nullptr)
        return;
    m_Preferences->SetString(k_LastUsernameKey, TextOf(m_emailPrompt));
    // Without a password field only the e-mail is saved, and the remember flag keeps the value it
    // already had in the store.
    if (m_passwordPrompt.Get() == nullptr)
        return;
    const platform::ui::Toggle* toggle = m_rememberPasswordCheckBox.Get();
    m_Preferences->SetInt(k_RememberKey, toggle != nullptr && toggle->IsOn() ? 1 : 0);
}

// Compares the form with what StoreSettings last saved. Ticking the box for the first time is not
// enough, since the stored flag is still 0, and typing another e-mail than the stored one brings
// the password requirement back.
bool UI_Login::CanResumeWithoutPassword() const
{
    const platform::ui::Toggle* toggle = m_rememberPasswordCheckBox.Get();
    return toggle != nullptr && toggle->IsOn() && m_Preferences != nullptr
        && m_Preferences->GetInt(k_RememberKey, 0) != 0
        && m_Preferences->GetString(k_LastUsernameKey) == TextOf(m_emailPrompt);
}

bool UI_Login::ValidatedAccountInput()
{
    // The first problem found is the one shown, so with both fields empty the popup asks for the
    // e-mail.
    const char* message = nullptr;
    if (TextOf(m_emailPrompt).empty())
        message = "Please enter a valid e-mail address.";
    else if (TextOf(m_passwordPrompt).empty() && !CanResumeWithoutPassword())
        message = "Please enter a password.";
    if (message == nullptr)
        return true;
    shell::SetLabel(m_connectionPopupMessage, message);
    ShowPopup(true);
    return false;
}

void UI_Login::Submit()
{
    if (!ValidatedAccountInput())
        return;
    Network::SetLogin(TextOf(m_emailPrompt), TextOf(m_passwordPrompt));
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PushScene(shell::ScreenManager::SceneNameRefs::ConnectingScreen, "Login_Connecting");
}

std::string UI_Login::ResetPasswordUrl() const
{
    const std::string server = m_Preferences != nullptr ? m_Preferences->GetString(k_ServerKey) : std::string();
    // Only a plain authority, so the stored value cannot move the page off the server.
    const bool bAuthority
        = server.find(':') != std::string::npos && std::none_of(server.begin(), server.end(), [](char c) {
              return c == '/' || c == '?' || c == '#' || c == '@' || static_cast<unsigned char>(c) <= 0x20;
          });
    if (!bAuthority)
        return {};
    return "https://" + server + "/" + k_ResetPasswordPage
        + "?lang=" + shell::LocalizationService::Instance().LocalizationLanguage();
}

void UI_Login::OnClickForgotPasswordButton()
{
    const std::string url = ResetPasswordUrl();
    if (url.empty())
        platform::log::Warning("UI_Login: no online server is set; no password-reset page to open");
    else if (!platform::device::UrlOpener::Open(url))
        platform::log::Warning("UI_Login: cannot open the password-reset page");
}

}
