/*
 * Turns button presses into popup changes, calls into KelvorLib and, on the way out, a return to
 * the front end. The pause menu's exits work only while m_bPaused is set, and the ways out of a
 * game meet in LeaveGame, whose m_bLeftGame flag keeps a later press from leaving again. Moves
 * stay provisional until they are committed or undone, and the achievement queue goes with them:
 * committed after a commit, cleared after an undo.
 */
#include "game/KelvorDrovik.h"

#include "engine/KelvorLib.h"
#include "game/GameOptions.h"
#include "game/GameOverFlow.h"
#include "game/IActionPopup_Scoring.h"
#include "game/INetwork.h"
#include "game/IScreenManager.h"
#include "game/IUI_InGamePause.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace game {

using engine::KelvorLib;
using StartScreen = IScreenManager::SceneNameRefs;

namespace {

constexpr const char* k_ForfeitOnlineText = "\nForfeiting a game will count against your <i>Player Rating</i>";
constexpr const char* k_ForfeitLocalText = "This will remove the game\nfrom your Game List";

// A handle that no longer resolves is skipped, so callers can pass parts of the scene without
// testing them first.
void Show(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bActive)
{
    if (auto* target = object.Get())
        target->SetActive(bActive);
}

// Without a network object the answer is false, the same as for a lost connection.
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

void KelvorDrovik::PauseButtonPressed()
{
    if (m_bPaused)
        return;
    m_bPaused = true;
    if (PopupManager* popups = m_PopupManager.Get())
        Show(popups->m_base, true);
    // Showing the panel has its sound settings fill their sliders.
    Show(m_PauseScreen, true);
    // Keeps the menu from opening with the forfeit question already on it.
    Show(m_PauseForfeitConfirm, false);
}

void KelvorDrovik::ResumeButtonPressed()
{
    if (!m_bPaused)
        return;
    m_bPaused = false;
    // The popup base was switched on for the pause. It goes off again only when the manager has no
    // active or hidden popup, so one that was open before the pause keeps its base.
    if (PopupManager* popups = m_PopupManager.Get(); popups != nullptr && !popups->HasActiveOrHiddenPopup())
        Show(popups->m_base, false);
    if (auto* panel = m_PauseScreen.Get()) {
        panel->SetActive(false);
        Show(m_PauseForfeitConfirm, false);
        if (auto* sound = panel->GetComponent<IUI_InGamePause>())
            sound->OnExit();
    }
    // The setting may have changed during the pause, so it is read again. This has to come before
    // the tutorial check, which tests the fresh value and may replace it.
    ReadAnnouncementsSetting();
    // The tutorial shows its announcements whatever the setting, as it did before the pause.
    if (m_announcementType == EAnnouncementType::Off && IsTutorialGame())
        m_announcementType = EAnnouncementType::Automatic;
}

// Used on the way out of the game. Unlike a resume it leaves the popup base on, and it doesn't
// touch m_bPaused, which is up to the caller.
void KelvorDrovik::HidePauseScreen()
{
    if (PopupManager* popups = m_PopupManager.Get())
        Show(popups->m_base, true);
    Show(m_PauseForfeitConfirm, false);
    Show(m_PauseScreen, false);
}

void KelvorDrovik::MainMenuButtonPressed()
{
    if (!m_bPaused || m_bLeftGame)
        return;
    m_bPaused = false;
    ClearAchievements();
    // Chosen before LeaveGame, because that call already heads for the front end.
    IScreenManager::s_onStartScreen = StartScreen::MainMenu;
    if (INetwork* network = INetwork::m_Network.Get())
        network->Disconnect();
    HidePauseScreen();
    LeaveGame();
}

void KelvorDrovik::OnOnlineLobbyButtonPressed()
{
    if (!m_bPaused || m_bLeftGame)
        return;
    ClearAchievements();
    m_bPaused = false;
    HidePauseScreen();
    // The connection is kept here, unlike on the way to the main menu, and it decides the screen:
    // the lobby needs a server, so without one the player gets the offline list.
    IScreenManager::s_onStartScreen = IsConnected() ? StartScreen::OnlineLobby : StartScreen::OfflineResume;
    LeaveGame();
}

// s_onStartScreen keeps the value it had.
void KelvorDrovik::GameListButtonPressed()
{
    if (!m_bPaused || m_bLeftGame)
        return;
    m_bPaused = false;
    LeaveGame();
}

void KelvorDrovik::OnForfeitButtonPressed()
{
    if (!m_bPaused)
        return;
    if (platform::ui::Text* label = m_pauseForfeitConfirmText.Get())
        label->SetText(IsOnlineGame() ? k_ForfeitOnlineText : k_ForfeitLocalText);
    Show(m_PauseForfeitConfirm, true);
}

void KelvorDrovik::OnForfeitConfirmationPopupPressed(bool bConfirm)
{
    Show(m_PauseForfeitConfirm, false);
    if (!bConfirm || m_bLeftGame)
        return;
    // The queue is committed here and once more after the forfeit has gone out, so anything queued
    // in between is written too.
    CommitAchievements();
    if (IsConnected())
        IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
    else if (IsTutorialGame())
        IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
    else {
        // Counting the forfeit and deleting the save are separate questions. A local hotseat game
        // loses its save but counts no forfeit, a local game of another kind does both, and an
        // online game whose connection is gone counts the forfeit and deletes nothing.
        if (KelvorLib::GetIsHotseatGame() == 0)
            m_GameOver->CountForfeit();
        IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
        // An online game has no save slot.
        if (!IsOnlineGame())
            m_GameOver->DeleteSaveFiles();
    }
    // Has to run before LeaveGame, which exits the game whose ID is read here.
    KelvorLib::NetworkForfeitGame(KelvorLib::GetCurrentGameID(), 0);
    HidePauseScreen();
    CommitAchievements();
    // Paused stays set: the frame loop must not run on while the scene goes.
    LeaveGame();
}

// The option is chosen only if it can still be selected. The button goes away either way, so a
// late press does no more than hide it.
void KelvorDrovik::OnActionButtonNonePressed()
{
    if (GameOptions::IsSelectableHint(engine::records::SelectionHint::NONE))
        GameOptions::SelectOptionByHint(engine::records::SelectionHint::NONE);
    Show(m_ActionConfirmButton_None, false);
}

void KelvorDrovik::OnActionButtonContinuePressed()
{
    Show(m_ActionConfirmButton_Continue, false);
}

void KelvorDrovik::HideCommitAndBanners()
{
    Show(m_ActionConfirmButton_Undo, false);
    Show(m_ActionConfirmButton_Commit, false);
    Show(m_ActionConfirmButton_DefconWarning, false);
    Show(m_ActionConfirmButton_VictoryUSSR, false);
    Show(m_ActionConfirmButton_VictoryUSA, false);
}

void KelvorDrovik::OnActionConfirmButtonCommitPressed()
{
    HideCommitAndBanners();
    // A second press, or one after the library dropped the moves, has nothing to commit: it must
    // neither claim the turn is over nor commit achievements for it.
    if (KelvorLib::HasTemporaryMoveBuffer() == 0)
        return;
    KelvorLib::CommitTemporaryMoveBuffer();
    GameOptions::SetWaitingMessage();
    CommitAchievements();
}

void KelvorDrovik::OnActionConfirmButtonUndoPressed()
{
    // Without provisional moves there is nothing to take back, and the pending events are the
    // library's answer to the last revert: they must still be shown.
    if (KelvorLib::HasTemporaryMoveBuffer() == 0 || !m_GameWorld) {
        Show(m_ActionConfirmButton_Undo, false);
        return;
    }
    PopupManager* popups = m_PopupManager.Get();
    if (popups != nullptr)
        popups->SetPopup(EPopups::NONE);
    HideCommitAndBanners();
    // Must come before the revert. The library answers a revert with new events, and dropping them
    // afterwards would lose that answer.
    DropPendingEvents();
    GameOptions::Reset();
    KelvorLib::RevertTemporaryMoveBuffer();
    m_RevealedHeadlineCardUSSR = false;
    m_RevealedHeadlineCardUS = false;
    m_RevealCardPlayerIndex = -1;
    // Reads the library's state, so it has to follow the revert; before it, the world would be
    // rebuilt with the moves still in place.
    m_GameWorld->Rebuild(m_LocalPlayerIndex);
    m_Flights->DropPendingUpdates();
    // Needs the rebuilt world: if the undone move took DEFCON from 3 to 2, m_DefconLevel is back
    // at 3 here and the music follows it.
    if (IMusicHandler_Kelvor* music = m_musicHandler.Get())
        music->SetNewDefconMusic(m_GameWorld->m_DefconLevel);
    SetLocalSuperpowerAppearance();
    RebuildCrisisCardResolution();
    if (popups != nullptr)
        popups->RebuildPopups();
    if (IGameLog* log = m_GameLog.Get())
        log->ResetGameLog();
    ClearAchievements();
}

void KelvorDrovik::OnGameOverButtonPressed()
{
    m_GameOver->OnGameOverButtonPressed();
}

// The rematch popup is accepted too, since this button also serves to turn a rematch down.
void KelvorDrovik::OnNetworkGameOverButtonPressed()
{
    const PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr
        || (popups->GetActivePopup() != EPopups::DETAILS_GAME_OVER
            && popups->GetActivePopup() != EPopups::DETAILS_REMATCH))
        return;
    if (IsOnlineGame() && !m_bLeftGame) {
        KelvorLib::NetworkGameFinished();
        IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
        LeaveGame();
    }
    CommitAchievements();
}

