#pragma once

#include "scenes/FrontEndServices.h"

namespace platform::scene {
class SceneObject;
}

namespace shell {
class AudioSettingsHandler;
}

namespace scenes {

// The front end's settings screen and achievements list, built into the front-end canvas.
class SettingsScreens
{
public:
    // Played when a new screen resolution is applied.
    static constexpr const char* k_ResolutionSound = "Sound/TakeAction";

    // The screen's volumes go through the front end's audio handler.
    static void BuildSettings(platform::scene::SceneObject& canvas, const FrontEndServices& services,
                              shell::AudioSettingsHandler* audio);
    // The list of achievements of the layer on "/ScreenManager".
    static void BuildAchievements(platform::scene::SceneObject& canvas);
};

}
