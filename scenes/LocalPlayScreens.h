#pragma once

#include "platform/scene/Vector.h"
#include "scenes/FrontEndServices.h"

namespace platform::scene {
class SceneObject;
}
namespace shell {
class UIP_GameSlot;
}

namespace scenes {

// The front-end screens of play on this device: the local game setup, the saved games and the
// avatar screen, as panels of the front-end canvas (the profiles are the friends screen's offline form).
class LocalPlayScreens
{
public:
    static constexpr platform::scene::Vector2 k_GameSlotSize { 1560, 150 };

    static void Build(platform::scene::SceneObject& canvas, const FrontEndServices& services);
    // A game list entry: its box under the list's content, then its panels, texts, icons and delete
    // button bound to the entry component already on it (online lists add their own parts after).
    static platform::scene::SceneObject* AddGameSlotRoot(platform::scene::SceneObject& parent);
    static void BuildGameSlot(platform::scene::SceneObject& root, shell::UIP_GameSlot& entry);
};

}
