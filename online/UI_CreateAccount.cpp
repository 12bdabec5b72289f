/*
 * Validates the account form and starts the account creation. OnCreateAccount either opens the
 * message popup and stays on the screen, or stores the details in Network and pushes the
 * connecting screen, which then does the network work.
 */
#include "online/UI_CreateAccount.h"

#include "online/Network.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/SceneReferences.h"
#include "shell/ScreenManager.h"

#include <string>

namespace online {

namespace {

std::string TextOf(const platform::scene::Handle<platform::ui::InputField>& field)
{
    // A field that is not there reads as empty, so it fails the same check as one left blank.
    const platform::ui::InputField* found = field.Get();
    return found != nullptr ? found->GetText() : std::string();
}

}

void UI_CreateAccount::OnEnterMenu()
{
    // Consent has to be given anew on each visit; the box is cleared without running its change
    // handler.
    if (platform::ui::Toggle* terms = m_tosAgree.Get())
        terms->SetIsOnWithoutNotify(false);
    shell::ShowObject(m_messagePopup, false);
    if (platform::ui::InputField* email = m_emailLabel.Get())
        email->Focus();
}

void UI_CreateAccount::ClosePopup()
{
    shell::ShowObject(m_messagePopup, false);
}

void UI_CreateAccount::OnCreateAccount()
{
    const std::string email = TextOf(m_emailLabel);
    const std::string name = TextOf(m_nameLabel);
    const std::string password = TextOf(m_pwdLabel);
    // A missing toggle counts as not agreed.
    const platform::ui::Toggle* terms = m_tosAgree.Get();
    const char* message = nullptr;
    if (email.empty())
        message = "Please enter a valid E-mail address";
    else if (name.empty())
        message = "Please enter a Username";
    else if (password.empty())
        message = "Please enter a password";
    else if (password != TextOf(m_confirmPwdLabel))
        message = "The Password and Confirmation fields do not match";
    else if (terms == nullptr || !terms->IsOn())
        message = "Agree to the Terms & Conditions to create an account";
    if (message != nullptr) {
        shell::SetLabel(m_messagePopupText, message);
        shell::ShowObject(m_messagePopup, true);
        return;
    }
    // The details must be stored before the push, since the connecting screen asks on entry
    // whether an account is being created.
    Network::SetCreateAccount(email, password, name);
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PushScene(shell::ScreenManager::SceneNameRefs::ConnectingScreen, "CreateAccount_Connecting");
}

}
