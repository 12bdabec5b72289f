/*
 * Lists the saved local games, resumes or deletes the one pressed, and starts the tutorial.
 * Entering the screen fills the list and hands it a callback, so presses on entries arrive in
 * HandleClickOnSlot. A load is tried there at once, while a delete waits: the slot index and a
 * handle to the entry are kept until OnConfirmPopupPressed brings the answer. Resuming and the
 * tutorial both end by asking the screen manager for the game screen.
 */
#include "shell/UI_OfflineGameList.h"

#include "game/SaveSlot.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "shell/ScreenManager.h"

namespace shell {

// m_gameList is declared before m_DataFolder and so is initialised first, while the path still
// holds its value. Swapping the two declarations in the class would hand the list a moved-from
// path.
UI_OfflineGameList::UI_OfflineGameList(platform::store::PreferenceStore* preferences, std::filesystem::path dataFolder)
    : m_gameList(dataFolder), m_Preferences(preferences), m_DataFolder(std::move(dataFolder))
{ }

void UI_OfflineGameList::OnEnterMenu()
{
    m_gameList.Initialize(
        {}, [this](UIP_GameSlot& slot, UIP_GameSlot::ClickEventType event) { HandleClickOnSlot(slot, event); }, *this);
}

void UI_OfflineGameList::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    m_gameList.ClearGameList();
}

void UI_OfflineGameList::HandleClickOnSlot(UIP_GameSlot& slot, UIP_GameSlot::ClickEventType event)
{
    m_lastGameSlotSelected = &slot;
    if (event == UIP_GameSlot::ClickEventType::Evt_Click_DeleteOfflineGame) {
        slot.TurnOnDeleteMode(true);
        m_confirmSlot = slot.GetSlotIndex();
        if (platform::scene::SceneObject* popup = m_confirmPopup.Get())
            popup->SetActive(true);
        return;
    }
    if (event != UIP_GameSlot::ClickEventType::Evt_Click_LoadOfflineGame)
        return;
    // A damaged save is only reported: no slot is named and no game scene loads, so nothing can
    // overwrite its files.
    if (!m_gameList.LoadGame(slot.GetSlotIndex())) {
        if (platform::ui::Text* text = m_messageText.Get())
            text->SetText(k_DamagedMessage);
        if (platform::scene::SceneObject* popup = m_messagePopup.Get())
            popup->SetActive(true);
        return;
    }
    const engine::records::ShortSaveStruct& header = slot.GetGameSlotData();
    // Reached only after the load succeeded. Each flag is true when that seat's saved state is the
    // easy computer; any other state gives false.
    game::SaveSlot::Name(m_DataFolder, slot.GetSlotIndex(),
                         { header.player1State == game::SaveSlot::k_EasyComputerState,
                           header.player2State == game::SaveSlot::k_EasyComputerState });
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->LoadIntoGameScreen();
}

void UI_OfflineGameList::OnConfirmPopupPressed(bool bConfirm)
{
    if (bConfirm) {
        m_gameList.DeleteGame(m_confirmSlot);
        if (m_Preferences) {
            m_Preferences->SetInt(k_ForfeitsKey, m_Preferences->GetInt(k_ForfeitsKey, 0) + 1);
            m_Preferences->Save();
        }
    }
    // Either answer ends delete mode. The handle is tested because the entry may be gone after a
    // deletion.
    if (UIP_GameSlot* last = m_lastGameSlotSelected.Get())
        last->TurnOnDeleteMode(false);
    m_confirmSlot = -1;
    if (platform::scene::SceneObject* popup = m_confirmPopup.Get())
        popup->SetActive(false);
}

void UI_OfflineGameList::OnMessagePopupClosed()
{
    if (platform::scene::SceneObject* popup = m_messagePopup.Get())
        popup->SetActive(false);
}

void UI_OfflineGameList::StartTutorial()
{
    TutorialStart::Start(m_DataFolder, m_tutorialSteps, m_Preferences);
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->LoadIntoGameScreen();
}

}
