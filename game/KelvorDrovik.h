#pragma once

#include "engine/records/GameEvent.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/SelectionHint.h"
#include "engine/records/ShortSaveStruct.h"
#include "game/AchievementManagerWrapper.h"
#include "game/AnimationManager.h"
#include "game/CrisisCardResultPanel.h"
#include "game/DragManager.h"
#include "game/EPopups.h"
#include "game/GameEventDecoder.h"
#include "game/GameLog.h"
#include "game/GameWorld.h"
#include "game/HUD_Lower.h"
#include "game/Help_Popups.h"
#include "game/HotseatOverlay.h"
#include "game/KelvorAnimationLocator.h"
#include "game/KelvorCardManager.h"
#include "game/MusicHandler_Kelvor.h"
#include "game/PopupManager.h"
#include "game/Popup_Chat.h"
#include "game/SaveSlot.h"
#include "game/ScorePanel.h"
#include "game/SoundEffects.h"
#include "game/TutorialDriver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace platform::store {
class PreferenceStore;
}

namespace game {

// The in-game controller, the component of the scene object "/KelvorDrovik". Once the map scene is
// in it initialises the table from the library's state; then each frame it watches both players for
// a forfeit, pumps the library for batches of game events and hands each record to its handler,
// takes each new option list, holds the game for a hot-seat hand-over, popups, help panels, flights
// and Commit, and refreshes the None button, prompt bar, score panels and Undo and Commit buttons.
// Scene references are weak handles set by the scene builder; each one may be missing and is then
// skipped.
class KelvorDrovik : public platform::scene::Component
{
public:
    static constexpr const char* k_ScenePath = "/KelvorDrovik";
    static constexpr int32_t k_maxDataSize = 512;
    static constexpr int32_t k_EventQueryDataSize = 256;
    static constexpr int32_t m_EventBufferLength = static_cast<int32_t>(GameEventDecoder::k_BufferLength);
    // The library's own loading is the third step of the game scene's load sequence.
    static constexpr int32_t k_LibraryLoadStep = 2;
    static constexpr float k_LoadComplete = 2.0f;
    static constexpr std::array<const char*, 7> k_ScorePanelNames { "Europe",       "Asia",           "MiddleEast",
                                                                    "Africa",       "CentralAmerica", "SouthAmerica",
                                                                    "SouthEastAsia" };

    explicit KelvorDrovik(const platform::store::PreferenceStore* preferences = nullptr)
        : m_Preferences(preferences) { }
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
    void PlaySoundEffect(SoundEffects effect);
    // The heads-up tracks redraw from the mirror in their next frame.
    void MarkAllTracksForUpdate();
    // Re-reads the announcements setting (creation and the end of a pause).
    void ReadAnnouncementsSetting();

    TutorialDriver* GetTutorial() const;
    AnimationManager* GetAnimationManager() const { return m_AnimationManager.Get(); }
    DragManager* GetDragManager() const { return m_DragManager.Get(); }
    PopupManager* GetPopupManager() const { return m_PopupManager.Get(); }
    GameWorld* GetGameWorld() const { return m_GameWorld.get(); }
    int32_t GetLocalPlayerIndex() const { return m_LocalPlayerIndex; }
    int32_t GetLocalPlayerInstanceID() const { return m_LocalPlayerInstanceID; }
    int32_t GetLocalOpponentPlayerIndex() const { return m_LocalOpponentPlayerIndex; }
    int32_t GetLocalOpponentInstanceID() const { return m_LocalOpponentInstanceID; }
    bool GetIsPaused() const { return m_bPaused; }
    bool IsInitialized() const { return m_bInitialized; }
    int32_t GetAnnouncementType() const { return m_announcementType; }
    // Records of the current batch not yet dispatched; Undo drops them.
    int32_t GetEventsRemainingToProcess() const { return m_Events ? m_Events->Remaining() : 0; }
    void DropPendingEvents()
    {
        if (m_Events)
            m_Events->Drop();
    }
    // The slot of a game that has ended; its files are the game-over handling's to delete.
    const SaveSlot::Names& GetFinishedSlot() const { return m_FinishedSlot; }

    // Later parts of the controller hook in here: the event animations, the local side's look and
    // crisis display after each rebuild, the discard tray for a choice from the discard pile, and
    // the hand's playable marks after a new option list.
    std::function<void(const engine::records::GameEvent::OutputEventAnimationCard&)> OnAnimationCard;
    std::function<void(const engine::records::GameEvent::OutputEventAnimationAddInfluence&)> OnAnimationAddInfluence;
    std::function<void(const engine::records::GameEvent::OutputEventAnimationRemoveInfluence&)>
        OnAnimationRemoveInfluence;
    std::function<void(const engine::records::GameEvent::OutputEventAnimationTargetCountry&)> OnAnimationTargetCountry;
    std::function<void(const engine::records::GameEvent::OutputEventAnimationVictoryPoints&)> OnAnimationVictoryPoints;
    std::function<void()> OnRebuildLocalSide;
    std::function<void()> OnDisplayDiscardTray;
    std::function<void()> OnHandResolveStateChanged;

