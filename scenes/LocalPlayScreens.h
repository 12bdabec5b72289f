#pragma once

#include "scenes/FrontEndServices.h"

namespace platform::scene {
class SceneObject;
}

namespace scenes {

// The front-end screens of play on this device: the local game setup, the saved games, the
// profiles and the avatar screen, as panels of the front-end canvas.
class LocalPlayScreens
{
public:
    static void Build(platform::scene::SceneObject& canvas, const FrontEndServices& services);
};

}
