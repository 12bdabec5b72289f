#pragma once

#include "engine/records/SelectionHint.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::scene {
class World;
}

namespace board {

// The decision popups a tap on a country can open; the numbers are the popups' registry ids.
enum class ECountryDecision : int32_t
{
    COUP = 1,
    REALIGN = 2,
    WAR = 3,
};

// What the map widgets need of the in-game controller. The board lies below the controller, so
// the controller implements this on a component of its object "/KelvorDrovik", where the widgets
// look it up each time (a missing controller means the widget does nothing yet).
class IBoardController
{
public:
    static constexpr const char* k_ScenePath = "/KelvorDrovik";

    virtual ~IBoardController() = default;

    // The controller of the world's game scene, or null while it is not there.
    static IBoardController* Find(const platform::scene::World* world);

    // The hints of the visible options whose selection id is instanceID, in list order.
    virtual std::vector<engine::records::SelectionHint> GetSelectionHints(int32_t instanceID) const = 0;
    // A popup is active or parked, or a help panel is shown: no decision popup may open.
    virtual bool IsDecisionPopupBlocked() const = 0;
    // Fills the decision popup for the local player and the country and shows it; nothing when its
    // registry slot holds no popup of that kind.
    virtual void OpenCountryDecision(ECountryDecision decision, int32_t countryID) = 0;
    // Steps the tutorial on when one is running.
    virtual void AdvanceTutorial() = 0;
    // Sends the first option in list order whose selection id is instanceID.
    virtual void SelectOptionByInstanceID(int32_t instanceID) = 0;
    // The state mirror's phasing player (1 USSR, 2 US); empty while there is no mirror.
    virtual std::optional<int32_t> GetPhasingPlayer() const = 0;
};

}
