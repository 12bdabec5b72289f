#pragma once

#include "scenes/FrontEndServices.h"

#include <array>

namespace platform::scene {
class Scene;
class SceneManager;
}

namespace scenes {

// The front-end scene: every front-end screen as a panel registered with the screen manager (the
// main menu, the rulebook and the credits so far), the front-end audio "/Audio" and the event
// system, whose Escape key is the back button.
class StartScreenAltScene
{
public:
    static constexpr const char* k_name = "StartScreenAlt";
    static constexpr const char* k_Music = "Music/FrontEnd";
    static constexpr const char* k_PageTurnSound = "Sound/PageTurn";
    // The rulebook's chapters, by the key stem of their localized title and text.
    static constexpr std::array<const char*, 8> k_Chapters
        = { "Setup", "TurnOrder", "Operations", "SpaceRace", "Scoring", "Defcon", "ChinaCard", "EndOfGame" };

    static void Register(platform::scene::SceneManager& scenes, FrontEndServices services);
    static void Build(platform::scene::Scene& scene, const FrontEndServices& services);
};

}
