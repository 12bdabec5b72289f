#pragma once

#include "kelvorlib/net/NetSettings.h"
#include "protocol/FrameCodec.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace kelvorlib::net {

// One TLS connection to the game server, driven by polling: Poll runs whatever the network has
// made ready and returns at once, so no entry point ever waits on the network. The server's
// certificate must chain to the configured trust file (or the system store) and name the host.
// Whole frame bodies come out through OnBody; the first fault (resolve, connect, handshake, a
// broken or malformed stream) closes the link and is reported once through OnClose. Close from
// the owner reports nothing. A link is used for one connection only.
class TlsLink
{
public:
    using Clock = NetSettings::Clock;

    std::function<void()> OnOpen;
    std::function<void(nlohmann::json)> OnBody;
    std::function<void(const std::string& reason)> OnClose;

    explicit TlsLink(const NetSettings& settings);
    TlsLink(const TlsLink&) = delete;
    TlsLink& operator=(const TlsLink&) = delete;

    // False (and nothing started) when the trust file cannot be read.
    bool Start();
    // Queued until the link is open; a body too large for one frame closes the link.
    void Send(const nlohmann::json& body);
    void Poll();
    // Like Poll, but waits up to `wait` for the network to make something ready; answers how many
    // handlers ran, 0 when nothing came in time.
    std::size_t PollFor(std::chrono::milliseconds wait);
    void Close();

    bool IsOpen() const { return m_bOpen && !m_bClosed; }
    bool IsClosed() const { return m_bClosed; }
    Clock::time_point LastHeard() const { return m_LastHeard; }

private:
    void Fail(const std::string& reason);
    void Handshake();
    void Read();
    void WriteNext();

    NetSettings m_Settings;
    asio::io_context m_Io;
    asio::ssl::context m_Tls { asio::ssl::context::tls_client };
    asio::ip::tcp::resolver m_Resolver { m_Io };
    asio::ssl::stream<asio::ip::tcp::socket> m_Stream { m_Io, m_Tls };
    protocol::FrameCodec m_Codec;
    std::array<char, 8192> m_ReadBuffer {};
    std::deque<std::string> m_Outgoing;
    bool m_bWriting { false };
    bool m_bOpen { false };
    bool m_bClosed { false };
    // On the settings' clock, so the idle limit is measured as the owner measures it.
    Clock::time_point m_LastHeard;
};

}
