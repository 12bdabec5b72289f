/*
 * Brings the in-game table up from the library's state and passes later calls on to the
 * collaborators that do the work. Awake finds the popup manager and the achievements layer;
 * Initialize then builds the mirror and shows it through SwitchToPlayer, while Update gives the
 * card flights and the frame loop their turn. A rebuild runs from the mirror outward: RebuildTable
 * refills the GameWorld, then RefreshAfterRebuild brings colours, crisis display, popups and log
 * into line with it. The lambdas handed to other objects hold a weak handle to the controller, so
 * a call that comes after its destruction finds no controller to act on.
 */
#include "game/KelvorDrovik.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/ActionButtons.h"
#include "game/CardFlights.h"
#include "game/CrisisDisplay.h"
#include "game/EventDispatcher.h"
#include "game/FrameLoop.h"
#include "game/GameOptions.h"
#include "game/GameOverFlow.h"
#include "game/HandPlayability.h"
#include "game/HotseatHandOver.h"
#include "game/IActionBannerManager.h"
#include "game/IDetailsPopup_TurnTrack.h"
#include "game/IHUD_DefconTrack.h"
#include "game/IHUD_SpaceRaceTrack.h"
#include "game/IHUD_TurnTrack.h"
#include "game/IHUD_VictoryPointTrack.h"
#include "game/ILoadLevelSplashScreen.h"
#include "game/LocalSideAppearance.h"
#include "game/MagnifyPanel.h"
#include "game/OptionList.h"
#include "game/PauseMenu.h"
#include "game/SceneHandles.h"
#include "game/TableDetails.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"

namespace game {

using engine::KelvorLib;
using engine::records::SelectionHint;

platform::scene::Handle<IGameLog> KelvorDrovik::m_GameLog;

namespace {

// Looks the object up anew on each call and skips a missing world, object or component. Marking
// only sets a flag, so several marks in one frame still lead to a single redraw.
template <typename Track>
void MarkTrack(platform::scene::World* world, const char* path)
{
    if (world != nullptr)
        if (auto* object = world->Find(path))
            if (auto* track = object->GetComponent<Track>())
                track->SetNeedsUpdate();
}

}

// Members are initialised in the order the header declares them, not in the order of this list.
// FrameLoop takes references to the buttons, hand-over and score panels, and PauseMenu one to the
// game-over flow, so those must stay declared before them; destruction in reverse order then also
// ends the users first.
KelvorDrovik::KelvorDrovik(const platform::store::PreferenceStore* preferences)
    : m_Preferences(preferences)
    , m_Magnify(std::make_unique<MagnifyPanel>(*this))
    , m_Flights(std::make_unique<MarkerFlights>(*this))
    , m_CardFlights(std::make_unique<CardFlights>(*this))
    , m_Dispatcher(std::make_unique<EventDispatcher>(*this))
    , m_GameOver(std::make_unique<GameOverFlow>(*this))
    , m_OptionList(std::make_unique<OptionList>(*this))
    , m_Buttons(std::make_unique<ActionButtons>(*this))
    , m_HandOver(std::make_unique<HotseatHandOver>(*this))
    , m_ScorePanels(std::make_unique<RegionScorePanels>())
    , m_FrameLoop(std::make_unique<FrameLoop>(*this, *m_Buttons, *m_HandOver, *m_ScorePanels))
    , m_Pause(std::make_unique<PauseMenu>(*this, *m_GameOver))
    , m_Details(std::make_unique<TableDetails>(*this))
    , m_Appearance(std::make_unique<LocalSideAppearance>(*this))
    , m_Crisis(std::make_unique<CrisisDisplay>(*this))
    , m_HandPlayability(std::make_unique<HandPlayability>(*this))
{ }

void KelvorDrovik::HandleEvent(const GameEventDecoder::Event& event)
{
    m_Dispatcher->Dispatch(event);
}

// Defined here because the header only forward-declares most collaborators, and a unique_ptr needs
// the complete type to delete its object.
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
                // Off until Initialize knows the kind of game; it turns the layer on unless the
                // game is hot-seat.
                achievements->m_bEnabled = false;
            }
}

