#include "game/KelvorDrovik.h"

#include "engine/KelvorLib.h"
#include "game/IActionPopup_Scoring.h"
#include "game/IDetailsPopup_GameOver.h"
#include "game/IDetailsPopup_OnlinePlayerRating.h"
#include "game/GameOptions.h"
#include "game/INetwork.h"
#include "game/IProfileManager.h"
#include "game/IScreenManager.h"
#include "game/IUI_InGamePause.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <filesystem>
#include <system_error>

namespace game {

using engine::KelvorLib;
using engine::records::EScenario;
using engine::records::GameOverType;
using EPlayer = GameWorld::EPlayer;
using StartScreen = IScreenManager::SceneNameRefs;

namespace {

constexpr const char* k_ForfeitOnlineText = "\nForfeiting a game will count against your <i>Player Rating</i>";
constexpr const char* k_ForfeitLocalText = "This will remove the game\nfrom your Game List";
// A win against an opponent rated this much higher counts an achievement.
constexpr int32_t k_RatingGapAchievement = 300;
constexpr int32_t k_DominationState = 2;
constexpr std::size_t k_DominatedRegionsLooked = 6;
constexpr int32_t k_DominatedRegionsAchievement = 4;
constexpr int32_t k_LeadAchievement = 18;
constexpr int32_t k_EarlyWarLastTurn = 3;
constexpr int32_t k_SpaceRaceTop = 8;

struct EndTypeAchievement
{
    GameOverType endType;
    EAchievements achievement;
};
constexpr std::array<EndTypeAchievement, 6> k_EndTypeAchievements { {
    { GameOverType::VictoryPoints, EAchievements::WinBy20VP },
    { GameOverType::EuropeControl, EAchievements::WinByEuropeControl },
    { GameOverType::FinalScoring, EAchievements::WinByFinalScoring },
    { GameOverType::DEFCON, EAchievements::WinByDEFCON1 },
    { GameOverType::CubanMissileCrisis, EAchievements::WinByCubanMissileCrisis },
    { GameOverType::Wargames, EAchievements::WinByWargames },
} };

void Show(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bActive)
{
    if (auto* target = object.Get())
        target->SetActive(bActive);
}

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

// The win and loss counters of the side a player played, in the scenario's group.
uint32_t& ResultCounter(IProfileManager::OfflineProfileEntry& profile, EPlayer side, bool bWon, bool bStandard)
{
    if (side == EPlayer::USSR)
        return bWon ? (bStandard ? profile.USSR_wins : profile.USSR_wins_var)
                    : (bStandard ? profile.USSR_losses : profile.USSR_losses_var);
    return bWon ? (bStandard ? profile.USA_wins : profile.USA_wins_var)
                : (bStandard ? profile.USA_losses : profile.USA_losses_var);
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
    Show(m_PauseForfeitConfirm, false);
}

void KelvorDrovik::ResumeButtonPressed()
{
    if (!m_bPaused)
        return;
    m_bPaused = false;
    if (PopupManager* popups = m_PopupManager.Get(); popups != nullptr && !popups->HasActiveOrHiddenPopup())
        Show(popups->m_base, false);
    if (auto* panel = m_PauseScreen.Get())
    {
        panel->SetActive(false);
        Show(m_PauseForfeitConfirm, false);
        if (auto* sound = panel->GetComponent<IUI_InGamePause>())
            sound->OnExit();
    }
    ReadAnnouncementsSetting();
    // The tutorial shows its announcements whatever the setting, as it did before the pause.
    if (m_announcementType == EAnnouncementType::Off && IsTutorialGame())
        m_announcementType = EAnnouncementType::Automatic;
}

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
    IScreenManager::s_onStartScreen = IsConnected() ? StartScreen::OnlineLobby : StartScreen::OfflineResume;
    LeaveGame();
}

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
    CommitAchievements();
    if (IsConnected())
        IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
    else if (IsTutorialGame())
        IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
    else
    {
        if (KelvorLib::GetIsHotseatGame() == 0)
            CountForfeit();
        IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
        // An online game has no save slot.
        if (!IsOnlineGame())
            DeleteSaveFiles();
    }
    KelvorLib::NetworkForfeitGame(KelvorLib::GetCurrentGameID(), 0);
    HidePauseScreen();
    CommitAchievements();
    // Paused stays set: the frame loop must not run on while the scene goes.
    LeaveGame();
}

