#pragma once

#include "game/IActionPopup_Defcon.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Color.h"
#include "popups/PopupPark.h"
#include "popups/PopupTable.h"

#include <array>
#include <cstdint>

namespace motion {
class KelvorAnimationLocator;
}
namespace platform::ui {
class Button;
class Image;
}

namespace popups {

// The DEFCON choice a card's event asks for: five level buttons of which those the library offers
// are active, the card that asks, Check to confirm the level chosen, and a button that parks the
// popup so the player can look at the map. Its opening, closing and parking are animated.
class ActionPopup_Defcon : public game::IActionPopup_Defcon
{
public:
    static constexpr const char* k_Title = "Set the DEFCON level";

    // One level button.
    struct DefconButton
    {
        platform::scene::Handle<platform::ui::Image> Base;
        platform::scene::Handle<platform::scene::SceneObject> Selected;
        uint16_t hint { 0 };
        platform::scene::Handle<platform::ui::Button> button;
    };

    static ActionPopup_Defcon* Build(platform::scene::SceneObject& slot);

    void SetDefconButtonHint(int32_t index, uint16_t hint) override;
    void UpdateDisplay(int32_t playedCardID, int32_t result, game::KelvorDrovik& controller) override;
    void DefconButtonPressed(int32_t index);
    void SetHideValue(bool bIsHidden);
    void HidePopup(bool bIsHidden);
    void SetActive(bool bActive);
    void ShowPopupButtons(bool bIsResult);
    void HidePopupButtons();
    void Reset();
    void ReturnCard();

    bool GetIsHidden() override { return m_park.IsHidden(); }
    void ActivatePopup() override;
    void DismissPopup() override;
    void OnActionButtonCheck() override;

    int32_t GetSelectedIndex() const { return m_selectedIndex; }

    // Scene data.
    platform::scene::Handle<motion::KelvorAnimationLocator> m_cardLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_USSR_Display;
    platform::scene::Handle<platform::scene::SceneObject> m_USA_Display;
    std::array<DefconButton, 5> m_defconButtons;
    platform::ui::Color m_colorActive { 0.85f, 0.62f, 0.1f, 1 };
    platform::ui::Color m_colorInactive { 0.22f, 0.24f, 0.28f, 1 };
    platform::scene::Handle<platform::ui::Button> m_ActionButton_Check;
    // The animator, the park and show buttons and the bar shown while parked.
    PopupPark m_park;

protected:
    void LateUpdate() override;

private:
    DisplayCopy m_playedCard;
    int32_t m_selectedIndex { -1 };
    bool m_bDisplayingResult { false };
};

}
