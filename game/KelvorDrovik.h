#pragma once

#include "board/ColorBySuperPower.h"
#include "board/IBoardController.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEvent.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/SelectionHint.h"
#include "engine/records/ShortSaveStruct.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/EAnnouncementType.h"
#include "game/EPopups.h"
#include "game/GameEventDecoder.h"
#include "game/GameWorld.h"
#include "game/IAchievementManagerWrapper.h"
#include "game/IAnimationControl.h"
#include "game/IAnimationManager.h"
#include "game/ICardController.h"
#include "game/ICrisisCardResultPanel.h"
#include "game/IDragManager.h"
#include "game/IGameLog.h"
#include "game/IHUD_Lower.h"
#include "game/IHelp_Popups.h"
#include "game/IHotseatOverlay.h"
#include "game/IHudController.h"
#include "game/IKelvorCardManager.h"
#include "game/IMusicHandler_Kelvor.h"
#include "game/IPopup_Chat.h"
#include "game/IScorePanel.h"
#include "game/ITutorialDriver.h"
#include "game/MarkerFlights.h"
#include "game/PopupManager.h"
#include "game/RegionScorePanels.h"
#include "game/SaveSlot.h"
#include "game/SoundEffects.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::store {
class PreferenceStore;
}
namespace platform::device {
class Device;
}

