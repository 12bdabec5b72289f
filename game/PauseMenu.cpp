/*
 * Shows and hides the pause panel and carries out the ways of leaving a running game. The
 * controller's m_bPaused ties the methods together: Pause sets it, while Resume and the panel's
 * leave methods do nothing unless it is set, and then clear it. Most ways out settle the
 * achievements, choose the next front-end screen through s_onStartScreen, hide the panel and end
 * in LeaveGame, with HasLeftGame turning away a second press. Going to the background while
 * connected takes its own route and ends the game in the library directly.
 */
#include "game/PauseMenu.h"

#include "engine/KelvorLib.h"
#include "game/GameOverFlow.h"
#include "game/INetwork.h"
#include "game/IScreenManager.h"
#include "game/IUI_InGamePause.h"
#include "game/KelvorDrovik.h"
#include "game/SaveSlot.h"
#include "game/SceneHandles.h"

namespace game {

using engine::KelvorLib;
using StartScreen = IScreenManager::SceneNameRefs;

namespace {

constexpr const char* k_ForfeitOnlineText = "\nForfeiting a game will count against your <i>Player Rating</i>";
constexpr const char* k_ForfeitLocalText = "This will remove the game\nfrom your Game List";

// A missing network object counts as not connected.
bool IsConnected()
{
    const INetwork* network = INetwork::m_Network.Get();
    return network != nullptr && network->m_bConnectedToServer;
}

bool IsOnlineGame()
{
    return KelvorLib::GetIsOnlineGame() != 0;
}

bool IsTutorialGame()
{
    return KelvorLib::GetIsTutorialGame() != 0;
}

}

void PauseMenu::Pause()
{
    KelvorDrovik& kd = m_Controller;
    if (kd.m_bPaused)
        return;
    kd.m_bPaused = true;
    if (PopupManager* popups = kd.GetPopupManager())
        SetActive(popups->m_base, true);
    // Showing the panel has its sound settings fill their sliders.
    SetActive(kd.m_PauseScreen, true);
    // Hides a forfeit question left open earlier, so the panel comes up without it.
    SetActive(kd.m_PauseForfeitConfirm, false);
}

void PauseMenu::Resume()
{
    KelvorDrovik& kd = m_Controller;
    if (!kd.m_bPaused)
        return;
    kd.m_bPaused = false;
    // The popup base was switched on by Pause. It stays on when a popup is open or parked, because
    // switching it off would take that popup with it.
    if (PopupManager* popups = kd.GetPopupManager(); popups != nullptr && !popups->HasActiveOrHiddenPopup())
        SetActive(popups->m_base, false);
    if (auto* panel = kd.m_PauseScreen.Get()) {
        panel->SetActive(false);
        SetActive(kd.m_PauseForfeitConfirm, false);
        if (auto* sound = panel->GetComponent<IUI_InGamePause>())
            sound->OnExit();
    }
    kd.ReadAnnouncementsSetting();
    // The tutorial shows its announcements whatever the setting, as it did before the pause.
    if (IsTutorialGame())
        kd.ShowTutorialAnnouncements();
}

// Leaves m_bPaused alone, so each caller decides whether the game still counts as paused.
void PauseMenu::Hide()
{
    if (PopupManager* popups = m_Controller.GetPopupManager())
        SetActive(popups->m_base, true);
    SetActive(m_Controller.m_PauseForfeitConfirm, false);
    SetActive(m_Controller.m_PauseScreen, false);
}

void PauseMenu::LeaveForMainMenu()
{
    KelvorDrovik& kd = m_Controller;
    if (!kd.m_bPaused || kd.HasLeftGame())
        return;
    kd.m_bPaused = false;
    kd.ClearAchievements();
    IScreenManager::s_onStartScreen = StartScreen::MainMenu;
    if (INetwork* network = INetwork::m_Network.Get())
        network->Disconnect();
    Hide();
    kd.LeaveGame();
}

void PauseMenu::LeaveForOnlineLobby()
{
    KelvorDrovik& kd = m_Controller;
    if (!kd.m_bPaused || kd.HasLeftGame())
        return;
    kd.ClearAchievements();
    kd.m_bPaused = false;
    Hide();
    // The connection at the moment of the press decides the screen, so a player whose connection
    // has dropped lands on the offline one.
    IScreenManager::s_onStartScreen = IsConnected() ? StartScreen::OnlineLobby : StartScreen::OfflineResume;
    kd.LeaveGame();
}

void PauseMenu::LeaveForGameList()
{
    KelvorDrovik& kd = m_Controller;
    if (!kd.m_bPaused || kd.HasLeftGame())
        return;
    kd.m_bPaused = false;
    kd.LeaveGame();
}

void PauseMenu::AskForfeit()
{
    if (!m_Controller.m_bPaused)
        return;
    // The wording depends on the kind of game, not on the connection: an online game gets the
    // rating warning even when the server is out of reach.
    if (platform::ui::Text* label = m_Controller.m_pauseForfeitConfirmText.Get())
        label->SetText(IsOnlineGame() ? k_ForfeitOnlineText : k_ForfeitLocalText);
    SetActive(m_Controller.m_PauseForfeitConfirm, true);
}

// A "no" only closes the question and leaves the pause panel up. A "yes" after the game has been
// left is ignored.
void PauseMenu::OnForfeitConfirmation(bool bConfirm)
{
    KelvorDrovik& kd = m_Controller;
    SetActive(kd.m_PauseForfeitConfirm, false);
    if (!bConfirm || kd.HasLeftGame())
        return;
    kd.CommitAchievements();
    if (IsConnected())
        IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
    else if (IsTutorialGame())
        IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
    else {
        // Reached only when not connected and not in the tutorial. A local hotseat game is not
        // counted but loses its save; an online game whose connection is gone is counted, with no
        // save to delete.
        if (KelvorLib::GetIsHotseatGame() == 0)
            m_GameOver.CountForfeit();
        IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
        // An online game has no save slot.
        if (!IsOnlineGame())
            m_GameOver.DeleteSaveFiles();
    }
    // Runs for every confirmed forfeit, whichever branch chose the screen.
    KelvorLib::NetworkForfeitGame(KelvorLib::GetCurrentGameID(), 0);
    Hide();
    kd.CommitAchievements();
    // Paused stays set: the frame loop must not run on while the scene goes.
    kd.LeaveGame();
}

// Coming back to the foreground does nothing, and neither does going to the background without a
// connection.
void PauseMenu::OnApplicationPause(bool paused)
{
    if (paused && IsConnected())
        LeaveForReconnect();
}

// Tests neither m_bPaused nor HasLeftGame, since the app can go to the background with the pause
// panel closed.
void PauseMenu::LeaveForReconnect()
{
    KelvorDrovik& kd = m_Controller;
    kd.ClearAchievements();
    kd.m_bPaused = false;
    Hide();
    IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
    KelvorLib::ExitCurrentGame();
    SaveSlot::Release();
    if (INetwork* network = INetwork::m_Network.Get())
        network->PrepareForReconnect();
    if (IScreenManager* screens = IScreenManager::instance.Get())
        screens->GoToFrontEndScreens(false, 0.0f, false);
}

}
