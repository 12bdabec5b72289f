#pragma once

#include "scenes/KelvorDrovikScene.h"

namespace game {
class KelvorDrovik;
}
namespace platform::scene {
class SceneObject;
}

namespace scenes {

// The table's help: the help button over the pause button, the scenario rules button, and the
// twelve rules summaries they open, written from the game's rules.
class HelpPanels
{
public:
    static void Build(platform::scene::SceneObject& hud, const KelvorDrovikScene::Services& services,
                      game::KelvorDrovik& controller);
};

}
