/*
 * Opens the listening socket and routes the core's sends and closes to live connections by id,
 * then keeps two self-renewing loops going: one accepts sockets, the other ticks the core. An
 * accepted socket takes a slot in the limits and an entry in the connection map, and its
 * OnFinished gives both back. Stop cancels what is pending and sets m_bStopped, which keeps
 * handlers that had already completed from renewing a loop.
 */
#include "server/TlsServer.h"

#include "protocol/FrameCodec.h"

#include "platform/log/Log.h"

#include <cerrno>

namespace server {

TlsServer::TlsServer(asio::io_context& io, ServerCore& core, const Options& options)
    : m_Io(io)
    , m_Core(core)
    , m_Pages(core.Accounts())
    , m_Acceptor(io)
    , m_TickTimer(io)
    , m_AcceptTimer(io)
    , m_Limits(options.m_MaxConnections, options.m_MaxPerAddress)
    , m_ConnectionLimits(options.m_Limits)
{
    // Leaves TLS 1.2 and newer for clients to negotiate.
    m_Tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2
                      | asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1
                      | asio::ssl::context::single_dh_use);
    // The certificate and key calls throw on failure, so a bad file ends construction before the
    // port is opened.
    m_Tls.use_certificate_chain_file(options.m_CertFile);
    m_Tls.use_private_key_file(options.m_KeyFile, asio::ssl::context::pem);
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(options.m_Host), options.m_Port);
    m_Acceptor.open(endpoint.protocol());
    // Must come before bind, which could otherwise fail after a restart while old connections on
    // the port linger.
    m_Acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    m_Acceptor.bind(endpoint);
    m_Acceptor.listen();
    m_Port = m_Acceptor.local_endpoint().port();

    // An id whose connection is gone is normal here, and its message is dropped. A body too large
    // to encode is logged and dropped, and the connection stays open.
    m_Core.Connections().OnSend = [this](uint64_t id, const nlohmann::json& body) {
        const auto it = m_Connections.find(id);
        auto connection = it == m_Connections.end() ? nullptr : it->second.lock();
        if (!connection)
            return;
        if (auto frame = protocol::FrameCodec::Encode(body))
            connection->Send(*frame);
        else
            platform::log::Error("server: a reply outgrew a frame");
    };
    m_Core.Connections().OnClose = [this](uint64_t id) {
        const auto it = m_Connections.find(id);
        if (auto connection = it == m_Connections.end() ? nullptr : it->second.lock())
            connection->Close();
    };
}

void TlsServer::Start()
{
    Accept();
    Tick();
}

void TlsServer::Stop()
{
    m_bStopped = true;
    asio::error_code ignored;
    m_Acceptor.close(ignored);
    m_TickTimer.cancel();
    m_AcceptTimer.cancel();
    for (auto& [id, weak] : m_Connections)
        if (auto connection = weak.lock())
            connection->Close();
}

std::chrono::milliseconds TlsServer::AcceptRetryDelay(const asio::error_code& error)
{
    // Out of descriptors or memory: nothing changes until some connection closes.
    const bool exhausted = error == asio::error::no_descriptors || error == asio::error::no_buffer_space
        || error == asio::error::no_memory || error.value() == ENFILE;
    // Other failures concern a single socket, such as a client that gave up early, so the next
    // accept follows at once.
    return exhausted ? std::chrono::milliseconds(100) : std::chrono::milliseconds(0);
}

void TlsServer::Accept()
{
    m_Acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        // Closing the acceptor completes this handler with an error that has no retry delay;
        // without this check it would accept again on the closed acceptor without end.
        if (m_bStopped)
            return;
        if (!error)
            Admit(std::move(socket));
        const auto delay = error ? AcceptRetryDelay(error) : std::chrono::milliseconds(0);
        if (delay.count() == 0) {
            Accept();
            return;
        }
        // Logged once per shortage: the flag is cleared only when a connection is admitted again.
        if (!m_bOutOfDescriptorsLogged)
            platform::log::Warning("server: cannot accept ({}); pausing", error.message());
        m_bOutOfDescriptorsLogged = true;
        m_AcceptTimer.expires_after(delay);
        m_AcceptTimer.async_wait([this](const asio::error_code& cancelled) {
            if (!cancelled && !m_bStopped)
                Accept();
        });
    });
}

void TlsServer::Admit(asio::ip::tcp::socket socket)
{
    asio::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    const std::string address = error ? std::string("unknown") : endpoint.address().to_string();
    // A peer that is already gone has no address, so it is closed before the limits are asked and
    // takes no slot.
    if (error || !m_Limits.Admit(address)) {
        socket.close(error);
        return;
    }
    m_bOutOfDescriptorsLogged = false;
    const uint64_t id = ++m_NextId;
    auto connection = std::make_shared<TlsConnection>(id, TlsConnection::Stream(std::move(socket), m_Tls), m_Core,
                                                      m_Pages, m_ConnectionLimits);
    // The address is captured by value because the slot must be released under the same key it was
    // taken with.
    connection->OnFinished = [this, address](uint64_t finished) {
        m_Connections.erase(finished);
        m_Limits.Release(address);
    };
    // Registered before Start, so a send or close for this id can find the connection from its
    // first moment.
    m_Connections[id] = connection;
    connection->Start();
}

void TlsServer::Tick()
{
    m_Core.Tick();
    m_TickTimer.expires_after(std::chrono::seconds(1));
    m_TickTimer.async_wait([this](const asio::error_code& error) {
        if (!error && !m_bStopped)
            Tick();
    });
}

}
