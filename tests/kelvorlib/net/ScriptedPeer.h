/*
 * Runs a small TLS server on a thread of its own, decodes each request and sends back what the
 * test's script returns for it. Accept leads through the handshake to Read, which keeps reading
 * until the connection ends; a failed handshake or read, or an empty string from the script, leads
 * back to Accept. Requests are recorded under a mutex before the script sees them, so the test
 * thread can count or await them while the peer goes on.
 */
#pragma once

#include "tests/kelvorlib/net/NetTestSupport.h"

#include "protocol/FrameCodec.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kelvorlib::net::test {

// A TLS server on 127.0.0.1 that answers each request by a script instead of the game server, so
// tests can make it misbehave: wrong versions, broken frames, silence. It accepts one connection
// after another. The script returns the raw bytes to send back; an empty string closes the
// connection.
class ScriptedPeer
{
public:
    using Script = std::function<std::vector<std::string>(const nlohmann::json& request)>;

    // The script runs on the peer's thread, so whatever it captures by reference must outlive the
    // peer.
    ScriptedPeer(const Certificates& certificates, Script script) : m_Script(std::move(script))
    {
        m_Tls.use_certificate_chain_file(certificates.Cert("server"));
        m_Tls.use_private_key_file(certificates.Key("server"), asio::ssl::context::pem);
        m_Acceptor.open(asio::ip::tcp::v4());
        // Port 0 lets the system pick a free port, which Port() then reports.
        m_Acceptor.bind({ asio::ip::make_address("127.0.0.1"), 0 });
        m_Acceptor.listen();
        // The accept must be queued before the thread starts, because run() returns as soon as it
        // has no work.
        Accept();
        m_Thread = std::thread([this] { m_Io.run(); });
    }

    ~ScriptedPeer()
    {
        // Stopping makes run() return although an accept or read is still pending. The join then
        // ensures that no handler is running while the members are destroyed.
        m_Io.stop();
        m_Thread.join();
    }

    uint16_t Port() const { return m_Acceptor.local_endpoint().port(); }

    std::vector<nlohmann::json> Requests() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }

    int Received(const std::string& type) const
    {
        std::lock_guard lock(m_Mutex);
        return CountLocked(type);
    }

    // Waits until count requests of the type have come in; false when they have not after
    // k_SocketBound. The client's writes reach this thread in their own time.
    bool AwaitReceived(const std::string& type, int count) const
    {
        std::unique_lock lock(m_Mutex);
        // The condition is checked before the wait, so requests that came in earlier count too.
        return m_Arrived.wait_for(lock, k_SocketBound, [&] { return CountLocked(type) >= count; });
    }

    static std::string Frame(const nlohmann::json& body) { return *protocol::FrameCodec::Encode(body); }
    // A request "login" with id 7 is answered with type "login_reply" and re 7, which ties the
    // answer to its request.
    static std::string Reply(const nlohmann::json& request, nlohmann::json body)
    {
        body["type"] = request["type"].get<std::string>() + "_reply";
        body["re"] = request["id"];
        return Frame(body);
    }
    // The length goes out with its high byte first, so 258 becomes 0, 0, 1, 2. A test can announce
    // a length that its body does not have.
    static std::string Header(uint32_t length)
    {
        return { static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                 static_cast<char>(length) };
    }

private:
    // The caller must hold m_Mutex; locking it again here would deadlock.
    int CountLocked(const std::string& type) const
    {
        return static_cast<int>(
            std::count_if(m_Requests.begin(), m_Requests.end(), [&](const auto& r) { return r["type"] == type; }));
    }

    void Accept()
    {
        // A TLS stream cannot serve a second connection, so each one gets its own. The new codec
        // drops any partial frame left by the last client.
        m_Stream = std::make_unique<asio::ssl::stream<asio::ip::tcp::socket>>(m_Io, m_Tls);
        m_Codec = protocol::FrameCodec();
        m_Acceptor.async_accept(m_Stream->lowest_layer(), [this](const asio::error_code& error) {
            if (error)
                return;
            m_Stream->async_handshake(asio::ssl::stream_base::server, [this](const asio::error_code& handshake) {
                if (handshake)
                    return Accept();
                Read();
            });
        });
    }

    void Read()
    {
        m_Stream->async_read_some(asio::buffer(m_Buffer), [this](const asio::error_code& error, std::size_t count) {
            if (error)
                return Accept();
            m_Codec.Feed(std::string_view(m_Buffer.data(), count));
            // One read may bring part of a frame or several frames; the loop takes the complete
            // ones and leaves the rest for the next read.
            while (auto body = m_Codec.Next()) {
                {
                    std::lock_guard lock(m_Mutex);
                    m_Requests.push_back(*body);
                }
                m_Arrived.notify_all();
                for (const std::string& bytes : m_Script(*body)) {
                    asio::error_code ignored;
                    if (bytes.empty()) {
                        m_Stream->lowest_layer().close(ignored);
                        // Returning here drops the remaining answers and frames and skips the Read
                        // below, which would otherwise start on the next client's stream before
                        // its handshake.
                        return Accept();
                    }
                    // A write error is ignored because the client may already have hung up; the
                    // next read then fails and leads back to Accept.
                    asio::write(*m_Stream, asio::buffer(bytes), ignored);
                }
            }
            Read();
        });
    }

    Script m_Script;
    asio::io_context m_Io;
    asio::ssl::context m_Tls { asio::ssl::context::tls_server };
    asio::ip::tcp::acceptor m_Acceptor { m_Io };
    std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket>> m_Stream;
    protocol::FrameCodec m_Codec;
    std::array<char, 8192> m_Buffer {};
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Arrived;
    std::vector<nlohmann::json> m_Requests;
    std::thread m_Thread;
};

}
