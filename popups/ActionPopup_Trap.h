#pragma once

#include "engine/records/GameData.h"
#include "game/IActionPopup_Trap.h"
#include "motion/DragTargetZone.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/DiceDisplay.h"
#include "popups/PopupPark.h"
#include "popups/PopupTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace cards {
class KelvorCard;
}

namespace popups {

// A trap card holds a player until he escapes it. Before his roll the popup shows the trap card and,
// when the library offers it, the button that skips the round (the notice says when no card can be
// discarded or scored); the player answers by dropping a card on the popup's discard zone or through
// a magnified card. After the roll it shows the trap card, the discarded card, the die and
// "SUCCESS!" or "FAILURE...". It can be parked to look at the table.
class ActionPopup_Trap : public game::IActionPopup_Trap
{
public:
    static constexpr int32_t k_maxDataSize = 256;

    // The prefab: the panel, the discard zone, the skip button and the park under the popup's slot,
    // hidden.
    static ActionPopup_Trap* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay(int32_t currentPlayerID, int32_t rollResult) override;
    void StoreResult(int32_t playerID, int32_t roll,
                     const engine::records::GameData::PlayerTrapState& trapData) override;
    void DisplayStoredResults() override;

    bool GetIsHidden() override { return m_park.IsHidden(); }
    void ActivatePopup() override;
    void DismissPopup() override;
    void OnActionButtonCheck() override;
    // The scene's skip button.
    void OnSkipActionRoundButtonPressed();

    platform::scene::SceneObject* GetPlayedCard() const { return m_playedCard.Get(); }
    platform::scene::SceneObject* GetDiscardCard() const { return m_discardCard.Get(); }
    bool IsShowingSkipButton() const { return m_bShowingSkipButton; }
    bool IsShowingSkipDisplay() const { return m_bShowingSkipDisplay; }

    // Scene data; the park's buttons park and show the popup.
    PopupPark m_park;
    platform::scene::Handle<motion::KelvorAnimationLocator> m_cardLocator;
    platform::scene::Handle<motion::KelvorAnimationLocator> m_discardCardLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_USSR_Display;
    platform::scene::Handle<platform::scene::SceneObject> m_USA_Display;
    platform::scene::Handle<platform::ui::Text> m_titleText;
    platform::scene::Handle<platform::scene::SceneObject> m_rightSideResult;
    platform::scene::Handle<DiceDisplay> m_dice;
    platform::scene::Handle<platform::scene::SceneObject> m_skipButton;
    platform::scene::Handle<platform::scene::SceneObject> m_skipDisplay;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Check;
    // Where a card is dropped to be discarded for the trap; the scene gives it the trap zone number.
    platform::scene::Handle<motion::DragTargetZone> m_DiscardZone;

protected:
    void LateUpdate() override;

private:
    void SetActive(bool bActive);
    void HidePopup(bool bIsHidden);
    void ReturnCard();

    DisplayCopy m_playedCard;
    DisplayCopy m_discardCard;
    bool m_bShowingSkipDisplay { false };
    bool m_bShowingSkipButton { false };
    int32_t m_storedPlayerID { 0 };
    int32_t m_storedRoll { 0 };
    engine::records::GameData::PlayerTrapState m_storedTrapData {};
    // The player of the last preview, so a preview closed while a scoring card was tried for the
    // trap comes back with its content.
    int32_t m_PreviewPlayerID { -1 };
};

}