void KelvorDrovik::CountForfeit()
{
    IProfileManager* profiles = FindProfileManager();
    const EPlayer side = GameWorld::m_LocalPlayerSuperpower;
    if (profiles == nullptr || !m_GameWorld || (side != EPlayer::USSR && side != EPlayer::US))
        return;
    const auto info = ReadPlayerInfo(m_GameWorld->m_PlayerID[static_cast<std::size_t>(side)]);
    IProfileManager::OfflineProfileEntry* profile = profiles->GetProfile(info.displayName);
    if (profile == nullptr)
        return;
    const bool bStandard = m_GameWorld->m_GameParameters.scenario == EScenario::STANDARD;
    ++(bStandard ? profile->forfeits : profile->forfeits_var);
    if (!profiles->Save())
        platform::log::Warning("KelvorDrovik: the offline profiles were not saved");
}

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
    if (KelvorLib::HasTemporaryMoveBuffer() == 0 || !m_GameWorld)
    {
        Show(m_ActionConfirmButton_Undo, false);
        return;
    }
    PopupManager* popups = m_PopupManager.Get();
    if (popups != nullptr)
        popups->SetPopup(EPopups::NONE);
    HideCommitAndBanners();
    DropPendingEvents();
    GameOptions::Reset();
    KelvorLib::RevertTemporaryMoveBuffer();
    m_RevealedHeadlineCardUSSR = false;
    m_RevealedHeadlineCardUS = false;
    m_RevealCardPlayerIndex = -1;
    m_GameWorld->Rebuild(m_LocalPlayerIndex);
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
    std::optional<engine::records::GameData::GameFinalScoreState> finalScore;
    {
        std::array<std::byte, k_EventQueryDataSize> buffer {};
        if (KelvorLib::GetGameFinalScoreState(1, buffer.data(), static_cast<int32_t>(buffer.size())) != 0)
            finalScore = engine::records::GameData::GameFinalScoreState::Read(buffer);
    }
    PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr || popups->GetActivePopup() != EPopups::DETAILS_GAME_OVER || m_bLeftGame || !m_GameWorld)
        return;
    const auto* gameOver = popups->GetPopupAs<IDetailsPopup_GameOver>(EPopups::DETAILS_GAME_OVER);
    if (gameOver == nullptr)
        return;
    const GameOverType endType = gameOver->m_EndType;
    const bool bLocalWon = gameOver->m_bIsWinnerUSA == (GameWorld::m_LocalPlayerSuperpower == EPlayer::US);
    const bool bOnline = IsOnlineGame();
    if (bOnline)
        CountOnlineGameOver(bLocalWon, endType);
    else
        EndLocalGame(*gameOver, bLocalWon);
    const bool bGeneralWins = bOnline ? endType != GameOverType::Forfeit : !IsTutorialGame();
    if (!bLocalWon || !bGeneralWins)
        return;
    CountGeneralWin(endType, finalScore);
    if (!bOnline)
        CommitAchievements();
}

void KelvorDrovik::EndLocalGame(const IDetailsPopup_GameOver& gameOver, bool bLocalWon)
{
    const bool bTutorial = IsTutorialGame();
    if (bLocalWon)
        IncrementAchievement(bTutorial ? EAchievements::WinTutorial : EAchievements::WinAgainstAI, 1);
    else if (!bTutorial)
    {
        IncrementAchievement(EAchievements::LoseToAI, 1);
        if (gameOver.m_EndType == GameOverType::FinalScoring)
            IncrementAchievement(EAchievements::LoseToAIByFinalScoring, 1);
    }
    if (IProfileManager* profiles = FindProfileManager())
    {
        const bool bStandard = m_GameWorld->m_GameParameters.scenario == EScenario::STANDARD;
        for (const EPlayer side : { EPlayer::USSR, EPlayer::US })
        {
            const auto info = ReadPlayerInfo(m_GameWorld->m_PlayerID[static_cast<std::size_t>(side)]);
            IProfileManager::OfflineProfileEntry* profile = profiles->GetProfile(info.displayName);
            if (profile == nullptr || info.avatarIndex0 == 0)
                continue;
            ++(bStandard ? profile->completed : profile->completed_var);
            // Each player's profile counts the side that player played.
            ++ResultCounter(*profile, side, (side == EPlayer::US) == gameOver.m_bIsWinnerUSA, bStandard);
        }
        if (!profiles->Save())
            platform::log::Warning("KelvorDrovik: the offline profiles were not saved");
    }
    DeleteSaveFiles();
    IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
    LeaveGame();
    CommitAchievements();
}

