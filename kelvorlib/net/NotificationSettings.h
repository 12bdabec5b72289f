#pragma once

#include "engine/records/GameData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kelvorlib::net {

class ServerSession;

// Which notifications the server may send the local user (and which it offers), the device they
// go to, and the newsletter sign-up. The settings are read after each login; the device id is
// kept and sent again after each login.
class NotificationSettings
{
public:
    explicit NotificationSettings(ServerSession& session) : m_Session(session) { }

    // An index outside the server's settings reads as neither available nor enabled.
    engine::records::GameData::NotificationData Setting(int32_t index) const;
    bool Set(int32_t index, bool enabled);
    bool SetDeviceId(std::span<const std::byte> id);
    void ConnectNewsletter(std::string_view email, uint32_t flags);

    void OnLogin();

private:
    void SendDeviceId();

    ServerSession& m_Session;
    std::array<engine::records::GameData::NotificationData, 3> m_Settings {};
    std::vector<std::byte> m_DeviceId;
};

}
