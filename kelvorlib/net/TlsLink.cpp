/*
 * Runs one client connection as a chain of asio handlers: resolve, connect, handshake, then a read
 * that renews itself beside a queue written one frame at a time. Start only begins the chain; the
 * handlers run inside Poll or PollFor, on the caller's thread, so the owner must keep polling.
 * Each handler first looks at the closed flag, since closing does not stop handlers that are
 * already due.
 */
#include "kelvorlib/net/TlsLink.h"

#include <openssl/crypto.h>
#include <openssl/ssl.h>

namespace kelvorlib::net {

TlsLink::TlsLink(const NetSettings& settings) : m_Settings(settings), m_LastHeard(m_Settings.m_Now())
{ }

bool TlsLink::Start()
{
    asio::error_code error;
    m_Tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2
                          | asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1
                          | asio::ssl::context::no_tlsv1_1,
                      error);
    if (m_Settings.m_TrustFile.empty())
        m_Tls.set_default_verify_paths(error);
    else
        m_Tls.load_verify_file(m_Settings.m_TrustFile, error);
    if (error)
        return false;
    m_Stream.set_verify_mode(asio::ssl::verify_peer);
    m_Stream.set_verify_callback(asio::ssl::host_name_verification(m_Settings.m_Host));
    // Server name indication only for names; an address literal must not be sent as one.
    asio::ip::make_address(m_Settings.m_Host, error);
    // An error here only says that the host is a name and not an address; it is no failure of
    // Start.
    if (error)
        SSL_set_tlsext_host_name(m_Stream.native_handle(), m_Settings.m_Host.c_str());

    // Idle time counts from the connection attempt, not from the construction of the link.
    m_LastHeard = m_Settings.m_Now();
    m_Resolver.async_resolve(
        m_Settings.m_Host, std::to_string(m_Settings.m_Port),
        [this](const asio::error_code& resolveError, const asio::ip::tcp::resolver::results_type& results) {
            // Without this check a lookup that finishes after Close would go on to connect the
            // closed socket.
            if (m_bClosed)
                return;
            if (resolveError)
                return Fail("cannot resolve the server: " + resolveError.message());
            asio::async_connect(m_Stream.lowest_layer(), results,
                                [this](const asio::error_code& connectError, const asio::ip::tcp::endpoint&) {
                                    if (m_bClosed)
                                        return;
                                    if (connectError)
                                        return Fail("cannot connect: " + connectError.message());
                                    Handshake();
                                });
        });
    return true;
}

void TlsLink::Handshake()
{
    m_Stream.async_handshake(asio::ssl::stream_base::client, [this](const asio::error_code& error) {
        if (m_bClosed)
            return;
        if (error)
            return Fail("TLS handshake failed: " + error.message());
        // The flag must be set before WriteNext, which does nothing on an unopened link. Frames
        // queued during the handshake go out ahead of those OnOpen sends.
        m_bOpen = true;
        m_LastHeard = m_Settings.m_Now();
        Read();
        WriteNext();
        if (OnOpen)
            OnOpen();
    });
}

void TlsLink::Read()
{
    m_Stream.async_read_some(asio::buffer(m_ReadBuffer), [this](const asio::error_code& error, std::size_t count) {
        if (m_bClosed)
            return;
        if (error)
            return Fail(error == asio::error::eof ? "the server closed the connection"
                                                  : "read failed: " + error.message());
        m_LastHeard = m_Settings.m_Now();
        m_Codec.Feed(std::string_view(m_ReadBuffer.data(), count));
        // One read may bring several frames or only part of one; the codec keeps the remainder for
        // the next Feed.
        while (auto body = m_Codec.Next()) {
            if (OnBody)
                OnBody(std::move(*body));
            // OnBody may have closed the link. It must not destroy it, as this handler still uses
            // its members.
            if (m_bClosed)
                return;
        }
        // Checked after the loop, so whole frames ahead of the malformed one are still delivered.
        if (m_Codec.Error() != protocol::EFrameError::None)
            return Fail("malformed frame from the server");
        Read();
    });
}

void TlsLink::Send(const nlohmann::json& body)
{
    if (m_bClosed)
        return;
    auto frame = protocol::FrameCodec::Encode(body);
    if (!frame)
        return Fail("message too large");
    m_Outgoing.push_back(std::move(*frame));
    WriteNext();
}

void TlsLink::WriteNext()
{
    // Asio allows one async_write at a time on a stream, so later frames wait for the completion
    // handler to call here again.
    if (!m_bOpen || m_bWriting || m_bClosed || m_Outgoing.empty())
        return;
    m_bWriting = true;
    asio::async_write(m_Stream, asio::buffer(m_Outgoing.front()), [this](const asio::error_code& error, std::size_t) {
        m_bWriting = false;
        // A sent frame may hold a password: it does not linger in freed memory.
        OPENSSL_cleanse(m_Outgoing.front().data(), m_Outgoing.front().size());
        if (m_bClosed)
            return;
        if (error)
            return Fail("write failed: " + error.message());
        // The frame stays at the front until its write has ended because asio reads straight from
        // it; push_back on a deque does not move it meanwhile.
        m_Outgoing.pop_front();
        WriteNext();
    });
}

void TlsLink::Poll()
{
    // An io_context that ran out of work stays stopped, and would run nothing more until
    // restarted.
    if (m_Io.stopped())
        m_Io.restart();
    m_Io.poll();
}

std::size_t TlsLink::PollFor(std::chrono::milliseconds wait)
{
    if (m_Io.stopped())
        m_Io.restart();
    // Waits for the first handler only, then runs whatever else is ready without waiting.
    const std::size_t first = m_Io.run_one_for(wait);
    return first + m_Io.poll();
}

void TlsLink::Close()
{
    if (m_bClosed)
        return;
    // Set before the cancellations, so that the handlers they abort return quietly and do not
    // report a failure.
    m_bClosed = true;
    asio::error_code ignored;
    m_Resolver.cancel();
    m_Stream.lowest_layer().close(ignored);
}

void TlsLink::Fail(const std::string& reason)
{
    if (m_bClosed)
        return;
    // Closing first means OnClose sees a closed link, and anything it sends is dropped.
    Close();
    if (OnClose)
        OnClose(reason);
}

}
