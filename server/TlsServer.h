#pragma once

#include "server/ConnectionLimits.h"
#include "server/ServerCore.h"
#include "server/TlsConnection.h"
#include "server/WebPages.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <chrono>

#include <map>
#include <memory>
#include <string>

namespace server {

// The listening side: accepts TLS connections on one address, hands each to a TlsConnection,
// routes the core's sends and closes to them, and ticks the core once a second. Everything runs
// on the one io_context thread, so the core is never entered twice at once. Connections past the
// caps are closed as soon as they are accepted; when the process runs out of descriptors, accepting
// pauses a moment instead of failing again at once in a tight loop.
class TlsServer
{
public:
    struct Options
    {
        std::string m_Host { "127.0.0.1" };
        // 0 picks a free port (tests); Port() tells which.
        uint16_t m_Port { 0 };
        std::string m_CertFile;
        std::string m_KeyFile;
        std::size_t m_MaxConnections { 1000 };
        // 0: no cap per address.
        std::size_t m_MaxPerAddress { 32 };
        TlsConnection::Limits m_Limits {};
    };

    // How long to wait before accepting again after an accept failed with error.
    static std::chrono::milliseconds AcceptRetryDelay(const asio::error_code& error);

    TlsServer(asio::io_context& io, ServerCore& core, const Options& options);

    uint16_t Port() const { return m_Port; }
    void Start();
    void Stop();

private:
    void Accept();
    void Admit(asio::ip::tcp::socket socket);
    void Tick();

    asio::io_context& m_Io;
    ServerCore& m_Core;
    WebPages m_Pages;
    asio::ssl::context m_Tls { asio::ssl::context::tls_server };
    asio::ip::tcp::acceptor m_Acceptor;
    asio::steady_timer m_TickTimer;
    asio::steady_timer m_AcceptTimer;
    ConnectionLimits m_Limits;
    TlsConnection::Limits m_ConnectionLimits;
    std::map<uint64_t, std::weak_ptr<TlsConnection>> m_Connections;
    bool m_bOutOfDescriptorsLogged { false };
    uint64_t m_NextId { 0 };
    uint16_t m_Port { 0 };
    bool m_bStopped { false };
};

}
