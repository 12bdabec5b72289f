/*
 * Keeps the game scene's online controls in step with the network. Start registers for network
 * events and OnDestroy takes the registration back; in between, Update polls the library for the
 * next waiting game and stores its ID for the button. A lost connection arrives as an event and
 * opens the popup, whose exit leads to the lobby. The second component polls only the waiting
 * count for its own icon.
 */
#include "online/InGameNetworkListener.h"

#include "engine/KelvorLib.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "shell/SceneReferences.h"
#include "shell/ScreenManager.h"

namespace online {

using engine::KelvorLib;
using shell::ShowObject;

void InGameNetworkListener::Start()
{
    // The network object is kept across scene loads and outlives this component, so OnDestroy must
    // remove this same pair of object and method.
    if (Network* network = Network::Instance())
        network->AddNetworkEventHandler({ this, &InGameNetworkListener::NetworkEventCallback });
    ShowObject(m_nextGameButton, false);
    ShowObject(m_gameWaitingIcon, false);
    ShowObject(m_networkMessagePopup, false);
    m_nextGameWaitingID = 0;
    m_AvailableScenarioFlags = m_AvailableAdditionalCardFlags = 0xFFFFFFFFu;
}

void InGameNetworkListener::OnDestroy()
{
    if (Network* network = Network::Instance())
        network->RemoveNetworkEventHandler({ this, &InGameNetworkListener::NetworkEventCallback });
}

// While the connection is down both keep their last state: nothing the client says then is current.
void InGameNetworkListener::Update()
{
    const Network* network = Network::Instance();
    if (network == nullptr) {
        // Without a network object both controls are hidden, unlike during a lost connection.
        ShowObject(m_gameWaitingIcon, false);
        ShowObject(m_nextGameButton, false);
        return;
    }
    if (!network->m_bConnectedToServer)
        return;
    m_nextGameWaitingID
        = KelvorLib::NetworkGetNextActiveGameID(m_AvailableScenarioFlags, m_AvailableAdditionalCardFlags);
    ShowObject(m_nextGameButton, m_nextGameWaitingID != 0);
    // One waiting game is not enough by itself: a count of 1 with no next game hides the icon,
    // while a count of 2 shows it even when the button is hidden.
    ShowObject(m_gameWaitingIcon, KelvorLib::NetworkGetGameWaitingCount() >= 2 || m_nextGameWaitingID != 0);
}

void InGameNetworkListener::ShowPopup(bool bShown)
{
    ShowObject(m_networkMessagePopup, bShown);
    ShowObject(m_base, bShown);
}

void InGameNetworkListener::NetworkEventCallback(Network::EventType type, int32_t data)
{
    (void)data;
    if (type != Network::EventType::Event_ConnectionLost)
        return;
    shell::SetLabel(m_networkMessageText, k_ConnectionLostText);
    ShowPopup(true);
}

void InGameNetworkListener::HandleExitAfterNetworkDisconnect()
{
    ShowObject(m_networkMessagePopup, false);
    // Set before the front end is loaded, so that the choice of the lobby is already in place when
    // its screens start.
    game::IScreenManager::s_onStartScreen = game::IScreenManager::SceneNameRefs::OnlineLobby;
    KelvorLib::ExitCurrentGame();
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->GoToFrontEndScreens(false, 0, false);
}

// The running game ends in the library before the next one is resumed, as every game that is left.
void InGameNetworkListener::HandleNextGameButtonPressed()
{
    // Zero means that the last poll found no game to jump to.
    if (m_nextGameWaitingID == 0)
        return;
    KelvorLib::ExitCurrentGame();
    KelvorLib::NetworkResumeGame(static_cast<int32_t>(m_nextGameWaitingID));
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->LoadIntoGameScreen();
}

void UI_GameWaitingIcon::Start()
{
    ShowObject(m_gameWaitingIcon, false);
}

void UI_GameWaitingIcon::Update()
{
    const Network* network = Network::Instance();
    if (network == nullptr) {
        ShowObject(m_gameWaitingIcon, false);
        return;
    }
    if (network->m_bConnectedToServer)
        ShowObject(m_gameWaitingIcon, KelvorLib::NetworkGetGameWaitingCount() > 0);
}

}
