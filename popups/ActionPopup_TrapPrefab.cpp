/*
 * Builds the trap popup's object tree under a slot and hands the parts to the popup's fields. The
 * trap card stands on the left in both modes; the right side holds the drop zone and notice for
 * the preview, with the result box laid over them. The button row comes before the park, which is
 * built on it, and the slot is hidden last.
 */
#include "popups/ActionPopup_Trap.h"

#include "motion/KelvorAnimationLocator.h"
#include "platform/scene/World.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using Rect = PopupKit::Rect;

ActionPopup_Trap* ActionPopup_Trap::Build(SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_Trap>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    SceneObject& root = *panel.panel;
    // No text is set here, as UpdateDisplay writes the trap card's name into the title.
    popup->m_titleText = panel.title;
    const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, "USSR TRAPPED", "USA TRAPPED");
    popup->m_USSR_Display = badges.ussr;
    popup->m_USA_Display = badges.usa;

    PopupKit::AddText(root, "TrapCaption", { 24, 76, 200, 26 }, "TRAP", 20, PopupKit::k_Dim);
    popup->m_cardLocator = PopupKit::AddCardPlace(root, "Card", { 24, 104, 200, 280 });

    // Before the roll: the zone a card is dropped on, and the notice when nothing can be dropped.
    SceneObject* zone = PopupKit::AddBox(root, "DiscardZone", { 250, 90, 926, 300 });
    PopupKit::AddImage(*zone, PopupKit::k_Well, true);
    PopupKit::AddText(*zone, "Text", { 20, 0, 886, 300 },
                      "Drop a card from your hand here to discard it and roll to escape, or play a scoring card", 30);
    popup->m_DiscardZone = zone->AddComponent<motion::DragTargetZone>();
    // Starts at 400, ten below the zone's end at 390, so both can be visible together.
    SceneObject* notice = PopupKit::AddBox(root, "SkipNotice", { 250, 400, 926, 110 });
    PopupKit::AddImage(*notice, PopupKit::k_Warning);
    PopupKit::AddText(*notice, "Text", { 20, 0, 886, 110 }, "No card in your hand can be discarded for the trap.", 28);
    notice->SetActive(false);
    popup->m_skipDisplay = notice;

    // After the roll: the discarded card and the die, over the zone.
    SceneObject* result = PopupKit::AddBox(root, "Result", { 250, 76, 926, 440 });
    // The box spans 76 to 516 and covers both the zone and the notice. UpdateDisplay does not
    // switch the zone off for a result, so this face is what hides it.
    PopupKit::AddImage(*result, PopupKit::k_Panel, true);
    PopupKit::AddText(*result, "DiscardCaption", { 0, 0, 200, 26 }, "DISCARDED", 20, PopupKit::k_Dim);
    // Positions are relative to the result box: 76 + 28 = 104, which lines the discarded card up
    // with the trap card.
    popup->m_discardCardLocator = PopupKit::AddCardPlace(*result, "Discard", { 0, 28, 200, 280 });
    popup->m_dice = DiceDisplay::Build(*result, "Die", { 240, 40, 660, 300 });
    result->SetActive(false);
    popup->m_rightSideResult = result;

    SceneObject* row = PopupKit::AddButtonRow(root);
    // Bound straight to the method, unlike Check, which goes through an EAction.
    popup->m_skipButton = PopupKit::AddRowButton(*row, *popup, &ActionPopup_Trap::OnSkipActionRoundButtonPressed,
                                                 "Skip", "Skip Action Round", PopupKit::k_RollFace, 280);
    // Not hidden here, because each UpdateDisplay sets its visibility from the roll.
    popup->m_ActionButton_Check
        = PopupKit::AddRowActionButton(*row, *popup, PopupKit::EAction::Check, "Check", "OK", PopupKit::k_CommitFace);
    popup->m_park.Build(slot, *row, *popup);
    slot.SetActive(false);
    return popup;
}

}
