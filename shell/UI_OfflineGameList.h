#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "shell/TutorialStart.h"
#include "shell/UIC_OfflineGameList.h"

#include <filesystem>
#include <span>

namespace platform::store {
class PreferenceStore;
}

namespace shell {

// The saved-games screen: the list of saved local games, resumed by a press on an entry and deleted
// after a confirmation. A damaged save is reported in a message and stays where it is.
class UI_OfflineGameList : public platform::scene::Component
{
public:
    static constexpr const char* k_ForfeitsKey = "OfflineStats_Forfeits";
    static constexpr const char* k_DamagedMessage = "This saved game is damaged and cannot be resumed.";

    UI_OfflineGameList(platform::store::PreferenceStore* preferences, std::filesystem::path dataFolder);

    UIC_OfflineGameList m_gameList;
    platform::scene::Handle<platform::scene::SceneObject> m_confirmPopup;
    // The message that reports a damaged save, with its text.
    platform::scene::Handle<platform::scene::SceneObject> m_messagePopup;
    platform::scene::Handle<platform::ui::Text> m_messageText;
    // The tutorial's step table.
    std::span<const TutorialStart::Row> m_tutorialSteps;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void HandleClickOnSlot(UIP_GameSlot& slot, UIP_GameSlot::ClickEventType event);
    void OnConfirmPopupPressed(bool bConfirm);
    void OnMessagePopupClosed();
    void StartTutorial();

private:
    platform::store::PreferenceStore* m_Preferences;
    std::filesystem::path m_DataFolder;
    int m_confirmSlot { -1 };
    platform::scene::Handle<UIP_GameSlot> m_lastGameSlotSelected;
};

}
