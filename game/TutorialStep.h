#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// A callout of a tutorial step: types 1 to 8 are arrows at the country m_CalloutIndex (N, NE, E,
// SE, S, SW, W, NW), types 10 and up the controller's interface callout number type - 10; any
// other type shows nothing.
struct TutorialCallout
{
    int32_t m_CalloutType { 0 };
    int32_t m_CalloutIndex { 0 };
};

// One row of the tutorial's script. The controller's event handling and popups test its kind and
// flags; the step table and the sequencer own the rows.
struct TutorialStep
{
    enum class TutorialStepType : int32_t
    {
        TextPopup = 1,
        UserAction = 2,
        OpponentAction = 3,
        DieRollResult = 4,
        DrawCardFromDeck = 5,
        SetupAction = 6,
        Wait = 7,
    };
    // Bits 0x2, 0x4 and 0x40000 are unnamed and never set.
    static constexpr uint32_t HideTutorialButtonCheck = 0x1;
    static constexpr uint32_t DismissCurrentPopup = 0x8;
    // The button flags a step hands to the active popup.
    static constexpr uint32_t HidePopupButtonCancel = 0x10;
    static constexpr uint32_t HidePopupButtonCheck = 0x20;
    static constexpr uint32_t HidePopupButtonCommit = 0x40;
    static constexpr uint32_t HidePopupButtonRoll = 0x80;
    static constexpr uint32_t EnablePopupButtonCancel = 0x100;
    static constexpr uint32_t EnablePopupButtonCheck = 0x200;
    static constexpr uint32_t EnablePopupButtonCommit = 0x400;
    static constexpr uint32_t EnablePopupButtonRoll = 0x800;
    static constexpr uint32_t WaitForAIAction = 0x1000;
    static constexpr uint32_t WaitForAnimation = 0x2000;
    static constexpr uint32_t WaitForPopup = 0x4000;
    static constexpr uint32_t WaitForAvailableOptions = 0x8000;
    static constexpr uint32_t WaitForAnimationSync = 0x10000;
    static constexpr uint32_t WaitForMagnifyingCard = 0x20000;
    static constexpr uint32_t PauseSimulation = 0x80000;
    static constexpr uint32_t MagnifyCard = 0x100000;
    static constexpr uint32_t UnmagnifyCard = 0x200000;
    static constexpr uint32_t MapZoomIn = 0x400000;
    static constexpr uint32_t MapZoomOut = 0x800000;
    static constexpr uint32_t PanelControl = 0x1000000;
    static constexpr uint32_t PanelBattleground = 0x2000000;

    TutorialStepType m_StepType { TutorialStepType::Wait };
    uint32_t m_StepFlags { 0 };
    // The option's hint; the first die of a die row; the locator index or popup a wait row waits for.
    uint16_t m_SelectionHint { 0 };
    // The option's selection id; the drawn card; the second die (1 to 6, else none); the locator
    // instance or closing popup a wait row waits for; the card to magnify or watch.
    uint16_t m_SelectionID { 0 };
    uint16_t m_SkipOptionCount { 0 };
    std::string m_TutorialText;
    int32_t m_TutorialPanelLayoutIndex { 0 };
    int32_t m_AutoAnimateRegionMap { 0 };
    std::vector<TutorialCallout> m_Callouts;

    bool Has(uint32_t flag) const { return (m_StepFlags & flag) != 0; }
    bool IsWaitForAIAction() const { return Has(WaitForAIAction); }
    bool IsWaitForPopup() const { return Has(WaitForPopup); }
};

}