namespace game {

class ActionButtons;
class CardFlights;
class CrisisDisplay;
class EventDispatcher;
class FrameLoop;
class GameOverFlow;
class HandPlayability;
class HotseatHandOver;
class LocalSideAppearance;
class MagnifyPanel;
class OptionList;
class PauseMenu;
class TableDetails;

// The in-game controller, the component of the scene object "/KelvorDrovik". Once the map scene is
// in it initialises the table from the library's state; then each frame it watches both players for
// a forfeit, pumps the library for batches of game events and hands each record to its handler,
// takes each new option list, holds the game for a hot-seat hand-over, popups, help panels, flights
// and Commit, and refreshes the None button, prompt bar, score panels and Undo and Commit buttons.
// Scene references are weak handles set by the scene builder; each one may be missing and is then
// skipped. The map widgets, the card views and the heads-up displays reach it through their
// narrow views of it. The work is done by collaborators along those seams; this class is their
// front and wires them together.
class KelvorDrovik : public platform::scene::Component,
                     public board::IBoardController,
                     public ICardController,
                     public IHudController
{
public:
    static constexpr const char* k_ScenePath = board::IBoardController::k_ScenePath;
    static constexpr int32_t k_maxDataSize = 512;
    static constexpr int32_t k_EventQueryDataSize = 256;
    static constexpr int32_t m_EventBufferLength = static_cast<int32_t>(GameEventDecoder::k_BufferLength);
    // The library's own loading is the third step of the game scene's load sequence.
    static constexpr int32_t k_LibraryLoadStep = 2;
    static constexpr float k_LoadComplete = 2.0f;
    static constexpr auto k_ScorePanelNames = RegionScorePanels::k_Names;

    // Bits of the library's animation event hint.
    static constexpr int32_t k_HintAnnounceUnseen = 0x1;
    static constexpr int32_t k_HintAnnounce = 0x2;
    static constexpr int32_t k_HintSourceCard = 0x8;
    static constexpr int32_t k_HintCardState = 0x8000;
    static constexpr int32_t k_CoupBanner = 5;
    static constexpr float k_AnnouncementPause = 2.0f;
    static constexpr float k_OpponentHeadlinePause = 1.0f;
    static constexpr float k_MarkerScale = 0.75f;
    static constexpr const char* k_MapCameraPath = "/MapCanvas/Camera";
    static constexpr const char* k_HudRootPath = "/uGui_HUD";
    static constexpr const char* k_VPCounterPath = "/uGui_HUD/HUD_Upper/VP_Round_Frame/VP_Color/VP_Counter";

    using MapAnimation = MarkerFlights::MapAnimation;

    explicit KelvorDrovik(const platform::store::PreferenceStore* preferences = nullptr);
    ~KelvorDrovik() override;

    void Initialize();
    void SwitchToPlayer(int32_t playerID = 0);
    // The platform's background hook: paused true when the app goes to the background.
    void OnApplicationPause(bool paused);
    void OnCurrentPopupChanged(EPopups newPopup, EPopups oldPopup);
    void HandleEvent(const GameEventDecoder::Event& event);
    void UpdateGameOptions();
    // The save callback: writes the current slot's two files; nothing while no slot is named.
    static void OnSaveData(std::span<const std::byte> worldData, const engine::records::ShortSaveStruct& summary);

    // The option list's hooks: the prompt bar shows a new prompt; after a choice nothing stays
    // selectable and the tutorial steps on unless the choice was a cancel.
    void ShowOptionPrompt(const std::string& prompt);
    void OnOptionSent(engine::records::SelectionHint hint);
    void PlaySoundEffect(SoundEffects effect) override;
    // The heads-up tracks redraw from the mirror in their next frame.
    void MarkAllTracksForUpdate();
    // Re-reads the announcements setting (creation and the end of a pause).
    void ReadAnnouncementsSetting();
    // The tutorial shows its announcements even when the setting turns them off.
    void ShowTutorialAnnouncements();

    ITutorialDriver* GetTutorial() const;
    bool IsTutorialRunning() const;
    // The card manager on the controller's own object; null without one.
    IKelvorCardManager* GetCardManager() const;
    IAnimationManager* GetAnimationManager() const { return m_AnimationManager.Get(); }
    IDragManager* GetDragManager() const { return m_DragManager.Get(); }
    PopupManager* GetPopupManager() const override { return m_PopupManager.Get(); }
    GameWorld* GetGameWorld() const override { return m_GameWorld.get(); }
    // The achievements layer found on "/ScreenManager"; null when the app has none.
    IAchievementManagerWrapper* GetAchievementManager() const override { return m_achievementManager.Get(); }
    int32_t GetLocalPlayerIndex() const { return m_LocalPlayerIndex; }
    int32_t GetLocalPlayerInstanceID() const { return m_LocalPlayerInstanceID; }
    int32_t GetLocalOpponentPlayerIndex() const { return m_LocalOpponentPlayerIndex; }
    int32_t GetLocalOpponentInstanceID() const { return m_LocalOpponentInstanceID; }
    bool GetIsPaused() const { return m_bPaused; }
    bool IsInitialized() const { return m_bInitialized; }
    int32_t GetAnnouncementType() const { return static_cast<int32_t>(m_announcementType); }
    // Records of the current batch not yet dispatched; Undo drops them.
    int32_t GetEventsRemainingToProcess() const;
    void DropPendingEvents();
    // The slot of a game that has ended; its files are the game-over handling's to delete.
    const SaveSlot::Names& GetFinishedSlot() const;

    // The animation framework's operations; none without an animation manager.
    IAnimationControl* GetAnimationControl() const;

    // The table in the local side's colours, with every locator registered again for that side.
    void SetLocalSuperpowerAppearance();
    // The OSTREL crisis display as the library's crisis record stands.
    void RebuildCrisisCardResolution();
    // Marks the cards of the local hand that cannot be played for their event.
    void UpdatePlayerHandResolveState() override;

    // The library's animation events.
    void HandleEventAnimationCard(int32_t card_instance_id, int32_t sourceLocatorIndex, int32_t sourceLocatorInstanceID,
                                  int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID,
                                  int32_t animation_event_hint);
    void HandleEventAnimationAddInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                          int32_t country_instance_id, int32_t influence_count,
                                          int32_t animation_event_hint);
    void HandleEventAnimationRemoveInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                             int32_t country_instance_id, int32_t influence_count,
                                             int32_t animation_event_hint);
    void HandleEventAnimationTargetCountry(int32_t source_player_index, int32_t source_card_instance_id,
                                           int32_t country_instance_id, int32_t target_type,
                                           int32_t animation_event_hint);
    void HandleEventAnimationVictoryPoints(int32_t source_card_instance_id, int32_t victory_point_count,
                                           int32_t animation_event_hint);
    // A popup's victory-point flight; it stands for the library's next victory-point event.
    void StartAnimationVictoryPoints(int32_t victory_points, platform::scene::SceneObject* source_location);
    void AnnounceCardReachedDestinationCallback(platform::scene::SceneObject* object);
    void AnnounceCardEndAnimationCallback(platform::scene::SceneObject* object);
    void EndMapAnimationCallback(platform::scene::SceneObject* object);
    const std::vector<MapAnimation>& GetMapAnimations() const { return m_Flights->GetMapAnimations(); }
    bool IsMarkerLeavingMap(const SceneObject* marker) const { return m_Flights->IsLeavingMap(marker); }

    // The magnify panel: opened by the card view before the card leaves its row, closed by it
    // again; the panel's step and action buttons are bound in the scene.
    void SetMagnifiedCard(platform::scene::SceneObject* magnify, bool bTutorialMagnify) override;
    // Nothing unless magnify is the magnified card.
    void RemoveMagnifiedCard(platform::scene::SceneObject* magnify, bool bAllowCancelOption) override;
    void OnMagnifiedCardButtonLeftPressed();
    void OnMagnifiedCardButtonRightPressed();
    void OnMagnifiedCardActionButtonPressed(platform::scene::SceneObject* button_pressed);
    // The in-game buttons, each bound to its button in the scene. The pause panel's buttons act only
    // while paused, the game-over buttons only while their popup is up; once a button has left the
    // game no later press acts again.
    void PauseButtonPressed();
    void ResumeButtonPressed();
    void MainMenuButtonPressed();
    void OnOnlineLobbyButtonPressed();
    void GameListButtonPressed();
    void OnForfeitButtonPressed();
    void OnForfeitConfirmationPopupPressed(bool bConfirm);
    void OnActionButtonNonePressed();
    void OnActionButtonContinuePressed();
    void OnActionConfirmButtonUndoPressed();
    void OnActionConfirmButtonCommitPressed();
    void OnGameOverButtonPressed();
    void OnNetworkGameOverButtonPressed();
    void OnNetworkRematchButtonPressed();
    // Region 1 Europe to 7 Southeast Asia, as the map's score panels number them.
    void OnMapScorePanelPressed(int32_t region) override;
    void OnMapDetailsPopupFinalScoringRegionPressed(int32_t region);
    void OnMapDetailsPopupFinalScoringDonePressed(int32_t region);
    void OnHUDSpaceRacePressed();
    void OnHUDDefconPressed();
    void OnHUDTurnTrackPressed();
    void OnHotseatScreenPressed();
    void OnOstrelHelpPressed();
    bool HasLeftGame() const { return m_bLeftGame; }

    // The lower strip's hand row and discard row.
    void DisplayHandTray() override;
    void DisplayDiscardTray();
    // A card dropped or chosen for scoring or the space race: its popup makes the choice; without
    // the popup the card goes straight to the resolving tray.
    void OpenScoringPopup(int32_t cardNumber, cards::KelvorCard* card) override;
    void OpenSpaceRacePopup(int32_t cardNumber, cards::KelvorCard* card) override;
    // The order of the discard and removed trays, as this controller's card manager sees the
    // cards: a is the entry going in, b one already there.
    int32_t CustomSortDiscardedCards(const platform::scene::SceneObject* a,
                                     const platform::scene::SceneObject* b) const;

    // The map widgets' view of the controller.
    std::vector<engine::records::SelectionHint> GetSelectionHints(int32_t instanceID) const override;
    bool IsDecisionPopupBlocked() const override;
    void OpenCountryDecision(board::ECountryDecision decision, int32_t countryID) override;
    void AdvanceTutorial() override;
    void SelectOptionByInstanceID(int32_t instanceID) override;
    std::optional<int32_t> GetPhasingPlayer() const override;

    // The card views' view of the controller.
    bool IsLocalHandTray(const platform::scene::SceneObject* locatorObject) const override
    {
        return locatorObject != nullptr && locatorObject == m_LocalPlayerHandTray.Get();
    }
    bool IsMagnifiedForTutorial() const override { return m_MagnifiedForTutorial; }
    void BackupTutorial() override;
    platform::scene::SceneObject* GetMagnifyPlace(bool bTutorialMagnify) const override
    {
        return (bTutorialMagnify ? m_TutorialMagnifyCardLocator : m_MagnifyCardLocator).Get();
    }
    platform::scene::SceneObject* GetMagnifyIconPlace(engine::records::EPlayer side) const override
    {
        return (side == engine::records::EPlayer::USSR ? m_MagnifyCardIconLocatorUSSR : m_MagnifyCardIconLocatorUSA)
            .Get();
    }

    // The heads-up displays' view of the controller.
    bool IsHidingSuperpowerBanners() const override { return m_bHideSuperpowerBanners; }

    // The event dispatcher's view of the controller.
    engine::records::GamePlayerInfo ReadPlayerInfo(int32_t playerID) const;
    void IncrementAchievement(EAchievements id, int32_t amount);
    void MarkTurnTrack();
    void MarkVPTrack();
    void MarkDefconTrack();
    void MarkSpaceRaceTrack();
    void ShowHandOver(int32_t playerID, bool bSideShownIsUS);
    // How the game log follows a rebuilt table: read on from the library's turn log, or read anew
    // after an undo.
    enum class ELogRefresh
    {
        Update,
        Reset,
    };
    void RebuildTable(ELogRefresh log = ELogRefresh::Update);
    // The local side's look, the popups and the log follow a rebuilt mirror.
    void RefreshAfterRebuild(ELogRefresh log = ELogRefresh::Update);
    void OpenGameOver(int32_t winnerID, engine::records::GameOverType endType);

    // The collaborators' view of the controller.
    // Ends the game in the library and goes to the front end's start screen.
    void LeaveGame();
    void CommitAchievements();
    void ClearAchievements();
    // The library's local player and opponent ids, read again.
    void RefreshPlayerIds();
    bool IsLoadComplete() const;
    bool BlockGameUpdate() const;
    bool IsDisplayingHelpPanel() const;

    // Scene references. Locators are named by the scene objects that carry them.
    using ObjectHandle = platform::scene::Handle<platform::scene::SceneObject>;
    platform::scene::Handle<IDragManager> m_DragManager;
    platform::scene::Handle<IAnimationManager> m_AnimationManager;
    platform::scene::Handle<IMusicHandler_Kelvor> m_musicHandler;
    platform::scene::Handle<IHotseatOverlay> m_HotseatScreen;
    platform::scene::Handle<IHUD_Lower> m_lowerHUD;
    platform::scene::Handle<IHelp_Popups> m_HelpPopups;
    platform::scene::Handle<ICrisisCardResultPanel> m_CrisisCardResultPanel;
    ObjectHandle m_CardLimbo;
    ObjectHandle m_LocalPlayerHandTray;
    ObjectHandle m_DrawPileLocator;
    ObjectHandle m_DiscardedCardsLocator;
    ObjectHandle m_DiscardedCardsTray;
    ObjectHandle m_RemovedCardsLocator;
    ObjectHandle m_RemovedCardsTray;
    ObjectHandle m_ResolvingCardsTray;
    ObjectHandle m_RevealedCardsTray;
    ObjectHandle m_AnnouncementCardLocator;
    ObjectHandle m_HeadlineLocatorUSSR;
    ObjectHandle m_HeadlineLocatorUS;
    ObjectHandle m_OpponentHandLocatorUSSR;
    ObjectHandle m_OpponentHandLocatorUS;
    ObjectHandle m_CardsInPlayAnnounceLocatorUSSR;
    ObjectHandle m_CardsInPlayAnnounceLocatorUS;
    ObjectHandle m_CardsInPlayDiscardLocatorUSSR;
    ObjectHandle m_CardsInPlayDiscardLocatorUS;
    ObjectHandle m_MagnifyCardLocator;
    ObjectHandle m_TutorialMagnifyCardLocator;
    ObjectHandle m_MagnifyCardIconLocatorUSSR;
    ObjectHandle m_MagnifyCardIconLocatorUSA;
    ObjectHandle m_MagnifyCardPanel;
    ObjectHandle m_TutorialMagnifyCardPanel;
    ObjectHandle m_MagnifiedCardButtonLeft;
    ObjectHandle m_MagnifiedCardButtonRight;
    ObjectHandle m_MagnifiedCardActionButtonPanel;
    // Each with a child "Button/Text" and maybe "Button/Opp_Event"; button i stands for the i-th
    // hint of the magnified card.
    std::vector<ObjectHandle> m_MagnifiedCardActionButtons;
    ObjectHandle m_CardsInPlayDisplayUSSR;
    ObjectHandle m_CardsInPlayTurnDisplayUSSR;
    ObjectHandle m_CardsInPlayDisplayUS;
    ObjectHandle m_CardsInPlayTurnDisplayUS;
    // The heads-up layer under which map markers fly; its origin is the heads-up root's centre.
    ObjectHandle m_MarkerAnimationLayer;
    // The game log strip makes its items from this.
    std::shared_ptr<const platform::scene::SceneObject> m_Prefab_LogItem;
    std::shared_ptr<const platform::scene::SceneObject> m_AnimateInfluenceMarkerPrefab;
    std::shared_ptr<const platform::scene::SceneObject> m_AnimateTargetCountryPrefab;
    std::shared_ptr<const platform::scene::SceneObject> m_AnimateVictoryPointsPrefab;
    std::shared_ptr<const platform::scene::SceneObject> m_AnnouncementCardStatePrefab;
    std::vector<platform::scene::Handle<board::ColorBySuperPower>> m_colorizers;
    platform::scene::Handle<platform::scene::SceneObject> m_OptionPromptBar;
    platform::scene::Handle<platform::ui::Text> m_OptionPromptBar_Text;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionConfirmButton_None;
    platform::scene::Handle<platform::ui::Text> m_ActionConfirmButton_None_Text;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionConfirmButton_Continue;
    platform::scene::Handle<platform::ui::Text> m_ActionConfirmButton_Continue_Text;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionConfirmButton_Undo;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionConfirmButton_Commit;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionConfirmButton_DefconWarning;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionConfirmButton_VictoryUSSR;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionConfirmButton_VictoryUSA;
    platform::scene::Handle<platform::scene::SceneObject> m_TutorialPanelText;
    platform::scene::Handle<platform::scene::SceneObject> m_TutorialPanelControl;
    platform::scene::Handle<platform::scene::SceneObject> m_TutorialPanelBattleground;
    platform::scene::Handle<platform::ui::Text> m_TutorialPanelText_Label;
    platform::scene::Handle<platform::scene::SceneObject> m_TutorialPanelText_ButtonConfirm;
    platform::scene::Handle<platform::scene::SceneObject> m_TutorialPanelControl_ButtonConfirm;
    platform::scene::Handle<platform::scene::SceneObject> m_TutorialPanelBattleground_ButtonConfirm;
    platform::scene::Handle<platform::scene::SceneObject> m_Tutorial_Display_USSR;
    platform::scene::Handle<platform::scene::SceneObject> m_Tutorial_Display_USA;
    // An object with the eight arrow children "Arrow_N" .. "Arrow_NW".
    std::shared_ptr<const platform::scene::SceneObject> m_TutorialCalloutCountryPrefab;
    // Callout type t (10 and up) shows entry t - 10.
    std::vector<ObjectHandle> m_TutorialInterfaceCallouts;
    platform::scene::Handle<IPopup_Chat> m_Popup_Chat;
    platform::scene::Handle<platform::scene::SceneObject> m_Popup_ProfileView;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpCCW;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpLateWar;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpOstrel;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpStandard;
    platform::scene::Handle<platform::scene::SceneObject> m_PauseScreen;
    platform::scene::Handle<platform::scene::SceneObject> m_PauseForfeitConfirm;
    platform::scene::Handle<platform::ui::Text> m_pauseForfeitConfirmText;
    // Quits the app when a game is left while there is no front end to go to; it outlives the scene.
    platform::device::Device* m_Device { nullptr };

    static platform::scene::Handle<IGameLog> m_GameLog;

    // State shared with the rest of the controller.
    bool m_bHideSuperpowerBanners { false };
    // Set while a card is magnified: the frame loop is frozen.
    platform::scene::Handle<platform::scene::SceneObject> m_MagnifiedCard;
    // The tutorial's magnification has no neighbours, no buttons and no cancel.
    bool m_MagnifiedForTutorial { false };
    platform::scene::Handle<platform::scene::SceneObject> m_MagnifiedCardNeighborLeft;
    platform::scene::Handle<platform::scene::SceneObject> m_MagnifiedCardNeighborRight;
    int32_t m_Stats_MaxVpUSSR { 0 };
    int32_t m_Stats_MaxVpUSA { 0 };
    int32_t m_Stats_SpaceRaceAttemps { 0 };
    int32_t m_RevealCardPlayerIndex { -1 };
    bool m_RevealedHeadlineCardUSSR { false };
    bool m_RevealedHeadlineCardUS { false };
    bool m_bWaitingAfterTurn { false };
    bool m_bShowHoteatAfterSidesAssigned { false };
    bool m_bBreakFromEventLoop { false };
    bool m_bPaused { false };
    bool m_bFinalScoring { false };

