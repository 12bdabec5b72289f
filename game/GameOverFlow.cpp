// The end of a game on the game-over popup: the statistics of the profiles, the achievements and
// the save files of a local game; the online rating display and its achievements.
#include "game/GameOverFlow.h"

#include "engine/KelvorLib.h"
#include "game/IDetailsPopup_GameOver.h"
#include "game/IDetailsPopup_OnlinePlayerRating.h"
#include "game/IProfileManager.h"
#include "game/IScreenManager.h"
#include "game/KelvorDrovik.h"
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

// A win against an opponent rated this much higher counts an achievement.
constexpr int32_t k_RatingGapAchievement = 300;
// Lowest region state counted as dominated; higher states count too.
constexpr int32_t k_DominationState = 2;
constexpr std::size_t k_DominatedRegionsLooked = 6;
// At least this many of the regions looked at must count: opponent states 2, 3, 0, 2, 1 and 2 give
// four, just enough.
constexpr int32_t k_DominatedRegionsAchievement = 4;
constexpr int32_t k_LeadAchievement = 18;
// Inclusive: a win on turn 3 counts, one on turn 4 does not.
constexpr int32_t k_EarlyWarLastTurn = 3;
constexpr int32_t k_SpaceRaceTop = 8;

struct EndTypeAchievement
{
    GameOverType endType;
    EAchievements achievement;
};
// Each row ties one way of ending the game to its achievement; an end type without a row, such as
// Forfeit, earns nothing here.
constexpr std::array<EndTypeAchievement, 6> k_EndTypeAchievements { {
    { GameOverType::VictoryPoints, EAchievements::WinBy20VP },
    { GameOverType::EuropeControl, EAchievements::WinByEuropeControl },
    { GameOverType::FinalScoring, EAchievements::WinByFinalScoring },
    { GameOverType::DEFCON, EAchievements::WinByDEFCON1 },
    { GameOverType::CubanMissileCrisis, EAchievements::WinByCubanMissileCrisis },
    { GameOverType::Wargames, EAchievements::WinByWargames },
} };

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
    // The reference lets the caller increment the chosen counter in place: a USSR win outside the
    // standard scenario returns USSR_wins_var. A side other than USSR takes the USA counters.
    if (side == EPlayer::USSR)
        return bWon ? (bStandard ? profile.USSR_wins : profile.USSR_wins_var)
                    : (bStandard ? profile.USSR_losses : profile.USSR_losses_var);
    return bWon ? (bStandard ? profile.USA_wins : profile.USA_wins_var)
                : (bStandard ? profile.USA_losses : profile.USA_losses_var);
}

}

// Without the popup nothing happens at all: the save slot, the pending events and the music stay
// as they are. Otherwise the popup is filled first and shown last.
void GameOverFlow::Open(int32_t winnerID, GameOverType endType)
{
    PopupManager* popups = m_Controller.GetPopupManager();
    auto* gameOver
        = popups != nullptr ? popups->GetPopupAs<IDetailsPopup_GameOver>(EPopups::DETAILS_GAME_OVER) : nullptr;
    if (gameOver == nullptr)
        return;
    // The names are kept for DeleteSaveFiles, which runs later, on the button press. The test
    // keeps names from an earlier call from being overwritten when no slot is set.
    if (SaveSlot::Current().IsSet())
        m_FinishedSlot = SaveSlot::Release();
    gameOver->UpdateDisplay(winnerID, endType);
    // What the batch still holds (announcements of a turn that will not come) must not open over
    // the end of the game.
    m_Controller.DropPendingEvents();
    // A draw has no victor whose music could play.
    if (IMusicHandler_Kelvor* music = m_Controller.m_musicHandler.Get(); music != nullptr && !gameOver->m_bIsDraw)
        music->PlayVictoryMusic(gameOver->m_bIsWinnerUSA);
    popups->SetPopup(EPopups::DETAILS_GAME_OVER);
}

