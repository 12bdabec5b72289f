/*
 * Checks the sign-up form, sends the address to the online client and reports the outcome in one
 * shared popup. SetPopup also records whether closing that popup leaves the screen, which
 * OnPopupClose reads later. Errors keep the player on the form.
 */
#include "online/UI_Newsletter.h"

#include "engine/KelvorLib.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/SceneReferences.h"
#include "shell/ScreenManager.h"

#include <algorithm>

namespace online {

void UI_Newsletter::OnEnterMenu()
{
    // Consent is never carried over from an earlier visit: each entry starts with the toggles off.
    for (const auto& handle : m_newsletterToggles)
        if (platform::ui::Toggle* toggle = handle.Get())
            toggle->SetIsOn(false);
    shell::ShowObject(m_popupBase, false);
    m_bPopOnPopupClose = false;
    if (platform::ui::InputField* field = m_inputField.Get())
        field->SetText("");
}

void UI_Newsletter::OnNewsletterButtonPressed()
{
    const platform::ui::InputField* field = m_inputField.Get();
    const std::string email = field != nullptr ? field->GetText() : std::string();
    if (email.find('@') == std::string::npos) {
        SetPopup("Please enter a valid e-mail address.", "Error", "Back", false);
        return;
    }
    // Each toggle present must be on. A handle without a toggle is passed over, and an empty list
    // refuses nothing.
    const bool bRefused = std::any_of(m_newsletterToggles.begin(), m_newsletterToggles.end(), [](const auto& handle) {
        const platform::ui::Toggle* toggle = handle.Get();
        return toggle != nullptr && !toggle->IsOn();
    });
    if (bRefused) {
        SetPopup("You must agree to the Terms of Service and Privace Policy.", "Error", "Back", false);
        return;
    }
    engine::KelvorLib::NetworkConnectNewsletter(email.c_str(), 0);
    // Shown as soon as the request is handed over, without waiting for a reply. This is the one
    // popup whose closing pops the screen.
    SetPopup("Newsletter request sent.", "Done", "Close", true);
}

void UI_Newsletter::SetPopup(const std::string& message, const std::string& title, const std::string& buttonText,
                             bool bCloseScrenOnClose)
{
    shell::SetLabel(m_popupMessage, message);
    shell::SetLabel(m_popupTitle, title);
    shell::SetLabel(m_popupButtonText, buttonText);
    shell::ShowObject(m_popupBase, true);
    m_bPopOnPopupClose = bCloseScrenOnClose;
}

void UI_Newsletter::OnPopupClose()
{
    if (!m_bPopOnPopupClose)
        return;
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PopScene("");
}

}
