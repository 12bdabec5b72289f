/*
 * Shows a die roll on a separate panel by passing each call on to the DiceDisplay that Build
 * creates.
 */
#include "popups/ActionPopup_DieRoll.h"

#include "platform/ui/Text.h"
#include "popups/PopupKit.h"

namespace popups {

ActionPopup_DieRoll* ActionPopup_DieRoll::Build(platform::scene::SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_DieRoll>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    panel.title->SetText(PopupKit::SpacedTitle("", "Die roll"));
    // The captions are centred at 531 and 669, both 69 from the middle of the dice box at 240 +
    // 360 = 600.
    PopupKit::AddText(*panel.panel, "USCaption", { 431, 150, 200, 30 }, "US", 24, PopupKit::k_Dim);
    PopupKit::AddText(*panel.panel, "USSRCaption", { 569, 150, 200, 30 }, "USSR", 24, PopupKit::k_Dim);
    popup->m_dice = DiceDisplay::Build(*panel.panel, "Dice", { 240, 190, 720, 260 });
    slot.SetActive(false);
    return popup;
}

void ActionPopup_DieRoll::DisplaySingle(int32_t dieResult, bool bIsUSA, const std::string& message)
{
    // Without a dice display the call has no effect.
    if (DiceDisplay* dice = m_dice.Get())
        dice->DisplaySingle(dieResult, bIsUSA, message);
}

void ActionPopup_DieRoll::DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR, const std::string& message)
{
    if (DiceDisplay* dice = m_dice.Get())
        dice->DisplayDouble(dieResultUS, dieResultUSSR, message);
}

}