// Counts the result when the player confirms it: first what is particular to an online or a local
// game, then the achievements both kinds of win share. Nothing is counted unless the game-over
// popup is active and the game has not been left.
void GameOverFlow::OnGameOverButtonPressed()
{
    // Asked for first, because EndLocalGame leaves the game further down. A zero result leaves it
    // empty, and only the region achievement is then skipped.
    std::optional<engine::records::GameData::GameFinalScoreState> finalScore;
    {
        std::array<std::byte, KelvorDrovik::k_EventQueryDataSize> buffer {};
        if (KelvorLib::GetGameFinalScoreState(1, buffer.data(), static_cast<int32_t>(buffer.size())) != 0)
            finalScore = engine::records::GameData::GameFinalScoreState::Read(buffer);
    }
    PopupManager* popups = m_Controller.GetPopupManager();
    if (popups == nullptr || popups->GetActivePopup() != EPopups::DETAILS_GAME_OVER || m_Controller.HasLeftGame()
        || m_Controller.GetGameWorld() == nullptr)
        return;
    const auto* gameOver = popups->GetPopupAs<IDetailsPopup_GameOver>(EPopups::DETAILS_GAME_OVER);
    if (gameOver == nullptr)
        return;
    const GameOverType endType = gameOver->m_EndType;
    // Comparing two booleans covers both sides: with a USSR winner and a local USSR player, false
    // equals false and gives a win. A draw is never a local win.
    const bool bLocalWon
        = !gameOver->m_bIsDraw && gameOver->m_bIsWinnerUSA == (GameWorld::m_LocalPlayerSuperpower == EPlayer::US);
    const bool bOnline = IsOnlineGame();
    if (bOnline)
        CountOnlineGameOver(bLocalWon, endType);
    else
        EndLocalGame(*gameOver, bLocalWon);
    // An online win by forfeit and a tutorial win stay out of the general achievements; another
    // local win counts whatever its end type.
    const bool bGeneralWins = bOnline ? endType != GameOverType::Forfeit : !IsTutorialGame();
    if (!bLocalWon || !bGeneralWins)
        return;
    CountGeneralWin(endType, finalScore);
    // EndLocalGame has already committed its own achievements, so those added since need a second
    // commit. Online, the commit waits for the network buttons.
    if (!bOnline)
        m_Controller.CommitAchievements();
}

// Leaves a finished online game for the lobby. Both popups are accepted, because
// CountOnlineGameOver keeps the game-over popup up when the rating popup cannot be found.
void GameOverFlow::OnNetworkGameOverButtonPressed()
{
    const PopupManager* popups = m_Controller.GetPopupManager();
    if (popups == nullptr
        || (popups->GetActivePopup() != EPopups::DETAILS_GAME_OVER
            && popups->GetActivePopup() != EPopups::DETAILS_REMATCH))
        return;
    if (IsOnlineGame() && !m_Controller.HasLeftGame()) {
        KelvorLib::NetworkGameFinished();
        IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
        m_Controller.LeaveGame();
    }
    m_Controller.CommitAchievements();
}

void GameOverFlow::OnNetworkRematchButtonPressed()
{
    const PopupManager* popups = m_Controller.GetPopupManager();
    if (popups == nullptr || popups->GetActivePopup() != EPopups::DETAILS_REMATCH)
        return;
    if (IsOnlineGame() && !m_Controller.HasLeftGame()) {
        KelvorLib::NetworkRematchGame(KelvorLib::GetCurrentGameID());
        IScreenManager::s_onStartScreen = StartScreen::OnlineLobby;
        m_Controller.LeaveGame();
    }
    m_Controller.CommitAchievements();
}

