#pragma once

#include "online/Network.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Text;
}

namespace online {

// Lives in the game scene. During an online game it reports a lost connection and takes the game
// back to the online lobby, and it offers a button that jumps to the next online game waiting for
// the player, with an icon while games wait.
class InGameNetworkListener : public platform::scene::Component
{
public:
    static constexpr const char* k_ConnectionLostText = "Network Connection Lost.";

    platform::scene::Handle<platform::scene::SceneObject> m_nextGameButton;
    platform::scene::Handle<platform::scene::SceneObject> m_gameWaitingIcon;
    platform::scene::Handle<platform::scene::SceneObject> m_networkMessagePopup;
    platform::scene::Handle<platform::ui::Text> m_networkMessageText;
    platform::scene::Handle<platform::scene::SceneObject> m_base;
    uint32_t m_nextGameWaitingID { 0 };
    uint32_t m_AvailableScenarioFlags { 0xFFFFFFFFu };
    uint32_t m_AvailableAdditionalCardFlags { 0xFFFFFFFFu };

    void HandleExitAfterNetworkDisconnect();
    void HandleNextGameButtonPressed();
    void NetworkEventCallback(Network::EventType type, int32_t data);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPopup(bool bShown);
};

// Shows its icon on a front-end screen while the player is connected and an online game waits.
class UI_GameWaitingIcon : public platform::scene::Component
{
public:
    platform::scene::Handle<platform::scene::SceneObject> m_gameWaitingIcon;

protected:
    void Start() override;
    void Update() override;
};

}
