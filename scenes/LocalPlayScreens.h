#pragma once

#include "scenes/FrontEndServices.h"

namespace platform::scene {
class SceneObject;
}

namespace scenes {

// The front-end screens of play on this device: the local game setup, the saved games and the
// avatar screen, as panels of the front-end canvas (the profiles are the friends screen's offline form).
class LocalPlayScreens
{
public:
    static void Build(platform::scene::SceneObject& canvas, const FrontEndServices& services);
};

}
