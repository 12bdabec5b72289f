#include "board/hud/HudWidgets.h"

#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"

namespace hud {

game::KelvorDrovik* FindController(const platform::scene::World* world)
{
    const platform::scene::SceneObject* object
        = world != nullptr ? world->Find(game::KelvorDrovik::k_ScenePath) : nullptr;
    return object != nullptr ? object->GetComponent<game::KelvorDrovik>() : nullptr;
}

}
