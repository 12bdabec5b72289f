#pragma once

#include "game/EPopups.h"
#include "game/TutorialStep.h"
#include "platform/scene/Component.h"

namespace game {

// The tutorial as the controller's frame loop, option list and event handling drive it: it starts
// when a tutorial game initialises, may hold the event pump, and steps on when the player or the
// scripted opponent does what the current step waits for. The tutorial driver derives from it and
// sits on the controller's object.
class ITutorialDriver : public platform::scene::Component
{
public:
    // The preference that keeps the row the tutorial game in its slot stands at, for its resumption;
    // a new tutorial game drops it.
    static constexpr const char* k_ResumeStepKey = "TutorialStep";

    virtual void StartTutorial() = 0;
    // False before the tutorial starts and after it completes.
    virtual bool IsRunning() const = 0;
    virtual bool PauseSimulationForTutorial() = 0;
    virtual void UpdateTutorial() = 0;
    virtual void AdvanceTutorial() = 0;
    // The player cancelled a choice the current step was waiting for.
    virtual void BackupTutorial() { }
    // The library reports the scripted opponent's choice; a watched opponent step that names it ends.
    virtual void OnOpponentChoice(uint16_t hint, uint16_t id)
    {
        const TutorialStep* step = GetCurrentStep();
        if (step != nullptr && step->m_StepType == TutorialStep::TutorialStepType::OpponentAction
            && step->IsWaitForAIAction() && step->m_SelectionHint == hint && step->m_SelectionID == id)
            AdvanceTutorial();
    }
    // The current popup changed: a popup wait that names the popup opening or closing ends.
    virtual void OnPopupChanged(EPopups newPopup, EPopups oldPopup)
    {
        if (EndsPopupWait(GetCurrentStep(), newPopup, oldPopup))
            AdvanceTutorial();
    }
    static bool EndsPopupWait(const TutorialStep* step, EPopups newPopup, EPopups oldPopup)
    {
        if (step == nullptr || step->m_StepType != TutorialStep::TutorialStepType::Wait || !step->IsWaitForPopup())
            return false;
        const bool bOpened = newPopup != EPopups::NONE && static_cast<int32_t>(newPopup) == step->m_SelectionHint;
        const bool bClosed = oldPopup != EPopups::NONE && static_cast<int32_t>(oldPopup) == step->m_SelectionID;
        return bOpened || bClosed;
    }
    // Hides or unhides the new option list's options for the current step.
    virtual void UpdateGameOptions() = 0;
    // None when no step is current.
    virtual const TutorialStep* GetCurrentStep() const = 0;
};

}
