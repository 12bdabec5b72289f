#pragma once

#include "platform/scene/SceneObject.h"

#include <array>
#include <memory>

namespace game {
class KelvorDrovik;
}

namespace scenes {

// The templates the controller copies for the markers it flies over the table: an influence
// marker, a target marker, a victory-point token, and the state banners an announced card shows
// while it rests at the announcement slot. Each can fly (it carries the movable-object component).
class MarkerTemplates
{
public:
    using Template = std::shared_ptr<const platform::scene::SceneObject>;

    // Target types the library names from 1; each side has one icon per type.
    static constexpr int k_TargetTypes = 4;
    // Banner n (from 1) of an announced card; 5 is the coup.
    static constexpr std::array<const char*, 7> k_StateBanners
        = { "EVENT", "INFLUENCE", "REALIGNMENT", "SPACE RACE", "COUP", "HEADLINE", "DISCARD" };

    static Template InfluenceMarker();
    static Template TargetCountryMarker();
    static Template VictoryPointsMarker();
    static Template CardStateBanners();

    // All four, into the controller's template references.
    static void SetTemplates(game::KelvorDrovik& controller);
};

}
