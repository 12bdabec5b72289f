#include "game/KelvorDrovik.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/EventDispatcher.h"
#include "game/GameOptions.h"
#include "game/GameOverFlow.h"
#include "game/IActionBannerManager.h"
#include "game/IDetailsPopup_GameOver.h"
#include "game/IDetailsPopup_TurnTrack.h"
#include "game/IHUD_DefconTrack.h"
#include "game/IHUD_SpaceRaceTrack.h"
#include "game/IHUD_TurnTrack.h"
#include "game/IHUD_VictoryPointTrack.h"
#include "game/ILoadLevelSplashScreen.h"
#include "game/INetwork.h"
#include "game/IScreenManager.h"
#include "game/MagnifyPanel.h"
#include "game/OptionList.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"

#include <fmt/format.h>

namespace game {

using engine::KelvorLib;
using engine::records::SelectionHint;

platform::scene::Handle<IGameLog> KelvorDrovik::m_GameLog;

namespace {

void SetActive(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bActive)
{
    if (auto* target = object.Get())
        target->SetActive(bActive);
}

bool IsActiveInHierarchy(const platform::scene::Handle<platform::scene::SceneObject>& object)
{
    const auto* target = object.Get();
    return target != nullptr && target->IsActiveInHierarchy();
}

void SetLabel(const platform::scene::Handle<platform::ui::Text>& label, std::string text)
{
    if (auto* target = label.Get())
        target->SetText(std::move(text));
}

template <typename Track>
void MarkTrack(platform::scene::World* world, const char* path)
{
    if (world != nullptr)
        if (auto* object = world->Find(path))
            if (auto* track = object->GetComponent<Track>())
                track->SetNeedsUpdate();
}

}

KelvorDrovik::KelvorDrovik(const platform::store::PreferenceStore* preferences)
    : m_Preferences(preferences)
    , m_Magnify(std::make_unique<MagnifyPanel>(*this))
    , m_Flights(std::make_unique<MarkerFlights>(*this))
    , m_Dispatcher(std::make_unique<EventDispatcher>(*this))
    , m_GameOver(std::make_unique<GameOverFlow>(*this))
    , m_OptionList(std::make_unique<OptionList>(*this))
{ }

void KelvorDrovik::HandleEvent(const GameEventDecoder::Event& event)
{
    m_Dispatcher->Dispatch(event);
}

KelvorDrovik::~KelvorDrovik() = default;

void KelvorDrovik::Awake()
{
    m_bInitialized = false;
    m_PopupManager = GetObject()->GetComponent<PopupManager>();
    if (PopupManager* popups = m_PopupManager.Get()) {
        const platform::scene::Handle<KelvorDrovik> self(this);
        m_PopupListener = popups->AddOnCurrentPopupChangedCallback([self](EPopups newPopup, EPopups oldPopup) {
            if (KelvorDrovik* controller = self.Get())
                controller->OnCurrentPopupChanged(newPopup, oldPopup);
        });
    }
    ReadAnnouncementsSetting();
    if (auto* world = GetWorld())
        if (auto* screenManager = world->Find("/ScreenManager"))
            if (auto* achievements = screenManager->GetComponent<IAchievementManagerWrapper>()) {
                m_achievementManager = achievements;
                achievements->m_bEnabled = false;
            }
}

void KelvorDrovik::OnDestroy()
{
    if (PopupManager* popups = m_PopupManager.Get())
        popups->RemoveOnCurrentPopupChangedCallback(m_PopupListener);
    if (m_bInitialized) {
        GameOptions::s_OnPromptChanged = nullptr;
        GameOptions::s_OnChoiceSent = nullptr;
    }
}

void KelvorDrovik::ReadAnnouncementsSetting()
{
    constexpr auto byDefault = static_cast<int32_t>(EAnnouncementType::WaitForPlayer);
    m_announcementType = static_cast<EAnnouncementType>(
        m_Preferences != nullptr ? m_Preferences->GetInt("Option_Announcements", byDefault) : byDefault);
}

ITutorialDriver* KelvorDrovik::GetTutorial() const
{
    return GetObject() != nullptr ? GetObject()->GetComponent<ITutorialDriver>() : nullptr;
}

bool KelvorDrovik::IsTutorialRunning() const
{
    const ITutorialDriver* tutorial = GetTutorial();
    return tutorial != nullptr && tutorial->IsRunning();
}

void KelvorDrovik::OnSaveData(std::span<const std::byte> worldData, const engine::records::ShortSaveStruct& summary)
{
    SaveSlot::Write(worldData, summary);
}

void KelvorDrovik::RefreshPlayerIds()
{
    m_LocalPlayerIndex = KelvorLib::GetLocalPlayerIndex();
    m_LocalPlayerInstanceID = KelvorLib::GetLocalPlayerInstanceID();
    m_LocalOpponentPlayerIndex = KelvorLib::GetLocalOpponentPlayerIndex(1);
    m_LocalOpponentInstanceID = KelvorLib::GetLocalOpponentInstanceID(1);
}

void KelvorDrovik::Initialize()
{
    GameOptions::Initialize();
    const platform::scene::Handle<KelvorDrovik> self(this);
    GameOptions::s_OnPromptChanged = [self](const std::string& prompt) {
        if (KelvorDrovik* controller = self.Get())
            controller->ShowOptionPrompt(prompt);
    };
    GameOptions::s_OnChoiceSent = [self](SelectionHint hint) {
        if (KelvorDrovik* controller = self.Get())
            controller->OnOptionSent(hint);
    };
    KelvorLib::SetSaveDataHandler(&KelvorDrovik::OnSaveData);
    // The slot names the last local game started; an online game must never save over it.
    if (KelvorLib::GetIsOnlineGame() != 0)
        SaveSlot::Release();
    m_Events = std::make_unique<GameEventDecoder>();

    m_GameWorld = std::make_unique<GameWorld>(*this);
    m_bPaused = false;
    SetActive(m_Popup_ProfileView, false);
    m_GameWorld->CreateMap();

    m_ChatChannel = KelvorLib::GetCurrentGameID();
    RefreshPlayerIds();
    if (IAnimationControl* control = GetAnimationControl())
        for (const ObjectHandle* tray : { &m_DiscardedCardsTray, &m_RemovedCardsTray })
            control->SetSortCompareFunction(
                tray->Get(), [self](const platform::scene::SceneObject* a, const platform::scene::SceneObject* b) {
                    const KelvorDrovik* controller = self.Get();
                    return controller != nullptr ? controller->CustomSortDiscardedCards(a, b) : 1;
                });

    if (auto* world = GetWorld())
        for (std::size_t i = 0; i < m_scoringPanels.size(); ++i) {
            auto* object
                = world->Find(fmt::format("/MapCanvas/Map/GameMap/RegionScoring/Scoring_{}", k_ScorePanelNames[i]));
            IScorePanel* panel = object != nullptr ? object->GetComponent<IScorePanel>() : nullptr;
            m_scoringPanels[i] = panel;
            if (panel != nullptr)
                panel->m_index = static_cast<int32_t>(i) + 1;
        }

    m_bFinalScoring = false;
    SetActive(m_ActionConfirmButton_Undo, false);
    SetActive(m_ActionConfirmButton_Commit, false);
    SetActive(m_ActionConfirmButton_DefconWarning, false);
    SetActive(m_ActionConfirmButton_VictoryUSSR, false);
    SetActive(m_ActionConfirmButton_VictoryUSA, false);

    if (PopupManager* popups = m_PopupManager.Get())
        if (auto* turnTrack = popups->GetPopupAs<IDetailsPopup_TurnTrack>(EPopups::DETAILS_TURN_TRACK))
            turnTrack->Setup(*this);

    m_GameLog.Reset();
    if (auto* world = GetWorld())
        if (auto* logTray = world->Find("/uGui_HUD/HUD_Lower/LogTray"))
            m_GameLog = logTray->GetComponent<IGameLog>();

    SwitchToPlayer();

    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->m_bEnabled = KelvorLib::GetIsHotseatGame() == 0;
    m_bInitialized = true;

    if (IPopup_Chat* chat = m_Popup_Chat.Get()) {
        const bool bOnline = KelvorLib::GetIsOnlineGame() != 0;
        if (bOnline)
            chat->UpdateDisplay(m_ChatChannel);
        if (auto* chatObject = chat->GetObject())
            chatObject->SetActive(bOnline);
    }
    SetActive(m_TutorialPanelText, false);
    SetActive(m_TutorialPanelControl, false);
    SetActive(m_TutorialPanelBattleground, false);

    if (KelvorLib::GetIsTutorialGame() != 0) {
        if (ITutorialDriver* tutorial = GetTutorial())
            tutorial->StartTutorial();
        if (m_announcementType == EAnnouncementType::Off)
            m_announcementType = EAnnouncementType::Automatic;
    }
}

void KelvorDrovik::RebuildTable()
{
    m_GameWorld->Rebuild(m_LocalPlayerIndex);
    if (IMusicHandler_Kelvor* music = m_musicHandler.Get())
        music->SetNewDefconMusic(m_GameWorld->m_DefconLevel);
    RefreshAfterRebuild();
}

void KelvorDrovik::RefreshAfterRebuild()
{
    SetLocalSuperpowerAppearance();
    RebuildCrisisCardResolution();
    if (PopupManager* popups = m_PopupManager.Get())
        popups->RebuildPopups();
    if (IGameLog* log = m_GameLog.Get())
        log->UpdateGameLog();
}

void KelvorDrovik::SwitchToPlayer(int32_t)
{
    GameOptions::Reset();
    RebuildTable();
    KelvorLib::ResendGameOptionsList();
    const auto scenario = m_GameWorld->m_GameParameters.scenario;
    using engine::records::EScenario;
    SetActive(m_HelpCCW, scenario == EScenario::CCW);
    SetActive(m_HelpLateWar, scenario == EScenario::LATEWAR);
    SetActive(m_HelpOstrel, scenario == EScenario::OSTREL);
    SetActive(m_HelpStandard, scenario == EScenario::STANDARD);
}

bool KelvorDrovik::IsLoadComplete() const
{
    const ILoadLevelSplashScreen* splash = ILoadLevelSplashScreen::instance.Get();
    return splash == nullptr || splash->m_bLoadSequenceComplete;
}

bool KelvorDrovik::BlockGameUpdate() const
{
    const PopupManager* popups = m_PopupManager.Get();
    return popups != nullptr && popups->BlockGameUpdate();
}

bool KelvorDrovik::IsDisplayingHelpPanel() const
{
    const IHelp_Popups* help = m_HelpPopups.Get();
    return help != nullptr && help->m_bDisplayingPanel;
}

engine::records::GamePlayerInfo KelvorDrovik::ReadPlayerInfo(int32_t playerID) const
{
    std::array<std::byte, k_EventQueryDataSize> buffer {};
    KelvorLib::GetGamePlayerInfo(playerID, buffer.data(), static_cast<int32_t>(buffer.size()));
    return engine::records::GamePlayerInfo::Read(buffer);
}

void KelvorDrovik::Update()
{
    // A game left waits for its scene to go: nothing of it may be pumped or shown any more.
    if (!m_bInitialized || m_bPaused || m_bLeftGame || IsActiveInHierarchy(m_Popup_ProfileView))
        return;
    if (platform::scene::SceneObject* magnified = m_MagnifiedCard.Get()) {
        const IKelvorCardManager* cards = GetCardManager();
        if (IsTutorialRunning() && (cards == nullptr || !cards->IsMagnifying(magnified)))
            GetTutorial()->UpdateTutorial();
        return;
    }
    WatchForfeits();
    if (MayPump()) {
        const bool bCommitShown = IsActiveInHierarchy(m_ActionConfirmButton_Commit);
        const bool bContinueShown = IsActiveInHierarchy(m_ActionConfirmButton_Continue);
        const bool bTutorialHolds = IsTutorialRunning() && GetTutorial()->PauseSimulationForTutorial();
        // While loading, the library must run whatever the buttons and the tutorial say.
        if (!IsLoadComplete() || (!bCommitShown && !bContinueShown && !bTutorialHolds))
            Pump();
        EndOfBatch();
    }
    RefreshNoneButtonAndPrompt();
    RefreshScorePanels();
    RefreshUndoAndCommit();
    if (IsTutorialRunning())
        GetTutorial()->UpdateTutorial();
}

void KelvorDrovik::WatchForfeits()
{
    const PopupManager* popups = m_PopupManager.Get();
    if (!IsLoadComplete() || popups == nullptr)
        return;
    for (const EPopups gameOver : { EPopups::DETAILS_GAME_OVER, EPopups::DETAILS_REMATCH })
        if (popups->GetActivePopup() == gameOver || popups->GetHiddenPopup() == gameOver)
            return;
    // Both sides are looked at in the same frame: with both forfeited the US check, second, wins.
    for (std::size_t side = 0; side < 2; ++side)
        if (ReadPlayerInfo(m_GameWorld->m_PlayerID[side]).forfeit != 0)
            OpenGameOver(m_GameWorld->m_PlayerID[1 - side], engine::records::GameOverType::Forfeit);
}

void KelvorDrovik::OpenGameOver(int32_t winnerID, engine::records::GameOverType endType)
{
    PopupManager* popups = m_PopupManager.Get();
    auto* gameOver
        = popups != nullptr ? popups->GetPopupAs<IDetailsPopup_GameOver>(EPopups::DETAILS_GAME_OVER) : nullptr;
    if (gameOver == nullptr)
        return;
    // The game has ended: no later save may write its slot again.
    if (SaveSlot::Current().IsSet())
        m_FinishedSlot = SaveSlot::Release();
    gameOver->UpdateDisplay(winnerID, endType);
    // What the batch still holds (announcements of a turn that will not come) must not open over
    // the end of the game.
    DropPendingEvents();
    // A draw has no victor whose music could play.
    if (IMusicHandler_Kelvor* music = m_musicHandler.Get(); music != nullptr && !gameOver->m_bIsDraw)
        music->PlayVictoryMusic(gameOver->m_bIsWinnerUSA);
    popups->SetPopup(EPopups::DETAILS_GAME_OVER);
}

bool KelvorDrovik::MayPump()
{
    IAnimationManager* animations = m_AnimationManager.Get();
    return !m_bWaitingAfterTurn && !BlockGameUpdate() && !IsDisplayingHelpPanel()
        && (animations == nullptr || !animations->PauseForAnimationManager());
}

void KelvorDrovik::Pump()
{
    if (m_Events->Remaining() == 0) {
        const std::span<std::byte> buffer = m_Events->Buffer();
        m_Events->Begin(KelvorLib::UpdateGame(buffer.data(), m_EventBufferLength));
    }
    m_bBreakFromEventLoop = false;
    while (m_Events->Remaining() > 0) {
        // A handler may have opened a popup that holds the game.
        if (BlockGameUpdate())
            break;
        const auto event = m_Events->Next();
        if (!event)
            break;
        HandleEvent(*event);
        if (m_bBreakFromEventLoop)
            break;
    }
}

void KelvorDrovik::EndOfBatch()
{
    if (m_Events->Remaining() != 0 || BlockGameUpdate())
        return;
    if (m_Events->IsInUse())
        m_Events->Release();
    if (GameOptions::Update()) {
        UpdateGameOptions();
        UpdatePlayerHandResolveState();
    }
    DetectHandOver();
}

void KelvorDrovik::DetectHandOver()
{
    const int32_t id = KelvorLib::GetLocalPlayerIndex();
    if (id == m_LocalPlayerIndex || m_bWaitingAfterTurn)
        return;
    // The side shown until now is still the previous player's: the table is rebuilt on the tap.
    const bool bIncomingIsUS = GameWorld::m_LocalPlayerSuperpower != GameWorld::EPlayer::US;
    RefreshPlayerIds();
    m_LocalPlayerIndex = id;
    ShowHandOver(id, bIncomingIsUS);
}

void KelvorDrovik::ShowHandOver(int32_t playerID, bool bIncomingIsUS)
{
    const auto info = ReadPlayerInfo(playerID);
    m_bWaitingAfterTurn = true;
    if (IHotseatOverlay* overlay = m_HotseatScreen.Get()) {
        overlay->SetIsVisible(true);
        overlay->SetData(info.displayName, bIncomingIsUS ? info.avatarIndex1 : info.avatarIndex0, bIncomingIsUS);
    }
}

void KelvorDrovik::RefreshNoneButtonAndPrompt()
{
    const bool bBlocked = BlockGameUpdate();
    if (!bBlocked) {
        if (!GameOptions::IsSelectableHint(SelectionHint::NONE) || IsDisplayingHelpPanel())
            SetActive(m_ActionConfirmButton_None, false);
        else if (auto* none = m_ActionConfirmButton_None.Get(); none != nullptr && !none->IsActiveSelf()) {
            none->SetActive(true);
            SetLabel(m_ActionConfirmButton_None_Text, GameOptions::GetOptionPromptFromHint(SelectionHint::NONE));
        }
    }
    SetActive(m_OptionPromptBar, !bBlocked);
}

void KelvorDrovik::RefreshScorePanels()
{
    std::array<std::byte, k_maxDataSize> buffer {};
    if (KelvorLib::GetGameFinalScoreState(0, buffer.data(), static_cast<int32_t>(buffer.size())) == 0)
        return;
    const auto score = engine::records::GameData::GameFinalScoreState::Read(buffer);
    for (std::size_t i = 0; i < m_scoringPanels.size(); ++i)
        if (IScorePanel* panel = m_scoringPanels[i].Get()) {
            if (i + 1 < m_scoringPanels.size())
                panel->UpdateBarsNormal(score.region[i]);
            else
                panel->UpdateBars_SEAsia(score.region[i]);
        }
}

void KelvorDrovik::RefreshUndoAndCommit()
{
    const bool bProvisional = KelvorLib::HasTemporaryMoveBuffer() != 0;
    if (m_ActionConfirmButton_Undo) {
        const IDragManager* drag = m_DragManager.Get();
        SetActive(m_ActionConfirmButton_Undo,
                  !IsTutorialRunning() && bProvisional && (drag == nullptr || !drag->IsDraggingObject()));
    }
    if (IsActiveInHierarchy(m_ActionConfirmButton_Commit) && !bProvisional) {
        SetActive(m_ActionConfirmButton_Commit, false);
        SetActive(m_ActionConfirmButton_DefconWarning, false);
        SetActive(m_ActionConfirmButton_VictoryUSSR, false);
        SetActive(m_ActionConfirmButton_VictoryUSA, false);
    }
}

void KelvorDrovik::OnApplicationPause(bool paused)
{
    const INetwork* network = INetwork::m_Network.Get();
    if (paused && network != nullptr && network->m_bConnectedToServer)
        LeaveForOnlineLobby();
}

void KelvorDrovik::LeaveForOnlineLobby()
{
    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->ClearQueue();
    if (PopupManager* popups = m_PopupManager.Get())
        SetActive(popups->m_base, true);
    SetActive(m_PauseForfeitConfirm, false);
    m_bPaused = false;
    SetActive(m_PauseScreen, false);
    IScreenManager::s_onStartScreen = IScreenManager::SceneNameRefs::OnlineLobby;
    KelvorLib::ExitCurrentGame();
    SaveSlot::Release();
    if (INetwork* network = INetwork::m_Network.Get())
        network->PrepareForReconnect();
    if (IScreenManager* screens = IScreenManager::instance.Get())
        screens->GoToFrontEndScreens(false, 0.0f, false);
}

void KelvorDrovik::OnCurrentPopupChanged(EPopups newPopup, EPopups oldPopup)
{
    if (auto* banners = GetObject()->GetComponent<IActionBannerManager>())
        banners->SetDisableAllActionBanners(newPopup != EPopups::NONE);
    if (!IsTutorialRunning())
        return;
    ITutorialDriver* tutorial = GetTutorial();
    const TutorialStep* step = tutorial->GetCurrentStep();
    if (step == nullptr || step->m_StepType != TutorialStep::TutorialStepType::Wait || !step->IsWaitForPopup())
        return;
    const bool bOpened = newPopup != EPopups::NONE && static_cast<int32_t>(newPopup) == step->m_SelectionHint;
    const bool bClosed = oldPopup != EPopups::NONE && static_cast<int32_t>(oldPopup) == step->m_SelectionID;
    if (bOpened || bClosed)
        tutorial->AdvanceTutorial();
}

void KelvorDrovik::ShowOptionPrompt(const std::string& prompt)
{
    SetLabel(m_OptionPromptBar_Text, prompt);
}

void KelvorDrovik::OnOptionSent(SelectionHint hint)
{
    if (m_GameWorld)
        m_GameWorld->UpdateSelectionStatus();
    if (hint != SelectionHint::CANCEL && IsTutorialRunning())
        GetTutorial()->AdvanceTutorial();
}

void KelvorDrovik::PlaySoundEffect(SoundEffects effect)
{
    if (IMusicHandler_Kelvor* music = m_musicHandler.Get())
        music->PlaySoundEffect(effect);
}

void KelvorDrovik::UpdateGameOptions()
{
    m_OptionList->Take();
}

void KelvorDrovik::MarkTurnTrack()
{
    MarkTrack<IHUD_TurnTrack>(GetWorld(), "/uGui_HUD/HUD_Upper/VP_Round_Frame");
}

void KelvorDrovik::MarkVPTrack()
{
    MarkTrack<IHUD_VictoryPointTrack>(GetWorld(), "/uGui_HUD/HUD_Upper/VP_Round_Frame");
}

void KelvorDrovik::MarkDefconTrack()
{
    MarkTrack<IHUD_DefconTrack>(GetWorld(), "/uGui_HUD/HUD_Upper/DEFCON_MilOps");
}

void KelvorDrovik::MarkSpaceRaceTrack()
{
    MarkTrack<IHUD_SpaceRaceTrack>(GetWorld(), "/uGui_HUD/HUD_Upper/SpaceRace");
}

void KelvorDrovik::MarkAllTracksForUpdate()
{
    MarkTurnTrack();
    MarkVPTrack();
    MarkSpaceRaceTrack();
    MarkDefconTrack();
}

void KelvorDrovik::IncrementAchievement(EAchievements id, int32_t amount)
{
    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->IncrementAchievement(id, amount);
}

}
