#pragma once

#include "scenes/FrontEndServices.h"

#include <string>

namespace platform::scene {
class SceneObject;
}

namespace game {
class IPopup_Chat;
}
namespace online {
class UIP_OnlineGameSlot;
}

namespace scenes {

// The online screens of the front end: login, account creation, the connecting screen and the
// lobby with its game lists and chat, the games-waiting badge on the main menu's online button
// (built after the main menu); and the online parts of the game scene: the in-game chat
// panel and the network listener.
class OnlineScreens
{
public:
    static constexpr float k_MinConnectingDisplay = 1.0f;
    // As long as the client waits for a silent server before it gives up on the link.
    static constexpr float k_ConnectionTimeout = 20.0f;

    static void Build(platform::scene::SceneObject& canvas, const FrontEndServices& services);
    // One entry of the online game lists, under the parent; the lists fill it.
    static online::UIP_OnlineGameSlot* MakeGameSlot(platform::scene::SceneObject& parent);
    // The in-game chat panel and the network listener on the game scene's heads-up canvas; the
    // chat window, for the controller.
    static game::IPopup_Chat* BuildInGame(platform::scene::SceneObject& hud);
};

}
