#pragma once

#include <cstdint>

namespace game {

// The fields of a tutorial step that the controller's event handling and popup changes test.
struct TutorialStep
{
    enum class TutorialStepType : int32_t
    {
        OpponentAction = 3,
        Wait = 7,
    };
    static constexpr uint32_t k_WaitForAIAction = 0x1000;
    static constexpr uint32_t k_WaitForPopup = 0x4000;

    TutorialStepType m_StepType { TutorialStepType::Wait };
    uint32_t m_StepFlags { 0 };
    uint16_t m_SelectionHint { 0 };
    uint16_t m_SelectionID { 0 };

    bool IsWaitForAIAction() const { return (m_StepFlags & k_WaitForAIAction) != 0; }
    bool IsWaitForPopup() const { return (m_StepFlags & k_WaitForPopup) != 0; }
};

}