void KelvorDrovik::CountOnlineGameOver(bool bLocalWon, GameOverType endType)
{
    if (endType == GameOverType::Forfeit)
        KelvorLib::NetworkForfeitGame(KelvorLib::GetCurrentGameID(), 1);
    else if (bLocalWon)
        IncrementAchievement(EAchievements::WinAnOnlineGame, 1);
    PopupManager* popups = m_PopupManager.Get();
    auto* rating = popups->GetPopupAs<IDetailsPopup_OnlinePlayerRating>(EPopups::DETAILS_REMATCH);
    if (rating == nullptr)
        return;
    rating->UpdateDisplay();
    const bool bLocalUS = GameWorld::m_LocalPlayerSuperpower == EPlayer::US;
    const int32_t local = bLocalUS ? rating->m_USA_OldRating : rating->m_USSR_OldRating;
    const int32_t opponent = bLocalUS ? rating->m_USSR_OldRating : rating->m_USA_OldRating;
    if (bLocalWon && opponent >= local + k_RatingGapAchievement)
        IncrementAchievement(EAchievements::WinAnOnlineGameWith300RatingDiff, 1);
    popups->SetPopup(EPopups::DETAILS_REMATCH);
}

void KelvorDrovik::CountGeneralWin(GameOverType endType,
                                   const std::optional<engine::records::GameData::GameFinalScoreState>& finalScore)
{
    const bool bLocalUS = GameWorld::m_LocalPlayerSuperpower == EPlayer::US;
    IncrementAchievement(bLocalUS ? EAchievements::WinAsUSA : EAchievements::WinAsUSSR, 1);
    if ((bLocalUS ? m_Stats_MaxVpUSSR : m_Stats_MaxVpUSA) >= k_LeadAchievement)
        IncrementAchievement(EAchievements::WinAfterOppHas18VP, 1);
    if (m_GameWorld->m_Turn <= k_EarlyWarLastTurn)
        IncrementAchievement(EAchievements::WinInEarlyWar, 1);
    if (m_GameWorld->m_SpaceRaceTrack[bLocalUS ? 1 : 0] >= k_SpaceRaceTop)
        IncrementAchievement(EAchievements::WinAfterMaxingSpaceRace, 1);
    if (m_Stats_SpaceRaceAttemps == 0)
        IncrementAchievement(EAchievements::WinWithoutSpaceRaceAttempt, 1);
    if (finalScore)
    {
        int32_t dominated = 0;
        for (std::size_t i = 0; i < k_DominatedRegionsLooked; ++i)
        {
            const auto& region = finalScore->region[i];
            const uint16_t opponentState = bLocalUS ? region.player_score_state_ussr : region.player_score_state_usa;
            dominated += opponentState >= k_DominationState ? 1 : 0;
        }
        if (dominated >= k_DominatedRegionsAchievement)
            IncrementAchievement(EAchievements::WinByVPWhenOppDominates4Regions, 1);
    }
    for (const EndTypeAchievement& entry : k_EndTypeAchievements)
        if (entry.endType == endType)
            IncrementAchievement(entry.achievement, 1);
}

void KelvorDrovik::OnNetworkGameOverButtonPressed()
{
    const PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr
        || (popups->GetActivePopup() != EPopups::DETAILS_GAME_OVER
            && popups->GetActivePopup() != EPopups::DETAILS_REMATCH))
        return;
    if (IsOnlineGame() && !m_bLeftGame)
    {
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
    if (IsOnlineGame() && !m_bLeftGame)
    {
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
    scoring->UpdateDisplayNoCard(region, *this);
    popups->SetPopup(EPopups::SCORING);
    PlaySoundEffect(SoundEffects::OpenScore);
}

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
    m_bFinalScoring = false;
    popups->SetPopup(EPopups::NONE);
}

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

void KelvorDrovik::LeaveGame()
{
    m_bLeftGame = true;
    KelvorLib::ExitCurrentGame();
    // Nothing of the game left may be saved into its slot any more.
    SaveSlot::Release();
    if (IScreenManager* screens = IScreenManager::instance.Get())
        screens->GoToFrontEndScreens(false, 0.0f, false);
    else if (m_Device != nullptr)
    {
        platform::log::Message("KelvorDrovik: no front end to return to, the app quits");
        m_Device->RequestQuit();
    }
}

void KelvorDrovik::DeleteSaveFiles()
{
    const SaveSlot::Names names = SaveSlot::Current().IsSet() ? SaveSlot::Release() : m_FinishedSlot;
    if (!names.IsSet())
        return;
    for (const std::string* file : { &names.shortFilename, &names.fullFilename })
    {
        std::error_code error;
        std::filesystem::remove(*file, error);
        if (error)
            platform::log::Warning("KelvorDrovik: could not delete '{}': {}", *file, error.message());
    }
}

IProfileManager* KelvorDrovik::FindProfileManager() const
{
    auto* world = GetWorld();
    auto* screenManager = world != nullptr ? world->Find("/ScreenManager") : nullptr;
    return screenManager != nullptr ? screenManager->GetComponent<IProfileManager>() : nullptr;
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
