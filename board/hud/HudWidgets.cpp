/*
 * Finds the in-game controller by its scene path and casts between its component and its
 * interface. A missing world, object or interface gives null rather than an error, so callers test
 * the result.
 */
#include "board/hud/HudWidgets.h"

#include "board/IBoardController.h"
#include "game/IHudController.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace hud {

platform::scene::Component* FindController(const platform::scene::World* world)
{
    const platform::scene::SceneObject* object
        = world != nullptr ? world->Find(board::IBoardController::k_ScenePath) : nullptr;
    return object != nullptr ? dynamic_cast<platform::scene::Component*>(object->GetComponent<game::IHudController>())
                             : nullptr;
}

game::IHudController* AsHudController(platform::scene::Component* controller)
{
    return dynamic_cast<game::IHudController*>(controller);
}

}
