#pragma once

#include "scenes/FrontEndServices.h"

namespace platform::scene {
class SceneObject;
}

namespace scenes {

// The online screens that set up and find games: the game creation with its friends list, find
// and join, the game details with the player profile popup, quick match, and the friends screen
// (the profiles screen without a connection), as panels of the front-end canvas. Built after the
// lobby, whose games then open on the details screen.
class OnlineGameScreens
{
public:
    static void Build(platform::scene::SceneObject& canvas, const FrontEndServices& services);
};

}
