#pragma once

#include "engine/records/NetworkRecords.h"
#include "online/Network.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>

namespace online {

// The base of every screen that listens to the online client: a listener exactly while enabled,
// the local player's profile shared by all screens, and the connecting screen opened when the
// connection is lost.
class UI_NetworkBase : public platform::scene::Component
{
public:
    using EventType = Network::EventType;
    using LocalPlayerProfileUpdatedCallback = std::function<void()>;
    static constexpr const char* k_ReconnectNavigationName = "Disconnect_Connecting";

    static engine::records::NetworkPlayerProfileInfo m_localPlayerProfile;
    static uint32_t m_localUserID;
    static bool m_bRequestingLocalPlayerProfile;

    virtual void NetworkEventCallback(EventType eventType, int32_t eventData);

    // Asks the server for the local profile unless a request is in flight. A callback already held
    // by this screen stays: the result is false when that refused the one offered now.
    bool RequestLocalPlayerProfile(LocalPlayerProfileUpdatedCallback callback = {});
    void HandleUpdatedPlayerProfileEvent(int32_t userId);
    void ClearLocalPlayerProfile();
    void TryNetworkReconnect();

protected:
    // The screen was enabled (and is now a listener) or disabled (and no longer is).
    virtual void NetworkStart() = 0;
    virtual void NetworkOnDestroy() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Network::NetworkEventDelegate Listener();

    LocalPlayerProfileUpdatedCallback m_profileUpdatedCallback;
};

}
