/*
 * Keeps a local copy of the notification settings and the device id, and sends changes of either
 * through the session. OnLogin asks for the settings and repeats a stored device id, so an id
 * given while offline still reaches the server. Setting reads only the local copy, which changes
 * when the login's answer arrives or when Set has sent a change.
 */
#include "kelvorlib/net/NotificationSettings.h"

#include "kelvorlib/net/ServerSession.h"

#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

namespace kelvorlib::net {

namespace msg = protocol::msg;

void NotificationSettings::OnLogin()
{
    m_Session.Request(msg::k_GetNotifications, nlohmann::json::object(), [this](const nlohmann::json& reply) {
        for (std::size_t i = 0; i < m_Settings.size(); ++i) {
            m_Settings[i].available = reply["available"][i].get<int32_t>();
            m_Settings[i].enabled = reply["enabled"][i].get<int32_t>();
        }
    });
    if (!m_DeviceId.empty())
        SendDeviceId();
}

engine::records::GameData::NotificationData NotificationSettings::Setting(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_Settings.size()))
        return {};
    return m_Settings[static_cast<std::size_t>(index)];
}

bool NotificationSettings::Set(int32_t index, bool enabled)
{
    // The index is checked before Request, so a bad one sends nothing; before a login Request
    // answers false and the stored value stays as it was.
    if (index < 0 || index >= static_cast<int32_t>(m_Settings.size())
        || !m_Session.Request(msg::k_SetNotification, { { "index", index }, { "enabled", enabled } }))
        return false;
    m_Settings[static_cast<std::size_t>(index)].enabled = enabled ? 1 : 0;
    return true;
}

bool NotificationSettings::SetDeviceId(std::span<const std::byte> id)
{
    if (id.empty() || id.size() > static_cast<std::size_t>(protocol::k_MaxDeviceIdBytes))
        return false;
    // Stored before the send, whose result is not looked at: without a login nothing goes out now,
    // and OnLogin sends the id later.
    m_DeviceId.assign(id.begin(), id.end());
    SendDeviceId();
    return true;
}

void NotificationSettings::SendDeviceId()
{
    m_Session.Request(
        msg::k_DeviceId,
        { { "device", std::string(reinterpret_cast<const char*>(m_DeviceId.data()), m_DeviceId.size()) } });
}

void NotificationSettings::ConnectNewsletter(std::string_view email, uint32_t flags)
{
    if (email.empty() || email.size() > static_cast<std::size_t>(protocol::k_MaxEmailBytes)
        || !m_Session.Request(msg::k_Newsletter, { { "email", email }, { "flags", flags } }))
        platform::log::Warning("KelvorLib: newsletter sign-up needs a login and an e-mail address");
}

}
