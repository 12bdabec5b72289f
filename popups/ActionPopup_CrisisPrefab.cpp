/*
 * Builds the crisis table once under the slot it is given and leaves it inactive. AddSide lays out
 * one side's area and is called twice, so both sides share one layout and differ only in name,
 * position and colour. Build copies the pointers it returns into the popup's handles, then adds
 * the crisis card with the result box in the centre and the button row below. The popup's other
 * methods reach the scene through those handles, so a part that is added here but not stored can't
 * be updated later.
 */
#include "popups/ActionPopup_Crisis.h"

#include "motion/KelvorAnimationLocator.h"
#include "popups/DieFaces.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using Rect = PopupKit::Rect;

namespace {

// Carries one side's parts from AddSide to Build, which copies each pointer into the handle for
// that side.
struct SideParts
{
    motion::DragTargetZone* zone { nullptr };
    SceneObject* statecraft { nullptr };
    SceneObject* discard { nullptr };
    SceneObject* modifier { nullptr };
    platform::ui::Text* modifierText { nullptr };
};

// One side's statecraft slot with its drop zone, its discard place and its modifier.
SideParts AddSide(SceneObject& root, const std::string& name, float x, PopupKit::Color face)
{
    SideParts parts;
    // Boxes are given as x, y, width and height relative to their parent. The parts below must
    // therefore fit this 330 by 444 area: the discard place ends at 340 + 96 = 436, and the
    // modifier box ends at 180 + 140 = 320 across.
    SceneObject* area = PopupKit::AddBox(root, name, { x, 76, 330, 444 });
    PopupKit::AddImage(*area, face);
    PopupKit::AddText(*area, "Caption", { 0, 4, 330, 30 }, name + " STATECRAFT", 22);
    SceneObject* slot = PopupKit::AddBox(*area, "Statecraft", { 70, 38, 190, 266 });
    PopupKit::AddImage(*slot, PopupKit::k_Well, true);
    PopupKit::AddText(*slot, "Hint", { 8, 0, 174, 266 }, "Drop a statecraft card here", 20, PopupKit::k_Dim);
    // The zone sits on the card slot and not on the whole area, so the drop target belongs to the
    // slot alone.
    parts.zone = slot->AddComponent<motion::DragTargetZone>();
    // Hidden to the table: whether its card shows its face is the local player's view of it.
    motion::KelvorAnimationLocator* place = PopupKit::AddCardPlace(*slot, "Place", { 0, 0, 190, 266 });
    place->SetHidden(true);
    parts.statecraft = place->GetObject();
    PopupKit::AddText(*area, "DiscardCaption", { 10, 312, 150, 26 }, "DISCARDED", 18, PopupKit::k_Dim);
    parts.discard = PopupKit::AddCardPlace(*area, "Discard", { 10, 340, 150, 96 }, false)->GetObject();
    SceneObject* modifier = PopupKit::AddBox(*area, "Modifier", { 180, 330, 140, 100 });
    PopupKit::AddImage(*modifier, PopupKit::k_Well);
    PopupKit::AddText(*modifier, "Caption", { 0, 4, 140, 26 }, "MODIFIER", 18, PopupKit::k_Dim);
    parts.modifierText = PopupKit::AddText(*modifier, "Value", { 0, 30, 140, 66 }, "", 48);
    // The value starts empty and its box hidden, so a side shows no modifier before one has been
    // set.
    modifier->SetActive(false);
    parts.modifier = modifier;
    return parts;
}

}

ActionPopup_Crisis* ActionPopup_Crisis::Build(SceneObject& slot)
{
    // The component comes first because the buttons and the park built below are bound to it.
    auto* popup = slot.AddComponent<ActionPopup_Crisis>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    SceneObject& root = *panel.panel;
    panel.title->SetText(PopupKit::SpacedTitle("", "Crisis"));

    const SideParts ussr = AddSide(root, "USSR", 24, PopupKit::k_USSR);
    // Mirrors the USSR area: the same margin of 24, measured from the right edge, less the area's
    // width of 330.
    const SideParts us = AddSide(root, "USA", PopupKit::k_Width - 24 - 330, PopupKit::k_USA);
    popup->m_StatecraftTargetUSSR = ussr.zone;
    popup->m_StatecraftTargetUS = us.zone;
    popup->m_StatecraftLocatorUSSR = ussr.statecraft;
    popup->m_StatecraftLocatorUS = us.statecraft;
    popup->m_DiscardLocatorUSSR = ussr.discard;
    popup->m_DiscardLocatorUS = us.discard;
    popup->m_ModifierDisplayUSSR = ussr.modifier;
    popup->m_ModifierTextUSSR = ussr.modifierText;
    popup->m_ModifierDisplayUS = us.modifier;
    popup->m_ModifierTextUS = us.modifierText;

    SceneObject* centre = PopupKit::AddBox(root, "Crisis", { 370, 76, 460, 444 });
    PopupKit::AddImage(*centre, PopupKit::k_Well);
    PopupKit::AddText(*centre, "Caption", { 0, 4, 460, 30 }, "CRISIS CARD", 22, PopupKit::k_Dim);
    popup->m_CrisisCardLocator = PopupKit::AddCardPlace(*centre, "Card", { 135, 38, 190, 266 })->GetObject();
    // Fits under the card place, which ends at 38 + 266 = 304, and stays hidden until there is a
    // result to show.
    SceneObject* result = PopupKit::AddBox(*centre, "Result", { 20, 312, 420, 124 });
    PopupKit::AddImage(*result, PopupKit::k_Panel);
    PopupKit::AddText(*result, "DieCaption", { 10, 2, 180, 26 }, "DIE", 18, PopupKit::k_Dim);
    SceneObject* die = PopupKit::AddBox(*result, "Die", { 50, 30, 88, 88 });
    popup->m_ResultDie = PopupKit::AddImage(*die, PopupKit::k_Ink);
    PopupKit::AddText(*result, "ResultCaption", { 220, 2, 190, 26 }, "RESULT", 18, PopupKit::k_Dim);
    popup->m_ResultValue = PopupKit::AddText(*result, "Value", { 220, 28, 190, 92 }, "", 64);
    result->SetActive(false);
    popup->m_ResultDisplay = result;
    popup->m_dieSprites = DieFaces::Sprites();

    SceneObject* row = PopupKit::AddButtonRow(root);
    popup->m_ActionButton_Check
        = PopupKit::AddRowActionButton(*row, *popup, PopupKit::EAction::Check, "Check", "OK", PopupKit::k_CommitFace);
    // Undo and Commit are bound straight to this class's own methods, while Check goes through the
    // popup action that PopupKit names.
    popup->m_ActionButton_Undo = PopupKit::AddRowButton(*row, *popup, &ActionPopup_Crisis::OnUndoPressed, "Undo",
                                                        "Undo", PopupKit::k_CancelFace);
    popup->m_ActionButton_Commit = PopupKit::AddRowButton(*row, *popup, &ActionPopup_Crisis::OnCommitPressed, "Commit",
                                                          "Commit", PopupKit::k_CommitFace);
    popup->m_park.Build(slot, *row, *popup);
    // Deactivated last, once the whole tree and its handles are in place, so the popup starts
    // closed.
    slot.SetActive(false);
    return popup;
}

}
