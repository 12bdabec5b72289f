#pragma once

#include "platform/scene/SceneObject.h"

namespace game {
class KelvorDrovik;
}

namespace scenes {

// The tutorial's panels on the heads-up layer: the text panel with its label and confirm button,
// the two fixed example panels, the side displays and the country arrow template. All start
// hidden; the tutorial driver on the controller's object shows them step by step.
struct TutorialPanelsBuilder
{
    static void Build(platform::scene::SceneObject& hud, game::KelvorDrovik& controller);
};

}
