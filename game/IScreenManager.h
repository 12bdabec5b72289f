#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace game {

// The app-wide screen manager as the in-game code sees it: which front-end screen opens after a
// game is left, and the call that loads the front end. It is built with the front end and derives
// from this contract.
class IScreenManager : public platform::scene::Component
{
public:
    enum class SceneNameRefs : int32_t
    {
        NoScene = -1,
        MainMenu = 1,
        OfflineResume = 2,
        OnlineLobby = 5,
    };

    virtual void GoToFrontEndScreens(bool bSupressLoadingScreen, float minLoadTime, bool bManualSceneActivation) = 0;

    static SceneNameRefs s_onStartScreen;
    static platform::scene::Handle<IScreenManager> instance;
};

}
