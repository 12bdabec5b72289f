/*
 * Turns presses on the table's buttons into popup changes. Except for the crisis panel, the
 * handlers ask the controller for its popup manager, do nothing without one, and let the active
 * popup decide whether the press counts.
 */
#include "game/TableDetails.h"

#include "game/IActionPopup_Scoring.h"
#include "game/KelvorDrovik.h"

namespace game {

void TableDetails::OpenRegionScoring(int32_t region)
{
    PopupManager* popups = m_Controller.GetPopupManager();
    auto* scoring = popups != nullptr ? popups->GetPopupAs<IActionPopup_Scoring>(EPopups::SCORING) : nullptr;
    if (scoring == nullptr)
        return;
    // The popup is filled for the region before it is shown; a missing scoring popup has already
    // returned, so no sound plays for it.
    scoring->UpdateDisplayNoCard(region, m_Controller);
    popups->SetPopup(EPopups::SCORING);
    m_Controller.PlaySoundEffect(SoundEffects::OpenScore);
}

void TableDetails::OnScorePanelPressed(int32_t region)
{
    const PopupManager* popups = m_Controller.GetPopupManager();
    if (popups != nullptr && !popups->HasActivePopup())
        OpenRegionScoring(region);
}

void TableDetails::OnFinalScoringRegionPressed(int32_t region)
{
    const PopupManager* popups = m_Controller.GetPopupManager();
    // Opening the region's scoring takes over from the final scoring popup, but this handler
    // itself leaves m_bFinalScoring alone.
    if (popups != nullptr && popups->GetActivePopup() == EPopups::DETAILS_FINAL_SCORING)
        OpenRegionScoring(region);
}

void TableDetails::OnFinalScoringDonePressed()
{
    PopupManager* popups = m_Controller.GetPopupManager();
    if (popups == nullptr || popups->GetActivePopup() != EPopups::DETAILS_FINAL_SCORING)
        return;
    m_Controller.m_bFinalScoring = false;
    popups->SetPopup(EPopups::NONE);
}

void TableDetails::Toggle(EPopups id)
{
    PopupManager* popups = m_Controller.GetPopupManager();
    if (popups == nullptr)
        return;
    // With a different popup open neither branch runs, so a press does not replace it.
    if (popups->GetActivePopup() == id)
        popups->SetPopup(EPopups::NONE);
    else if (!popups->HasActivePopup() && popups->GetPopup(id) != nullptr)
        popups->SetPopup(id);
}

void TableDetails::ToggleCrisisResults()
{
    // Flips the panel's own active state without asking the popup manager, so an open popup does
    // not block it.
    if (ICrisisCardResultPanel* panel = m_Controller.m_CrisisCardResultPanel.Get())
        panel->GetObject()->SetActive(!panel->GetObject()->IsActiveSelf());
}

}
