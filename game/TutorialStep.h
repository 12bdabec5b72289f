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
    // The button flags a step hands to the active popup.
    static constexpr uint32_t HidePopupButtonCancel = 0x10;
    static constexpr uint32_t HidePopupButtonCheck = 0x20;
    static constexpr uint32_t HidePopupButtonCommit = 0x40;
    static constexpr uint32_t HidePopupButtonRoll = 0x80;
    static constexpr uint32_t EnablePopupButtonCancel = 0x100;
    static constexpr uint32_t EnablePopupButtonCheck = 0x200;
    static constexpr uint32_t EnablePopupButtonCommit = 0x400;
    static constexpr uint32_t EnablePopupButtonRoll = 0x800;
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
