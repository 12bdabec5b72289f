/*
 * Runs the button row of a single-roll popup, from building it to answering its presses. Build
 * creates everything hidden; Show then picks the set for before or after the roll, and
 * ApplyTutorialFlags adjusts that set, so it has to come after Show or its changes are
 * overwritten. Cancel and RollCountry are static and need only the popup: they select an option if
 * the game offers it, then close.
 */
#include "popups/RollButtons.h"

#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/TutorialStep.h"
#include "popups/PopupKit.h"

namespace popups {

using engine::records::SelectionHint;
using game::TutorialStep;

// The order of creation is the order in the row: Cancel, warning, Roll, Check. No click handlers
// are added here, since action buttons forward to the active popup.
void RollButtons::Build(platform::scene::SceneObject& row, game::Popup_Base& popup, const char* rollLabel)
{
    using EAction = PopupKit::EAction;
    const PopupKit::Rect button { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight };
    m_cancel
        = PopupKit::AddActionButton(row, popup, EAction::Cancel, "Cancel", button, "Cancel", PopupKit::k_CancelFace);
    platform::scene::SceneObject* warning = PopupKit::AddBox(row, "DefconWarning", button);
    // The warning is a plain box rather than a button, so it is given its layout size explicitly,
    // 200 x 64 like its neighbours.
    PopupKit::AddLayoutSize(*warning, button.width, button.height);
    PopupKit::AddImage(*warning, PopupKit::k_Warning);
    PopupKit::AddText(*warning, "Text", button, "DEFCON!", 28);
    m_defconWarning = warning;
    m_roll = PopupKit::AddActionButton(row, popup, EAction::Roll, "Roll", button, rollLabel, PopupKit::k_RollFace);
    m_check = PopupKit::AddActionButton(row, popup, EAction::Check, "Check", button, "OK", PopupKit::k_CommitFace);
    Hide();
    PopupKit::SetShown(warning, false);
}

void RollButtons::Show(bool bIsResult, bool bDefconWarning) const
{
    PopupKit::ShowButton(m_cancel, !bIsResult);
    PopupKit::ShowButton(m_roll, !bIsResult);
    // A result suppresses the warning even when it was asked for, as there is no roll left to warn
    // about.
    PopupKit::SetShown(m_defconWarning.Get(), !bIsResult && bDefconWarning);
    PopupKit::ShowButton(m_check, bIsResult);
}

void RollButtons::Hide() const
{
    PopupKit::ShowButton(m_cancel, false);
    PopupKit::ShowButton(m_roll, false);
    PopupKit::ShowButton(m_check, false);
    PopupKit::SetShown(m_defconWarning.Get(), false);
}

// Flags only override what they name; the rest stays as Show left it. Enabling comes after hiding,
// so it wins: with both the hide and the enable flag for Roll set, Roll ends up shown. Either of
// these flags also removes the warning.
void RollButtons::ApplyTutorialFlags(uint32_t tutorialFlags, bool bTakesEnableCheck) const
{
    if (tutorialFlags & TutorialStep::HidePopupButtonCancel)
        PopupKit::ShowButton(m_cancel, false);
    if (tutorialFlags & TutorialStep::HidePopupButtonRoll) {
        PopupKit::ShowButton(m_roll, false);
        PopupKit::SetShown(m_defconWarning.Get(), false);
    }
    if (tutorialFlags & TutorialStep::HidePopupButtonCheck)
        PopupKit::ShowButton(m_check, false);
    if (tutorialFlags & TutorialStep::EnablePopupButtonRoll) {
        PopupKit::ShowButton(m_roll, true);
        PopupKit::SetShown(m_defconWarning.Get(), false);
    }
    if (bTakesEnableCheck && (tutorialFlags & TutorialStep::EnablePopupButtonCheck))
        PopupKit::ShowButton(m_check, true);
}

void RollButtons::Cancel(game::Popup_Base& popup)
{
    if (game::GameOptions::IsSelectableHint(SelectionHint::CANCEL))
        game::GameOptions::SelectOptionByHint(SelectionHint::CANCEL);
    PopupKit::Close(popup);
}

void RollButtons::RollCountry(game::Popup_Base& popup, uint16_t countryID)
{
    // An id of 0 stands for no country and skips the lookup; the popup closes all the same.
    if (countryID != 0 && game::GameOptions::IsSelectableInstanceID(countryID))
        game::GameOptions::SelectOptionByInstanceID(countryID);
    PopupKit::Close(popup);
}

}
