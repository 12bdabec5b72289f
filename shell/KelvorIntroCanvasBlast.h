#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform::scene {
class SceneObject;
}

namespace shell {

class LoadLevelSplashScreen;

// The intro overlay of the front end: hidden once the front end is loaded again after a game,
// that is once the loading screen has completed more than one sequence.
class KelvorIntroCanvasBlast : public platform::scene::Component
{
public:
    platform::scene::Handle<platform::scene::SceneObject> m_rootNode;

    void CheckForDisableCanvasBlastCondition();
    void DisableCanvasBlast();

protected:
    void Start() override;

private:
    platform::scene::Handle<LoadLevelSplashScreen> m_loadLevelSplashScreen;
};

}
