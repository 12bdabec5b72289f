/*
 * Puts the version on the menu at start, reports a failed load when the menu is entered, and asks
 * the device to quit. The failure text arrives through a static string of ScreenManager, which
 * this menu empties after reading.
 */
#include "shell/UI_MainMenu.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "shell/AutoType.h"
#include "shell/ScreenManager.h"

#include <string>

namespace shell {

const std::string& WindowsBundleVersionBindings::BundleVersion()
{
    static const std::string m_bundleVersion = "v1.4.2";
    return m_bundleVersion;
}

void UI_MainMenu::Start()
{
    if (platform::scene::SceneObject* faq = m_FaqButton.Get())
        faq->SetActive(false);
    platform::ui::Text* version = m_versionText.Get();
    if (!version)
        return;
    version->GetObject()->SetActive(true);
    // The plain text is set first, so the version shows even without a typing component.
    version->SetText(WindowsBundleVersionBindings::BundleVersion());
    if (auto* typing = version->GetObject()->GetComponent<AutoTypeRich>())
        typing->SetMessage(WindowsBundleVersionBindings::BundleVersion());
}

void UI_MainMenu::OnEnterMenu()
{
    platform::ui::Text* failure = m_LoadFailureText.Get();
    if (!failure)
        return;
    failure->SetText(ScreenManager::s_lastLoadFailure);
    failure->GetObject()->SetActive(!ScreenManager::s_lastLoadFailure.empty());
    // Cleared once it is on the label, so the next entry hides the label unless another load has
    // failed.
    ScreenManager::s_lastLoadFailure.clear();
}

void UI_MainMenu::OnExitButtonPress()
{
    platform::log::Message("UI_MainMenu: quit");
    if (m_Device)
        m_Device->RequestQuit();
}

}
