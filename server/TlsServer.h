#pragma once

#include "server/ServerCore.h"
#include "server/TlsConnection.h"
#include "server/WebPages.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <map>
#include <memory>
#include <string>

namespace server {

// The listening side: accepts TLS connections on one address, hands each to a TlsConnection,
// routes the core's sends and closes to them, and ticks the core once a second. Everything runs
// on the one io_context thread, so the core is never entered twice at once.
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
    };

    TlsServer(asio::io_context& io, ServerCore& core, const Options& options);

    uint16_t Port() const { return m_Port; }
    void Start();
    void Stop();

private:
    void Accept();
    void Tick();

    asio::io_context& m_Io;
    ServerCore& m_Core;
    WebPages m_Pages;
    asio::ssl::context m_Tls { asio::ssl::context::tls_server };
    asio::ip::tcp::acceptor m_Acceptor;
    asio::steady_timer m_TickTimer;
    std::map<uint64_t, std::weak_ptr<TlsConnection>> m_Connections;
    uint64_t m_NextId { 0 };
    uint16_t m_Port { 0 };
    bool m_bStopped { false };
};

}
