#pragma once

#include "engine/records/SelectionHint.h"
#include "game/IActionPopup_YesNo.h"
#include "platform/scene/Handle.h"
#include "popups/DiceDisplay.h"
#include "popups/PopupPark.h"
#include "popups/PopupTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace motion {
class KelvorAnimationLocator;
}
namespace platform::ui {
class Button;
class Text;
}

namespace popups {

// A card's question that fits no drop zone (which effect, take part or not, which region, end the
// game), the abilities of a card in play, and the two-dice contests of two cards. Two of these are
// registered: one for questions and abilities, one for results. Every answer is one option of the
// current list, chosen by one of its buttons. Its opening, closing and parking are animated.
class ActionPopup_YesNo : public game::IActionPopup_YesNo
{
public:
    static constexpr size_t k_SmallButtons = 6;
    static constexpr size_t k_LargeButtons = 4;

    // One option button: it selects by hint, or by list position when m_bUseIndex is set.
    struct YesNoButton
    {
        platform::scene::Handle<platform::scene::SceneObject> m_base;
        platform::scene::Handle<platform::ui::Text> m_text;
        uint16_t m_hint { 0 };
        int32_t m_hintIndex { -1 };
        bool m_bUseIndex { false };
    };

    static ActionPopup_YesNo* Build(platform::scene::SceneObject& slot);

    void UpdateDisplayDecision(int32_t cardID) override;
    void UpdateDisplayUseAbility(cards::KelvorCardInPlay* cardInPlay) override;
    void UpdateDisplayResult(int32_t cardID, int32_t rollUSSR, int32_t modifyUSSR, int32_t rollUSA,
                             int32_t modifyUSA) override;
    void SetUpCard(int32_t cardID);
    void SetTwoButtonInterface(engine::records::SelectionHint yesHint, const std::string& yesString,
                               engine::records::SelectionHint noHint, const std::string& noString);
    void SetChooseEffectInterface();
    void SetUseAbilityInterface(const cards::KelvorCardInPlay& cardInPlay);
    void DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR, const std::string& message);
    void OnButtonPressed(int32_t index);
    void OnButtonPressedLarge(int32_t index);
    void SetActive(bool bActive);
    void HidePopup(bool bIsHidden);
    void SetHideValue(bool bIsHidden);
    void ReturnCard();

    bool GetIsHidden() override { return m_park.IsHidden(); }
    void ActivatePopup() override;
    void DismissPopup() override;
    void OnActionButtonCancel() override;
    void OnActionButtonCheck() override;

    // Scene data.
    platform::scene::Handle<motion::KelvorAnimationLocator> m_cardLocator;
    platform::scene::Handle<platform::ui::Text> m_titleText;
    platform::scene::Handle<platform::ui::Text> m_descText;
    platform::scene::Handle<platform::ui::Text> m_rightText;
    std::vector<YesNoButton> m_buttons;
    std::vector<YesNoButton> m_buttonsLarge;
    // The frame of the small buttons' list.
    platform::scene::Handle<platform::scene::SceneObject> m_scrollbar;
    platform::scene::Handle<platform::scene::SceneObject> m_USSR_Display;
    platform::scene::Handle<platform::scene::SceneObject> m_USA_Display;
    platform::scene::Handle<platform::ui::Button> m_checkButton;
    platform::scene::Handle<platform::ui::Button> m_cancelButton;
    platform::scene::Handle<platform::ui::Button> m_rollButton;
    platform::scene::Handle<platform::scene::SceneObject> m_diceRollGroup;
    platform::scene::Handle<DiceDisplay> m_dice;
    platform::scene::Handle<platform::ui::Text> m_leftDieModifier;
    platform::scene::Handle<platform::ui::Text> m_leftDieFinal;
    platform::scene::Handle<platform::ui::Text> m_rightDieModifier;
    platform::scene::Handle<platform::ui::Text> m_rightDieFinal;
    // The animator, the park and show buttons and the bar shown while parked.
    PopupPark m_park;

protected:
    void LateUpdate() override;

private:
    // The large buttons from the current option list: each visible or hidden option with the hint
    // that the filter lets through takes the next button, by its list position.
    void SetOptionButtons(engine::records::SelectionHint hint,
                          const std::function<bool(uint16_t selectionID)>& accepts);
    // Every option button hidden and pointing at no option, the dice area hidden.
    void ClearOptionArea();
    static void SetButton(YesNoButton& button, const std::string& label, uint16_t hint, int32_t index, bool bUseIndex);
    static void Press(const YesNoButton& button);
    void ShowRowButtons(bool bCheck, bool bCancel, bool bHide);

    DisplayCopy m_playedCard;
};

}
