#pragma once

#include "game/ITutorialDriver.h"
#include "motion/AnimationManager.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/Tutorial.h"

#include <cstdint>
#include <memory>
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
    void MagnifyForStep(const game::TutorialStep& step);
    void UnmagnifyForStep();
    void ZoomMap(const game::TutorialStep& step);
    bool IsMagnifiedCardMoving() const;
    // Signals of the step before: an end that the new step waits for has already happened.
    bool EndsAtOnce(const game::TutorialStep& step) const;

    platform::store::PreferenceStore* m_Preferences { nullptr };
    std::unique_ptr<Tutorial> m_Tutorial;
    std::vector<ObjectHandle> m_TutorialElementsActive;
    std::vector<ObjectHandle> m_TutorialElementsMagnify;
    std::vector<ObjectHandle> m_TutorialElementsCreated;
    // A flight's end or an opponent report that came while the step before was current.
    std::vector<Report> m_EndedFlights;
    std::vector<Report> m_OpponentReports;
    std::vector<Report> m_EndedFlightsBefore;
    std::vector<Report> m_OpponentReportsBefore;
    // Setting up a step returns cards and so may send a cancel: that is the tutorial's own, not the
    // player's, and must not step back into the set-up under way.
    bool m_bSettingUp { false };
    bool m_bAdvanceAfterSetup { false };
    platform::scene::Handle<motion::AnimationManager> m_CallbackManager;
    motion::AnimationManager::CallbackID m_EndCallback { 0 };
};

}
