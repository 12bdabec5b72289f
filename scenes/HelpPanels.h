#pragma once

#include "scenes/KelvorDrovikScene.h"

namespace game {
class KelvorDrovik;
}
namespace platform::scene {
class SceneObject;
}

namespace scenes {

// The table's help: the help button and the scenario rules button ("i") left of Undo, and the
// twelve rules summaries they open, written from the game's rules.
class HelpPanels
{
public:
    static void Build(platform::scene::SceneObject& hud, const KelvorDrovikScene::Services& services,
                      game::KelvorDrovik& controller);
};

}