void GameOverFlow::EndLocalGame(const IDetailsPopup_GameOver& gameOver, bool bLocalWon)
{
    // A win counts either the tutorial's achievement or the one against the AI, not both; a draw
    // or a lost tutorial counts none.
    const bool bTutorial = IsTutorialGame();
    if (bLocalWon)
        m_Controller.IncrementAchievement(bTutorial ? EAchievements::WinTutorial : EAchievements::WinAgainstAI, 1);
    else if (!bTutorial && !gameOver.m_bIsDraw) {
        m_Controller.IncrementAchievement(EAchievements::LoseToAI, 1);
        if (gameOver.m_EndType == GameOverType::FinalScoring)
            m_Controller.IncrementAchievement(EAchievements::LoseToAIByFinalScoring, 1);
    }
    // Without a profile manager the statistics are skipped, but the save files are still deleted
    // and the game is still left.
    if (IProfileManager* profiles = FindProfileManager()) {
        const bool bStandard = m_Controller.GetGameWorld()->m_GameParameters.scenario == EScenario::STANDARD;
        for (const EPlayer side : { EPlayer::USSR, EPlayer::US }) {
            const auto info
                = m_Controller.ReadPlayerInfo(m_Controller.GetGameWorld()->m_PlayerID[static_cast<std::size_t>(side)]);
            IProfileManager::OfflineProfileEntry* profile = profiles->GetProfile(info.displayName);
            if (profile == nullptr || info.avatarIndex0 == 0)
                continue;
            // With a US winner, the US pass below compares true with true, a win, and the USSR
            // pass false with true, a loss. A draw adds to the completed games alone.
            ++(bStandard ? profile->completed : profile->completed_var);
            // Each player's profile counts the side that player played; a draw is neither a win nor a loss.
            if (!gameOver.m_bIsDraw)
                ++ResultCounter(*profile, side, (side == EPlayer::US) == gameOver.m_bIsWinnerUSA, bStandard);
        }
        if (!profiles->Save())
            platform::log::Warning("KelvorDrovik: the offline profiles were not saved");
    }
    DeleteSaveFiles();
    IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
    m_Controller.LeaveGame();
    m_Controller.CommitAchievements();
}

void GameOverFlow::CountOnlineGameOver(bool bLocalWon, GameOverType endType)
{
    // A forfeit is reported to the library and counts no online win, even for the local winner.
    if (endType == GameOverType::Forfeit)
        KelvorLib::NetworkForfeitGame(KelvorLib::GetCurrentGameID(), 1);
    else if (bLocalWon)
        m_Controller.IncrementAchievement(EAchievements::WinAnOnlineGame, 1);
    PopupManager* popups = m_Controller.GetPopupManager();
    auto* rating = popups->GetPopupAs<IDetailsPopup_OnlinePlayerRating>(EPopups::DETAILS_REMATCH);
    if (rating == nullptr)
        return;
    // The ratings are 0 until the server's result has come: the gap is judged once it has.
    rating->m_OnRatingsArrived
        = [controller = platform::scene::Handle<KelvorDrovik>(&m_Controller),
           popup = platform::scene::Handle<IDetailsPopup_OnlinePlayerRating>(rating), bLocalWon] {
              // The ratings can arrive after the controller or the popup has gone, so both are
              // held by handle and looked up again here.
              KelvorDrovik* kd = controller.Get();
              const IDetailsPopup_OnlinePlayerRating* shown = popup.Get();
              if (kd == nullptr || shown == nullptr || !bLocalWon)
                  return;
              const bool bLocalUS = GameWorld::m_LocalPlayerSuperpower == EPlayer::US;
              const int32_t local = bLocalUS ? shown->m_USA_OldRating : shown->m_USSR_OldRating;
              const int32_t opponent = bLocalUS ? shown->m_USSR_OldRating : shown->m_USA_OldRating;
              // With 1500 for the local player, an opponent at 1800 qualifies and one at 1799 does
              // not.
              if (opponent >= local + k_RatingGapAchievement)
                  kd->IncrementAchievement(EAchievements::WinAnOnlineGameWith300RatingDiff, 1);
          };
    // The callback is in place before the display is updated, so ratings that arrive during the
    // update are not missed.
    rating->UpdateDisplay();
    popups->SetPopup(EPopups::DETAILS_REMATCH);
}