    // Scene references.
    platform::scene::Handle<KelvorCardManager> m_CardManager;
    platform::scene::Handle<DragManager> m_DragManager;
    platform::scene::Handle<AnimationManager> m_AnimationManager;
    platform::scene::Handle<MusicHandler_Kelvor> m_musicHandler;
    platform::scene::Handle<HotseatOverlay> m_HotseatScreen;
    platform::scene::Handle<HUD_Lower> m_lowerHUD;
    platform::scene::Handle<Help_Popups> m_HelpPopups;
    platform::scene::Handle<CrisisCardResultPanel> m_CrisisCardResultPanel;
    platform::scene::Handle<KelvorAnimationLocator> m_RevealedCardsTray;
    platform::scene::Handle<KelvorAnimationLocator> m_HeadlineLocatorUSSR;
    platform::scene::Handle<KelvorAnimationLocator> m_HeadlineLocatorUS;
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
    platform::scene::Handle<Popup_Chat> m_Popup_Chat;
    platform::scene::Handle<platform::scene::SceneObject> m_Popup_ProfileView;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpCCW;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpLateWar;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpOstrel;
    platform::scene::Handle<platform::scene::SceneObject> m_HelpStandard;
    platform::scene::Handle<platform::scene::SceneObject> m_PauseScreen;
    platform::scene::Handle<platform::scene::SceneObject> m_PauseForfeitConfirm;

    static platform::scene::Handle<GameLog> m_GameLog;

    // State shared with the rest of the controller.
    bool m_bHideSuperpowerBanners { false };
    // Set while a card is magnified: the frame loop is frozen.
    platform::scene::Handle<platform::scene::SceneObject> m_MagnifiedCard;
    // The magnified card is still in its magnifying motion.
    bool m_bMagnifying { false };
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
    void OnDestroy() override;

private:
    bool IsLoadComplete() const;
    bool BlockGameUpdate() const;
    bool IsTutorialRunning() const;
    bool IsDisplayingHelpPanel() const;
    void WatchForfeits();
    bool MayPump();
    void Pump();
    void EndOfBatch();
    void DetectHandOver();
    void ShowHandOver(int32_t playerID, bool bSideShownIsUS);
    void RefreshNoneButtonAndPrompt();
    void RefreshScorePanels();
    void RefreshUndoAndCommit();
    void RefreshPlayerIds();
    void RebuildTable();
    // The local side's look, the popups and the log follow a rebuilt mirror.
    void RefreshAfterRebuild();
    void OpenGameOver(int32_t winnerID, engine::records::GameOverType endType);
    void LeaveForOnlineLobby();

    void HandleLoadProgress(float progress);
    void HandleSidesAssigned();
    void HandleCountryInfluence(const engine::records::GameEvent::CountryInfluence& event);
    void HandleSpaceRaceTrack(const engine::records::GameEvent::SpaceRaceTrack& event);
    void HandleAnnouncementEvent(const GameEventDecoder::Event& event);
    void HandleResultEvent(const GameEventDecoder::Event& event);
    void HandleCrisisEvent(const GameEventDecoder::Event& event);
    void HandleCommitRequest(const engine::records::GameEvent::CommitPlayerDecision& event);
    void HandleScoringCardPlayed(const engine::records::GameEvent::ScoringCardPlayed& event);
    template <typename Popup, typename Fill>
    void Announce(EPopups id, Fill fill);
    template <typename Popup, typename Fill>
    void OpenPopup(EPopups id, Fill fill);
    engine::records::GamePlayerInfo ReadPlayerInfo(int32_t playerID) const;
    void IncrementAchievement(EAchievements id, int32_t amount);
    void MarkTurnTrack();
    void MarkVPTrack();
    void MarkDefconTrack();
    void MarkSpaceRaceTrack();

    const platform::store::PreferenceStore* m_Preferences { nullptr };
    std::unique_ptr<GameWorld> m_GameWorld;
    platform::scene::Handle<PopupManager> m_PopupManager;
    PopupManager::ListenerId m_PopupListener { 0 };
    platform::scene::Handle<AchievementManagerWrapper> m_achievementManager;
    platform::scene::Handle<TutorialDriver> m_Tutorial;
    std::array<platform::scene::Handle<ScorePanel>, 7> m_scoringPanels {};
    std::unique_ptr<GameEventDecoder> m_Events;
    int32_t m_LocalPlayerIndex { 0 };
    int32_t m_LocalPlayerInstanceID { 0 };
    int32_t m_LocalOpponentPlayerIndex { 0 };
    int32_t m_LocalOpponentInstanceID { 0 };
    uint32_t m_ChatChannel { 0 };
    bool m_bInitialized { false };
    int32_t m_announcementType { 1 };
    SaveSlot::Names m_FinishedSlot;
};

}