void KelvorDrovik::OnNetworkRematchButtonPressed()
{
    const PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr || popups->GetActivePopup() != EPopups::DETAILS_REMATCH)
        return;
    if (IsOnlineGame() && !m_bLeftGame) {
        // The game ID is read while the game is still current, before LeaveGame exits it.
        KelvorLib::NetworkRematchGame(KelvorLib::GetCurrentGameID());
        IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
        LeaveGame();
    }
    CommitAchievements();
}

void KelvorDrovik::OpenRegionScoring(int32_t region)
{
    PopupManager* popups = m_PopupManager.Get();
    auto* scoring = popups != nullptr ? popups->GetPopupAs<IActionPopup_Scoring>(EPopups::SCORING) : nullptr;
    if (scoring == nullptr)
        return;
    // The popup is filled before it is shown, so it never opens with the region of an earlier
    // press.
    scoring->UpdateDisplayNoCard(region, *this);
    popups->SetPopup(EPopups::SCORING);
    PlaySoundEffect(SoundEffects::OpenScore);
}

// Ignored while a popup is active, so a press on the map can't replace what the player has open.
void KelvorDrovik::OnMapScorePanelPressed(int32_t region)
{
    const PopupManager* popups = m_PopupManager.Get();
    if (popups != nullptr && !popups->HasActivePopup())
        OpenRegionScoring(region);
}

