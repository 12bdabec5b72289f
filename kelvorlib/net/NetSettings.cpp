/*
 * Builds the client's settings from environment variables and splits a server address into host
 * and port. FromEnvironment takes both timings from the protocol's constants and lets ParseAddress
 * judge the server text; on a refusal the host stays empty and the port 0, so HasServer answers
 * false and ServerSession::Connect attempts nothing.
 */
#include "kelvorlib/net/NetSettings.h"

#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

#include <charconv>
#include <cstdlib>

namespace kelvorlib::net {

std::optional<std::pair<std::string, uint16_t>> NetSettings::ParseAddress(std::string_view text)
{
    // The last colon splits: "[::1]:4000" gives the host "[::1]" and the port "4000", while a bare
    // "::1" is refused below because its host part is still a colon.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']')
            return std::nullopt;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so the end check refuses "80x"; 70000 parses but
    // would not survive the 16-bit cast.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
        return std::nullopt;
    return std::pair { std::string(host), static_cast<uint16_t>(value) };
}

NetSettings NetSettings::FromEnvironment()
{
    NetSettings settings;
    settings.m_HeartbeatInterval = std::chrono::seconds(protocol::k_HeartbeatSeconds);
    settings.m_IdleTimeout = std::chrono::seconds(protocol::k_IdleTimeoutSeconds);
    if (const char* server = std::getenv("KELVOR_SERVER"); server != nullptr && *server != '\0') {
        if (const auto address = ParseAddress(server)) {
            settings.m_Host = address->first;
            settings.m_Port = address->second;
        } else
            platform::log::Warning("KelvorLib: KELVOR_SERVER is not HOST:PORT; online play is off");
    }
    if (const char* trust = std::getenv("KELVOR_TRUST_FILE"); trust != nullptr)
        settings.m_TrustFile = trust;
    if (const char* session = std::getenv("KELVOR_SESSION_FILE"); session != nullptr)
        settings.m_SessionFile = session;
    return settings;
}

}
