#pragma once

#include "game/EPopups.h"

#include <cstdint>

namespace game {

class KelvorDrovik;

// The popups that the table's own buttons open: a region's scoring from its score panel or from
// the final scoring, the space race, DEFCON and turn track details as toggles, and the crisis
// result panel. Regions are numbered 1 Europe to 7 Southeast Asia.
class TableDetails
{
public:
    explicit TableDetails(KelvorDrovik& controller) : m_Controller(controller) { }

    // Only while no popup is open.
    void OnScorePanelPressed(int32_t region);
    // Only while the final scoring is up; its scoring popup's Check button comes back here.
    void OnFinalScoringRegionPressed(int32_t region);
    void OnFinalScoringDonePressed();
    // Closes the popup when it is open, opens it when no popup is.
    void Toggle(EPopups id);
    void ToggleCrisisResults();

private:
    void OpenRegionScoring(int32_t region);

    KelvorDrovik& m_Controller;
};

}
