#pragma once

#include "game/ITutorialDriver.h"
#include "motion/AnimationManager.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/Tutorial.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::store {
class PreferenceStore;
}
namespace game {
class KelvorDrovik;
}

namespace tutorial {

// The controller's tutorial driver, a component on the controller's object. It walks the step
// table with the sequencer: shows each step's panel and callouts, magnifies and returns cards,
// zooms the map, hands the step's flags to the open popup, leaves only the step's option
// selectable, holds the event pump while a step asks for it and ends steps when their condition
// occurs. Completing the last step writes "CompletedTutorial" and lets the game run on normally.
class TutorialDriver : public game::ITutorialDriver
{
public:
    static constexpr const char* k_CompletedKey = "CompletedTutorial";
    static constexpr const char* k_MapPath = "/MapCanvas/Map";
    static constexpr const char* k_GameMapPath = "/MapCanvas/Map/GameMap";

    explicit TutorialDriver(platform::store::PreferenceStore* preferences = nullptr);
    ~TutorialDriver() override;

    void StartTutorial() override;
    bool IsRunning() const override { return m_Tutorial != nullptr; }
    bool PauseSimulationForTutorial() override;
    void UpdateTutorial() override;
    void AdvanceTutorial() override;
    void BackupTutorial() override;
    void UpdateGameOptions() override;
    const game::TutorialStep* GetCurrentStep() const override;
    void OnOpponentChoice(uint16_t hint, uint16_t id) override;
    void OnPopupChanged(game::EPopups newPopup, game::EPopups oldPopup) override;

    void SetupTutorialStep();
    void ClearActiveTutorialElements();
    void ShowTutorialPanel(const game::TutorialStep& step, bool bActivateConfirmButton);
    void ShowTutorialCallouts(const game::TutorialStep& step);
    void ActivateTutorialElementsMagnify();
    // Bound to the confirm buttons of the three panels.
    void OnActionConfirmButtonTutorialPressed();
    void OnEndAnimationCallback(motion::AnimateObject* object, int32_t sourceLocatorIndex,
                                int32_t sourceLocatorInstanceID, int32_t destinationLocatorIndex,
                                int32_t destinationLocatorInstanceID);

    // The step's flags as the open popup receives them.
    static uint32_t PopupFlags(const game::TutorialStep& step);
    // -1 once completed or before the start.
    int32_t GetCurrentStepIndex() const { return m_Tutorial ? m_Tutorial->GetCurrentStepIndex() : -1; }
    const std::vector<platform::scene::Handle<platform::scene::SceneObject>>& GetActiveElements() const
    {
        return m_TutorialElementsActive;
    }
    const std::vector<platform::scene::Handle<platform::scene::SceneObject>>& GetCreatedElements() const
    {
        return m_TutorialElementsCreated;
    }

protected:
    void OnDestroy() override;

private:
    using ObjectHandle = platform::scene::Handle<platform::scene::SceneObject>;
    using Report = std::pair<int32_t, int32_t>;

    game::KelvorDrovik* Controller() const;
    motion::AnimationManager* Animations() const;
    void RegisterAnimationCallback();
    void ShowPanel(platform::scene::SceneObject* panel, platform::scene::SceneObject* confirm,
                   const game::TutorialStep& step, bool bActivateConfirmButton);
    void MagnifyForTutorial(uint16_t card);
    void UnmagnifyForStep();
    void ZoomMap(const game::TutorialStep& step);
    void ZoomMapTo(std::optional<int32_t> region);
    // A resumed row shows the card and the map as the rows before it left them.
    void RestoreView(const game::TutorialStep& step);
    // The table stands still with the library's latest save: the row can be set up again from it.
    bool IsResumable(const game::TutorialStep& step);
    // Keeps the current row for a resumption of the game once it is resumable.
    void RecordResumeStep();
    bool IsMagnifiedCardMoving() const;
    // An end that the new step waits for has already happened (and is used up).
    bool EndsAtOnce(const game::TutorialStep& step);
    void ForgetSignals();

    platform::store::PreferenceStore* m_Preferences { nullptr };
    std::unique_ptr<Tutorial> m_Tutorial;
    std::vector<ObjectHandle> m_TutorialElementsActive;
    std::vector<ObjectHandle> m_TutorialElementsMagnify;
    std::vector<ObjectHandle> m_TutorialElementsCreated;
    // What the game did before the rows that wait for it came (a lesson may stand over the table
    // while the game goes on): flights' ends (locator index, instance) and popup changes (new, old)
    // since the player's last choice came up, and the opponent's reports.
    std::vector<Report> m_EndedFlights;
    std::vector<std::pair<game::EPopups, game::EPopups>> m_PopupChanges;
    std::vector<Report> m_OpponentReports;
    // Setting up a step returns cards and so may send a cancel: that is the tutorial's own, not the
    // player's, and must not step back into the set-up under way.
    bool m_bSettingUp { false };
    bool m_bAdvanceAfterSetup { false };
    // A choice was sent that no save holds yet (the library has not taken it, or holds it in a move
    // it has not committed): a row after it cannot be resumed from the slot. The slot's save count
    // when it was sent.
    bool m_bChoiceUnsaved { false };
    uint64_t m_SavesAtChoice { 0 };
    bool m_bResumed { false };
    bool m_bSetupAfterLoad { false };
    int32_t m_RecordedStep { -1 };
    platform::scene::Handle<motion::AnimationManager> m_CallbackManager;
    motion::AnimationManager::CallbackID m_EndCallback { 0 };
};

}
