#pragma once

#include "platform/scene/SceneObject.h"
#include "scenes/TableLayout.h"

#include <memory>

namespace game {
class KelvorDrovik;
}
namespace platform::ui {
class Bitmap;
}

namespace scenes {

// The upper heads-up bar of the game table, "/uGui_HUD/HUD_Upper": the US banner "Player_L", the
// turn and victory-point frame "VP_Round_Frame" (with the counter the victory-point markers fly
// to, "VP_Color/VP_Counter"), the space race track "SpaceRace", the DEFCON and military-operations
// track "DEFCON_MilOps" and the USSR banner "Player_R". The places come from the table layout;
// the cells, lamps and digits inside each are laid out here.
class UpperHudBuilder
{
public:
    static constexpr int k_SpaceRaceCells = 8;
    static constexpr int k_MilOpsCells = 5;
    static constexpr int k_DefconLamps = 5;

    static void Build(platform::scene::SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller);

    // The picture of a space race level: the boxes reached of the eight, lit in the track's colour.
    static std::shared_ptr<platform::ui::Bitmap> DrawSpaceRaceLevel(int level, bool bAlternate);
};

}