void KelvorDrovik::OnMapDetailsPopupFinalScoringRegionPressed(int32_t region)
{
    const PopupManager* popups = m_PopupManager.Get();
    // The scoring popup's Check button comes back here while m_bFinalScoring is set.
    if (popups != nullptr && popups->GetActivePopup() == EPopups::DETAILS_FINAL_SCORING)
        OpenRegionScoring(region);
}

void KelvorDrovik::OnMapDetailsPopupFinalScoringDonePressed(int32_t)
{
    PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr || popups->GetActivePopup() != EPopups::DETAILS_FINAL_SCORING)
        return;
    // Cleared before the popup closes, because a set flag sends the scoring popup's button back to
    // final scoring.
    m_bFinalScoring = false;
    popups->SetPopup(EPopups::NONE);
}

// A press closes the popup if it is the active one and opens it only if none is. With the space
// race open, a press on DEFCON does nothing until the space race is closed.
void KelvorDrovik::ToggleDetailsPopup(EPopups id)
{
    PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr)
        return;
    if (popups->GetActivePopup() == id)
        popups->SetPopup(EPopups::NONE);
    else if (!popups->HasActivePopup() && popups->GetPopup(id) != nullptr)
        popups->SetPopup(id);
}

void KelvorDrovik::OnHUDSpaceRacePressed()
{
    ToggleDetailsPopup(EPopups::DETAILS_SPACE_RACE);
}

void KelvorDrovik::OnHUDDefconPressed()
{
    ToggleDetailsPopup(EPopups::DETAILS_DEFCON);
}

void KelvorDrovik::OnHUDTurnTrackPressed()
{
    ToggleDetailsPopup(EPopups::DETAILS_TURN_TRACK);
}

void KelvorDrovik::OnHotseatScreenPressed()
{
    if (!m_bWaitingAfterTurn)
        return;
    // The switch happens while the overlay is still up, and clearing m_bWaitingAfterTurn keeps a
    // second press from switching again.
    SwitchToPlayer();
    if (IHotseatOverlay* overlay = m_HotseatScreen.Get())
        overlay->SetIsVisible(false);
    m_bWaitingAfterTurn = false;
}

void KelvorDrovik::OnOstrelHelpPressed()
{
    if (ICrisisCardResultPanel* panel = m_CrisisCardResultPanel.Get())
        panel->GetObject()->SetActive(!panel->GetObject()->IsActiveSelf());
}

// Doesn't test m_bLeftGame itself, so callers check it first, and any start screen must be set by
// then. If there is no screen manager, the app is asked to quit instead.
void KelvorDrovik::LeaveGame()
{
    m_bLeftGame = true;
    KelvorLib::ExitCurrentGame();
    // Nothing of the game left may be saved into its slot any more.
    SaveSlot::Release();
    if (IScreenManager* screens = IScreenManager::instance.Get())
        screens->GoToFrontEndScreens(false, 0.0f, false);
    else if (m_Device != nullptr) {
        platform::log::Message("KelvorDrovik: no front end to return to, the app quits");
        m_Device->RequestQuit();
    }
}

void KelvorDrovik::CommitAchievements()
{
    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->CommitQueue();
}

void KelvorDrovik::ClearAchievements()
{
    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->ClearQueue();
}

}