// The tests are independent, so one win can count several achievements: a US win by DEFCON on turn
// 3 counts at least WinAsUSA, WinInEarlyWar and WinByDEFCON1.
void GameOverFlow::CountGeneralWin(GameOverType endType,
                                   const std::optional<engine::records::GameData::GameFinalScoreState>& finalScore)
{
    const bool bLocalUS = GameWorld::m_LocalPlayerSuperpower == EPlayer::US;
    m_Controller.IncrementAchievement(bLocalUS ? EAchievements::WinAsUSA : EAchievements::WinAsUSSR, 1);
    // The opponent's highest score is the one read, hence the crossed sides.
    if ((bLocalUS ? m_Controller.m_Stats_MaxVpUSSR : m_Controller.m_Stats_MaxVpUSA) >= k_LeadAchievement)
        m_Controller.IncrementAchievement(EAchievements::WinAfterOppHas18VP, 1);
    if (m_Controller.GetGameWorld()->m_Turn <= k_EarlyWarLastTurn)
        m_Controller.IncrementAchievement(EAchievements::WinInEarlyWar, 1);
    if (m_Controller.GetGameWorld()->m_SpaceRaceTrack[bLocalUS ? 1 : 0] >= k_SpaceRaceTop)
        m_Controller.IncrementAchievement(EAchievements::WinAfterMaxingSpaceRace, 1);
    if (m_Controller.m_Stats_SpaceRaceAttemps == 0)
        m_Controller.IncrementAchievement(EAchievements::WinWithoutSpaceRaceAttempt, 1);
    if (finalScore) {
        int32_t dominated = 0;
        for (std::size_t i = 0; i < k_DominatedRegionsLooked; ++i) {
            const auto& region = finalScore->region[i];
            const uint16_t opponentState = bLocalUS ? region.player_score_state_ussr : region.player_score_state_usa;
            dominated += opponentState >= k_DominationState ? 1 : 0;
        }
        if (dominated >= k_DominatedRegionsAchievement)
            m_Controller.IncrementAchievement(EAchievements::WinByVPWhenOppDominates4Regions, 1);
    }
    for (const EndTypeAchievement& entry : k_EndTypeAchievements)
        if (entry.endType == endType)
            m_Controller.IncrementAchievement(entry.achievement, 1);
}

// Records a forfeit by the local player in that player's offline profile, in the scenario's group.
// Only the forfeit counter changes; neither a completed game nor a loss is added.
void GameOverFlow::CountForfeit()
{
    IProfileManager* profiles = FindProfileManager();
    const EPlayer side = GameWorld::m_LocalPlayerSuperpower;
    // A side other than USSR or US is refused, because the value is used below as an index into
    // m_PlayerID.
    if (profiles == nullptr || m_Controller.GetGameWorld() == nullptr || (side != EPlayer::USSR && side != EPlayer::US))
        return;
    const auto info
        = m_Controller.ReadPlayerInfo(m_Controller.GetGameWorld()->m_PlayerID[static_cast<std::size_t>(side)]);
    IProfileManager::OfflineProfileEntry* profile = profiles->GetProfile(info.displayName);
    if (profile == nullptr)
        return;
    const bool bStandard = m_Controller.GetGameWorld()->m_GameParameters.scenario == EScenario::STANDARD;
    ++(bStandard ? profile->forfeits : profile->forfeits_var);
    if (!profiles->Save())
        platform::log::Warning("KelvorDrovik: the offline profiles were not saved");
}

void GameOverFlow::DeleteSaveFiles()
{
    // Names released in Open wait in m_FinishedSlot; a slot still set now takes precedence. With
    // neither, nothing is deleted.
    const SaveSlot::Names names = SaveSlot::Current().IsSet() ? SaveSlot::Release() : m_FinishedSlot;
    if (!names.IsSet())
        return;
    for (const std::string* file : { &names.shortFilename, &names.fullFilename }) {
        // The error code keeps remove from throwing, so a failure is logged and the other file is
        // still tried. A file that does not exist is no error.
        std::error_code error;
        std::filesystem::remove(*file, error);
        if (error)
            platform::log::Warning("KelvorDrovik: could not delete '{}': {}", *file, error.message());
    }
}

IProfileManager* GameOverFlow::FindProfileManager() const
{
    // Null when the world, the screen manager object or its component is missing; the callers then
    // skip the profile counts.
    auto* world = m_Controller.GetWorld();
    auto* screenManager = world != nullptr ? world->Find("/ScreenManager") : nullptr;
    return screenManager != nullptr ? screenManager->GetComponent<IProfileManager>() : nullptr;
}

}
