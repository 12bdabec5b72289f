#pragma once

#include "game/IScreenManager.h"
#include "platform/scene/Component.h"

#include <string>

namespace shell {

// Binds a button to a move of the screen stack: push, pop or go to its target screen.
class NavigationButton : public platform::scene::Component
{
public:
    using SceneNameRefs = game::IScreenManager::SceneNameRefs;

    NavigationButton(SceneNameRefs targetScene, std::string name) : targetScene(targetScene), name(std::move(name)) { }

    SceneNameRefs targetScene;
    std::string name;

    void PushScene();
    void PopScene();
    void GoToScene();
};

}
