#pragma once

namespace game {

class KelvorDrovik;

// The None, Continue, Undo and Commit buttons with the warnings shown beside Commit, and the
// prompt bar: refreshed each frame the table is not frozen, and what each press does.
class ActionButtons
{
public:
    explicit ActionButtons(KelvorDrovik& controller) : m_Controller(controller) { }

    // None while the list offers it and no help panel is up; the prompt bar while no popup blocks.
    void RefreshNoneAndPrompt();
    // Undo while there are provisional moves and nothing is dragged (never in the tutorial);
    // Commit and its warnings go once the library holds no provisional moves.
    void RefreshUndoAndCommit();
    // Undo, Commit and the warnings beside Commit go.
    void HideUndoAndCommit();

    void OnNonePressed();
    void OnContinuePressed();
    void OnCommitPressed();
    // Drops the rest of the batch, reverts the provisional moves and rebuilds the table and the log.
    void OnUndoPressed();

private:
    KelvorDrovik& m_Controller;
};

}
