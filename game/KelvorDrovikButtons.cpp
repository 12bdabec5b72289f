// The in-game buttons bound in the scene, handed to the collaborators that act on them; and the
// way out of a game that every one of them takes.
#include "game/KelvorDrovik.h"

#include "engine/KelvorLib.h"
#include "game/ActionButtons.h"
#include "game/GameOverFlow.h"
#include "game/HotseatHandOver.h"
#include "game/IScreenManager.h"
#include "game/PauseMenu.h"
#include "game/TableDetails.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace game {

using engine::KelvorLib;

void KelvorDrovik::OnApplicationPause(bool paused)
{
    m_Pause->OnApplicationPause(paused);
}

void KelvorDrovik::PauseButtonPressed()
{
    m_Pause->Pause();
}

void KelvorDrovik::ResumeButtonPressed()
{
    m_Pause->Resume();
}

void KelvorDrovik::MainMenuButtonPressed()
{
    m_Pause->LeaveForMainMenu();
}

void KelvorDrovik::OnOnlineLobbyButtonPressed()
{
    m_Pause->LeaveForOnlineLobby();
}

void KelvorDrovik::GameListButtonPressed()
{
    m_Pause->LeaveForGameList();
}

void KelvorDrovik::OnForfeitButtonPressed()
{
    m_Pause->AskForfeit();
}

void KelvorDrovik::OnForfeitConfirmationPopupPressed(bool bConfirm)
{
    m_Pause->OnForfeitConfirmation(bConfirm);
}

void KelvorDrovik::OnActionButtonNonePressed()
{
    m_Buttons->OnNonePressed();
}

void KelvorDrovik::OnActionButtonContinuePressed()
{
    m_Buttons->OnContinuePressed();
}

void KelvorDrovik::OnActionConfirmButtonCommitPressed()
{
    m_Buttons->OnCommitPressed();
}

void KelvorDrovik::OnActionConfirmButtonUndoPressed()
{
    m_Buttons->OnUndoPressed();
}

void KelvorDrovik::OnGameOverButtonPressed()
{
    m_GameOver->OnGameOverButtonPressed();
}

void KelvorDrovik::OnNetworkGameOverButtonPressed()
{
    m_GameOver->OnNetworkGameOverButtonPressed();
}

void KelvorDrovik::OnNetworkRematchButtonPressed()
{
    m_GameOver->OnNetworkRematchButtonPressed();
}

void KelvorDrovik::OnMapScorePanelPressed(int32_t region)
{
    m_Details->OnScorePanelPressed(region);
}

void KelvorDrovik::OnMapDetailsPopupFinalScoringRegionPressed(int32_t region)
{
    m_Details->OnFinalScoringRegionPressed(region);
}

void KelvorDrovik::OnMapDetailsPopupFinalScoringDonePressed(int32_t)
{
    m_Details->OnFinalScoringDonePressed();
}

void KelvorDrovik::OnHUDSpaceRacePressed()
{
    m_Details->Toggle(EPopups::DETAILS_SPACE_RACE);
}

void KelvorDrovik::OnHUDDefconPressed()
{
    m_Details->Toggle(EPopups::DETAILS_DEFCON);
}

void KelvorDrovik::OnHUDTurnTrackPressed()
{
    m_Details->Toggle(EPopups::DETAILS_TURN_TRACK);
}

void KelvorDrovik::OnHotseatScreenPressed()
{
    m_HandOver->OnScreenPressed();
}

void KelvorDrovik::OnOstrelHelpPressed()
{
    m_Details->ToggleCrisisResults();
}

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
