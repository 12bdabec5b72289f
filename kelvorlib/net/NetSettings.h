#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvorlib::net {

// Where the online client connects and whom it trusts. The app hands the server over as
// KELVOR_SERVER=HOST:PORT; a private server's certificate (or its CA) is named by
// KELVOR_TRUST_FILE, otherwise the system's trust store decides. The timings default to the
// protocol's and are shortened only by tests.
struct NetSettings
{
    using Clock = std::chrono::steady_clock;

    std::string m_Host;
    uint16_t m_Port { 0 };
    // PEM file of trusted certificates; empty = the system trust store.
    std::string m_TrustFile;
    // Where the session token of the last login is kept between runs (KELVOR_SESSION_FILE, which
    // the app points into its data folder); empty = in memory only.
    std::string m_SessionFile;
    std::chrono::milliseconds m_HeartbeatInterval { std::chrono::seconds(5) };
    // Silence (no reply, no push) after which the link counts as lost; also bounds the connect.
    std::chrono::milliseconds m_IdleTimeout { std::chrono::seconds(20) };
    // What the heartbeat, the idle limit and the presence refresh measure time by; tests hand in
    // a clock they step, so no timing of theirs depends on how fast the machine is.
    std::function<Clock::time_point()> m_Now { [] { return Clock::now(); } };

    bool HasServer() const { return !m_Host.empty() && m_Port != 0; }

    static NetSettings FromEnvironment();
    // "HOST:PORT" with a port from 1 to 65535; "[v6]:PORT" for IPv6 literals.
    static std::optional<std::pair<std::string, uint16_t>> ParseAddress(std::string_view text);
};

}
