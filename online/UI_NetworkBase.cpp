/*
 * Connects a screen to the network events while it is enabled and keeps the local player's profile
 * up to date. A completed login stores the user id and requests the profile; the update event then
 * copies it into the shared static and runs the callback this screen holds. Profile, id and
 * in-flight flag are shared by all screens, but the callback belongs to one instance.
 */
#include "online/UI_NetworkBase.h"

#include "shell/ScreenManager.h"

namespace online {

engine::records::NetworkPlayerProfileInfo UI_NetworkBase::m_localPlayerProfile;
uint32_t UI_NetworkBase::m_localUserID = 0;
bool UI_NetworkBase::m_bRequestingLocalPlayerProfile = false;

Network::NetworkEventDelegate UI_NetworkBase::Listener()
{
    // Built afresh from the same object and method on each call, so removal passes the same pair
    // as registration. The method is virtual, so a screen's override receives the events.
    return { this, &UI_NetworkBase::NetworkEventCallback };
}

void UI_NetworkBase::OnEnable()
{
    if (Network* network = Network::Instance())
        network->AddNetworkEventHandler(Listener());
    NetworkStart();
}

void UI_NetworkBase::OnDisable()
{
    if (Network* network = Network::Instance())
        network->RemoveNetworkEventHandler(Listener());
    NetworkOnDestroy();
}

void UI_NetworkBase::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    switch (eventType) {
    case EventType::Event_LoginComplete:
        m_localUserID = static_cast<uint32_t>(eventData);
        // A request still marked as pending would block the one for the new user id.
        m_bRequestingLocalPlayerProfile = false;
        RequestLocalPlayerProfile();
        break;
    case EventType::Event_UpdatedPlayerProfile:
        HandleUpdatedPlayerProfileEvent(eventData);
        break;
    case EventType::Event_ConnectionLost:
        m_bRequestingLocalPlayerProfile = false;
        TryNetworkReconnect();
        break;
    default:
        break;
    }
}

bool UI_NetworkBase::RequestLocalPlayerProfile(LocalPlayerProfileUpdatedCallback callback)
{
    if (!m_bRequestingLocalPlayerProfile) {
        Network::RequestNetworkPlayerProfile(m_localUserID);
        m_bRequestingLocalPlayerProfile = true;
    }
    // Offering no callback counts as success even when one is already held.
    if (m_profileUpdatedCallback)
        return !callback;
    m_profileUpdatedCallback = std::move(callback);
    return true;
}

void UI_NetworkBase::HandleUpdatedPlayerProfileEvent(int32_t userId)
{
    if (static_cast<uint32_t>(userId) != m_localUserID)
        return;
    m_localPlayerProfile = Network::GetLocalPlayerProfileInfo();
    m_bRequestingLocalPlayerProfile = false;
    bool bReplaced = false;
    // Avatar 0 means none chosen: a profile with 0 and 5 becomes 1 and 5, and the server is told.
    if (m_localPlayerProfile.userAvatar0 == 0) {
        m_localPlayerProfile.userAvatar0 = 1;
        bReplaced = true;
    }
    if (m_localPlayerProfile.userAvatar1 == 0) {
        m_localPlayerProfile.userAvatar1 = 2;
        bReplaced = true;
    }
    if (bReplaced)
        Network::SendLocalAvatarIndex(m_localPlayerProfile.userAvatar0, m_localPlayerProfile.userAvatar1);
    // The callback is taken out before it runs, so it can itself request the profile again with a
    // new callback.
    if (LocalPlayerProfileUpdatedCallback callback = std::exchange(m_profileUpdatedCallback, {}))
        callback();
}

void UI_NetworkBase::ClearLocalPlayerProfile()
{
    m_localUserID = 0;
    m_bRequestingLocalPlayerProfile = false;
    m_profileUpdatedCallback = {};
}

void UI_NetworkBase::TryNetworkReconnect()
{
    ClearLocalPlayerProfile();
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PushScene(shell::ScreenManager::SceneNameRefs::ConnectingScreen, k_ReconnectNavigationName);
}

}
