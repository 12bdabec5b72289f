#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

// The app-wide online facade as the in-game code sees it: whether the client is connected, the
// drop of the connection that keeps the login for a reconnect, and the disconnect that forgets it.
// It is built with online play and derives from this contract.
class INetwork : public platform::scene::Component
{
public:
    virtual void PrepareForReconnect() = 0;
    virtual void Disconnect() = 0;

    bool m_bConnectedToServer { false };

    static platform::scene::Handle<INetwork> m_Network;
};

}
