#pragma once

#include "scenes/FrontEndServices.h"

namespace platform::scene {
class Scene;
class SceneManager;
}

namespace scenes {

// The app's first scene, which installs the rules scripts ("FirstScene"), and "Startup", which
// initialises the rules library and holds the objects that live for the whole run: the screen
// manager "/ScreenManager" and the loading screen "/LoadingScreen". "Startup" also shows the logo,
// behind which the front end loads, and the screen manager carries the start-game sound.
class StartupScene
{
public:
    static constexpr const char* k_FirstScene = "FirstScene";
    static constexpr const char* k_name = "Startup";
    static constexpr float k_LogoSeconds = 0.6f;
    // Played by the screen manager as a game is entered.
    static constexpr const char* k_StartGameSound = "Sound/StartGame";

    static void Register(platform::scene::SceneManager& scenes, FrontEndServices services);
    static void BuildFirstScene(platform::scene::Scene& scene, const FrontEndServices& services);
    static void Build(platform::scene::Scene& scene, const FrontEndServices& services);
};

}