void KelvorDrovik::OnDestroy()
{
    if (PopupManager* popups = m_PopupManager.Get())
        popups->RemoveOnCurrentPopupChangedCallback(m_PopupListener);
    // The two hooks are static and shared by all controllers, so one that was never initialised
    // leaves them alone and cannot clear those another has set.
    if (m_bInitialized) {
        GameOptions::s_OnPromptChanged = nullptr;
        GameOptions::s_OnChoiceSent = nullptr;
    }
}

void KelvorDrovik::Update()
{
    // Runs before the frame loop, so whatever it changes is seen by the loop in the same frame.
    m_CardFlights->FlyLetGo();
    m_FrameLoop->Run();
}

void KelvorDrovik::ReadAnnouncementsSetting()
{
    // WaitForPlayer applies without a preference store and is also the fallback handed to the
    // store.
    constexpr auto byDefault = static_cast<int32_t>(EAnnouncementType::WaitForPlayer);
    m_announcementType = static_cast<EAnnouncementType>(
        m_Preferences != nullptr ? m_Preferences->GetInt("Option_Announcements", byDefault) : byDefault);
}

// Changes only the value in memory. The preference keeps Off, and the next
// ReadAnnouncementsSetting brings it back, so a tutorial needs this call again after each such
// read.
void KelvorDrovik::ShowTutorialAnnouncements()
{
    if (m_announcementType == EAnnouncementType::Off)
        m_announcementType = EAnnouncementType::Automatic;
}

ITutorialDriver* KelvorDrovik::GetTutorial() const
{
    return GetObject() != nullptr ? GetObject()->GetComponent<ITutorialDriver>() : nullptr;
}

// True implies that GetTutorial is not null; callers rely on this and use the driver without a
// check of their own.
bool KelvorDrovik::IsTutorialRunning() const
{
    const ITutorialDriver* tutorial = GetTutorial();
    return tutorial != nullptr && tutorial->IsRunning();
}

// Needs no controller: SaveSlot picks the files by the slot named at that moment, which is why
// Initialize releases the slot for an online game.
void KelvorDrovik::OnSaveData(std::span<const std::byte> worldData, const engine::records::ShortSaveStruct& summary)
{
    SaveSlot::Write(worldData, summary);
}

// These are cached copies. RebuildTable hands the cached index to the mirror, so after a change of
// local player this must run before the rebuild.
void KelvorDrovik::RefreshPlayerIds()
{
    m_LocalPlayerIndex = KelvorLib::GetLocalPlayerIndex();
    m_LocalPlayerInstanceID = KelvorLib::GetLocalPlayerInstanceID();
    m_LocalOpponentPlayerIndex = KelvorLib::GetLocalOpponentPlayerIndex(1);
    m_LocalOpponentInstanceID = KelvorLib::GetLocalOpponentInstanceID(1);
}

// The order matters: the mirror must exist before CreateMap and SwitchToPlayer, which use it
// unchecked, and the player ids, score panels and game log are fetched before SwitchToPlayer
// rebuilds the table. The tutorial starts last, on a finished table.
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
    m_FrameLoop->Start();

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
                    // A negative result puts a before b, so the 1 returned once the controller is
                    // gone leaves a behind b.
                    const KelvorDrovik* controller = self.Get();
                    return controller != nullptr ? controller->CustomSortDiscardedCards(a, b) : 1;
                });

    m_ScorePanels->Find(GetWorld());

    m_bFinalScoring = false;
    m_Buttons->HideUndoAndCommit();

    if (PopupManager* popups = m_PopupManager.Get())
        if (auto* turnTrack = popups->GetPopupAs<IDetailsPopup_TurnTrack>(EPopups::DETAILS_TURN_TRACK))
            turnTrack->Setup(*this);

    // The handle is static and outlasts a controller, so it is cleared first; without a log tray
    // it then stays empty instead of naming an earlier one.
    m_GameLog.Reset();
    if (auto* world = GetWorld())
        if (auto* logTray = world->Find("/uGui_HUD/HUD_Lower/LogTray"))
            m_GameLog = logTray->GetComponent<IGameLog>();

    SwitchToPlayer();

    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->m_bEnabled = KelvorLib::GetIsHotseatGame() == 0;
    m_bInitialized = true;

    // The panel is filled with the game's channel only online; in any other game its object is
    // hidden.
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
        ShowTutorialAnnouncements();
    }
}

