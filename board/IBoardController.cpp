/*
 * Looks up the controller at k_ScenePath afresh on each call, giving null without a world or an
 * object there.
 */
#include "board/IBoardController.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace board {

IBoardController* IBoardController::Find(const platform::scene::World* world)
{
    if (!world)
        return nullptr;
    const platform::scene::SceneObject* object = world->Find(k_ScenePath);
    return object ? object->GetComponent<IBoardController>() : nullptr;
}

}