protected:
    void Awake() override;
    void Update() override;
    // After all per-frame calls: markers flying to the map follow their countries.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    template <typename Popup, typename Fill>
    void OpenResolvePopup(EPopups id, int32_t cardNumber, Fill fill);

    const platform::store::PreferenceStore* m_Preferences { nullptr };
    std::unique_ptr<GameWorld> m_GameWorld;
    platform::scene::Handle<PopupManager> m_PopupManager;
    PopupManager::ListenerId m_PopupListener { 0 };
    platform::scene::Handle<IAchievementManagerWrapper> m_achievementManager;
    platform::scene::Handle<ITutorialDriver> m_Tutorial;
    int32_t m_LocalPlayerIndex { 0 };
    int32_t m_LocalPlayerInstanceID { 0 };
    int32_t m_LocalOpponentPlayerIndex { 0 };
    int32_t m_LocalOpponentInstanceID { 0 };
    uint32_t m_ChatChannel { 0 };
    bool m_bInitialized { false };
    EAnnouncementType m_announcementType { EAnnouncementType::WaitForPlayer };
    bool m_bLeftGame { false };
    std::unique_ptr<MagnifyPanel> m_Magnify;
    std::unique_ptr<MarkerFlights> m_Flights;
    std::unique_ptr<CardFlights> m_CardFlights;
    std::unique_ptr<EventDispatcher> m_Dispatcher;
    std::unique_ptr<GameOverFlow> m_GameOver;
    std::unique_ptr<OptionList> m_OptionList;
    std::unique_ptr<ActionButtons> m_Buttons;
    std::unique_ptr<HotseatHandOver> m_HandOver;
    std::unique_ptr<RegionScorePanels> m_ScorePanels;
    std::unique_ptr<FrameLoop> m_FrameLoop;
    std::unique_ptr<PauseMenu> m_Pause;
    std::unique_ptr<TableDetails> m_Details;
    std::unique_ptr<LocalSideAppearance> m_Appearance;
    std::unique_ptr<CrisisDisplay> m_Crisis;
    std::unique_ptr<HandPlayability> m_HandPlayability;
};

}