void KelvorDrovik::RebuildTable(ELogRefresh log)
{
    m_GameWorld->Rebuild(m_LocalPlayerIndex);
    // The mirror has just been read whole, so updates still waiting from before must not be
    // applied on top of it.
    m_Flights->DropPendingUpdates();
    if (IMusicHandler_Kelvor* music = m_musicHandler.Get())
        music->SetNewDefconMusic(m_GameWorld->m_DefconLevel);
    RefreshAfterRebuild(log);
}

// Expects a mirror that is already rebuilt, since everything refreshed here is drawn from it.
// Reset reads the log anew after an undo, when lines already shown may no longer hold.
void KelvorDrovik::RefreshAfterRebuild(ELogRefresh log)
{
    SetLocalSuperpowerAppearance();
    RebuildCrisisCardResolution();
    if (PopupManager* popups = m_PopupManager.Get())
        popups->RebuildPopups();
    if (IGameLog* gameLog = m_GameLog.Get()) {
        if (log == ELogRefresh::Reset)
            gameLog->ResetGameLog();
        else
            gameLog->UpdateGameLog();
    }
}

// The player id is ignored; the side shown comes from the cached local player index.
void KelvorDrovik::SwitchToPlayer(int32_t)
{
    GameOptions::Reset();
    RebuildTable();
    // The options were reset above, so the library is asked to send them again, now that the table
    // they refer to is rebuilt.
    KelvorLib::ResendGameOptionsList();
    const auto scenario = m_GameWorld->m_GameParameters.scenario;
    using engine::records::EScenario;
    // At most one of the four help objects is shown: for OSTREL, m_HelpOstrel goes on and the
    // other three go off.
    SetActive(m_HelpCCW, scenario == EScenario::CCW);
    SetActive(m_HelpLateWar, scenario == EScenario::LATEWAR);
    SetActive(m_HelpOstrel, scenario == EScenario::OSTREL);
    SetActive(m_HelpStandard, scenario == EScenario::STANDARD);
}

// Without a loading screen there is nothing to wait for, so the answer is true and the game is not
// held up.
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
    // The buffer holds 256 zeroed bytes and its size goes along with it, so any byte the library
    // leaves unwritten reads as zero in the record.
    std::array<std::byte, k_EventQueryDataSize> buffer {};
    KelvorLib::GetGamePlayerInfo(playerID, buffer.data(), static_cast<int32_t>(buffer.size()));
    return engine::records::GamePlayerInfo::Read(buffer);
}

int32_t KelvorDrovik::GetEventsRemainingToProcess() const
{
    return m_FrameLoop->Remaining();
}

void KelvorDrovik::DropPendingEvents()
{
    m_FrameLoop->DropRemaining();
}

void KelvorDrovik::OpenGameOver(int32_t winnerID, engine::records::GameOverType endType)
{
    m_GameOver->Open(winnerID, endType);
}

const SaveSlot::Names& KelvorDrovik::GetFinishedSlot() const
{
    return m_GameOver->FinishedSlot();
}

void KelvorDrovik::ShowHandOver(int32_t playerID, bool bIncomingIsUS)
{
    m_HandOver->Show(playerID, bIncomingIsUS);
}

// The banners stay disabled while one popup replaces another and come back only when the new popup
// is NONE. The tutorial hears of the change afterwards, and only while it runs.
void KelvorDrovik::OnCurrentPopupChanged(EPopups newPopup, EPopups oldPopup)
{
    if (auto* banners = GetObject()->GetComponent<IActionBannerManager>())
        banners->SetDisableAllActionBanners(newPopup != EPopups::NONE);
    if (!IsTutorialRunning())
        return;
    GetTutorial()->OnPopupChanged(newPopup, oldPopup);
}

void KelvorDrovik::ShowOptionPrompt(const std::string& prompt)
{
    SetLabel(m_OptionPromptBar_Text, prompt);
}

void KelvorDrovik::OnOptionSent(SelectionHint hint)
{
    // Initialize sets this hook before it makes the mirror, hence the check.
    if (m_GameWorld)
        m_GameWorld->UpdateSelectionStatus();
    // A cancel completes no tutorial step, so it must not move the tutorial on.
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

// Uses the same object as the turn track; the type argument picks which of the two track
// components is marked.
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

// Without an achievements layer the amount is dropped, not kept for later.
void KelvorDrovik::IncrementAchievement(EAchievements id, int32_t amount)
{
    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->IncrementAchievement(id, amount);
}

}
