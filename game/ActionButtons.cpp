/*
 * Shows and hides the action buttons from the option list and the library's provisional moves, and
 * carries out their presses. The library is asked again on each refresh or press that depends on
 * those moves, so no copy of that state can go stale here. Commit makes the moves final, while
 * Undo reverts them and then rebuilds the table. Commit and Continue are hidden here but not
 * shown.
 */
#include "game/ActionButtons.h"

#include "engine/KelvorLib.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "game/SceneHandles.h"

namespace game {

using engine::KelvorLib;
using engine::records::SelectionHint;

// While the game update is blocked, the None button keeps the state it had and just the prompt bar
// goes.
void ActionButtons::RefreshNoneAndPrompt()
{
    KelvorDrovik& kd = m_Controller;
    const bool bBlocked = kd.BlockGameUpdate();
    if (!bBlocked) {
        if (!GameOptions::IsSelectableHint(SelectionHint::NONE) || kd.IsDisplayingHelpPanel())
            SetActive(kd.m_ActionConfirmButton_None, false);
        else if (auto* none = kd.m_ActionConfirmButton_None.Get(); none != nullptr && !none->IsActiveSelf()) {
            // The prompt is fetched as the button goes from hidden to shown, not on every refresh.
            none->SetActive(true);
            SetLabel(kd.m_ActionConfirmButton_None_Text, GameOptions::GetOptionPromptFromHint(SelectionHint::NONE));
        }
    }
    SetActive(kd.m_OptionPromptBar, !bBlocked);
}

void ActionButtons::RefreshUndoAndCommit()
{
    KelvorDrovik& kd = m_Controller;
    const bool bProvisional = KelvorLib::HasTemporaryMoveBuffer() != 0;
    if (kd.m_ActionConfirmButton_Undo) {
        // A missing drag manager counts as nothing being dragged.
        const IDragManager* drag = kd.m_DragManager.Get();
        SetActive(kd.m_ActionConfirmButton_Undo,
                  !kd.IsTutorialRunning() && bProvisional && (drag == nullptr || !drag->IsDraggingObject()));
    }
    if (IsActiveInHierarchy(kd.m_ActionConfirmButton_Commit) && !bProvisional) {
        SetActive(kd.m_ActionConfirmButton_Commit, false);
        SetActive(kd.m_ActionConfirmButton_DefconWarning, false);
        SetActive(kd.m_ActionConfirmButton_VictoryUSSR, false);
        SetActive(kd.m_ActionConfirmButton_VictoryUSA, false);
    }
}

void ActionButtons::HideUndoAndCommit()
{
    KelvorDrovik& kd = m_Controller;
    SetActive(kd.m_ActionConfirmButton_Undo, false);
    SetActive(kd.m_ActionConfirmButton_Commit, false);
    SetActive(kd.m_ActionConfirmButton_DefconWarning, false);
    SetActive(kd.m_ActionConfirmButton_VictoryUSSR, false);
    SetActive(kd.m_ActionConfirmButton_VictoryUSA, false);
}

void ActionButtons::OnNonePressed()
{
    // The option is checked again at the press, since the list may have changed after the button
    // was shown.
    if (GameOptions::IsSelectableHint(SelectionHint::NONE))
        GameOptions::SelectOptionByHint(SelectionHint::NONE);
    SetActive(m_Controller.m_ActionConfirmButton_None, false);
}

void ActionButtons::OnContinuePressed()
{
    SetActive(m_Controller.m_ActionConfirmButton_Continue, false);
}

void ActionButtons::OnCommitPressed()
{
    HideUndoAndCommit();
    // A second press, or one after the library dropped the moves, has nothing to commit: it must
    // neither claim the turn is over nor commit achievements for it.
    if (KelvorLib::HasTemporaryMoveBuffer() == 0)
        return;
    KelvorLib::CommitTemporaryMoveBuffer();
    GameOptions::SetWaitingMessage();
    m_Controller.CommitAchievements();
}

void ActionButtons::OnUndoPressed()
{
    KelvorDrovik& kd = m_Controller;
    // Without provisional moves there is nothing to take back, and the pending events are the
    // library's answer to the last revert: they must still be shown.
    if (KelvorLib::HasTemporaryMoveBuffer() == 0 || kd.GetGameWorld() == nullptr) {
        SetActive(kd.m_ActionConfirmButton_Undo, false);
        return;
    }
    if (PopupManager* popups = kd.GetPopupManager())
        popups->SetPopup(EPopups::NONE);
    HideUndoAndCommit();
    // The drop comes before the revert, because events that answer the revert must stay pending
    // and be shown.
    kd.DropPendingEvents();
    GameOptions::Reset();
    KelvorLib::RevertTemporaryMoveBuffer();
    kd.m_RevealedHeadlineCardUSSR = false;
    kd.m_RevealedHeadlineCardUS = false;
    kd.m_RevealCardPlayerIndex = -1;
    // The rebuild follows the revert, so the table is drawn from the world without the undone
    // moves.
    kd.RebuildTable(KelvorDrovik::ELogRefresh::Reset);
    kd.ClearAchievements();
}

}
