#pragma once

#include "server/OutgoingFrames.h"
#include "server/ReadDeadline.h"
#include "server/RequestBudget.h"

#include "protocol/FrameCodec.h"
#include "protocol/MessageTypes.h"

#include <nlohmann/json.hpp>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace server {

class ServerCore;
class WebPages;

// One client over TLS. After the handshake the first bytes decide the kind: an HTTP request for
// the account pages (answered, then closed) or the framed protocol. Frames go to the core as they
// complete, within the connection's request budget: frames beyond it wait (and past
// k_MaxHeldRequests the socket is not read, so the peer's own sends back up). A stream fault
// (oversize, empty, malformed), a silent peer and a frame that does not complete in time close this
// connection only. What is sent in one turn of the event loop leaves in one batched write, once
// that turn's handlers are done; a peer that stops reading is dropped once what waits for it
// passes k_MaxQueuedBytes, so it cannot make the server hold unbounded memory.
class TlsConnection : public std::enable_shared_from_this<TlsConnection>
{
public:
    using Stream = asio::ssl::stream<asio::ip::tcp::socket>;

    static constexpr std::size_t k_MaxQueuedBytes = 4 * 1024 * 1024;
    static constexpr std::size_t k_MaxHeldRequests = 16;

    // How long a peer may take before it is dropped: the TLS handshake and the closing shutdown,
    // silence between whole frames, and one frame from its first byte to its last; and how many
    // requests a second it may have handled, in bursts of up to twice that.
    struct Limits
    {
        std::chrono::milliseconds m_Handshake { std::chrono::seconds(10) };
        std::chrono::milliseconds m_Idle { std::chrono::seconds(protocol::k_IdleTimeoutSeconds) };
        std::chrono::milliseconds m_Frame { std::chrono::seconds(10) };
        double m_RequestsPerSecond { RequestBudget::k_PerSecond };
    };

    TlsConnection(uint64_t id, Stream stream, ServerCore& core, WebPages& pages, const Limits& limits);

    void Start();
    void Send(std::string_view bytes);
    // Closes once what is queued has been written.
    void Close();

    // Called once when the connection is gone.
    std::function<void(uint64_t)> OnFinished;

private:
    void Read();
    void OnBytes(std::size_t count);
    void HandleFrames(std::string_view bytes);
    // Hands held requests to the core while the budget allows, then waits for it to refill.
    void Dispatch();
    // Writes once the handlers already due have run, so their frames share the write.
    void WriteSoon();
    void Write();
    void ArmHandshakeTimer();
    void ArmReadDeadline();
    static int64_t NowMs();
    void Shutdown();
    void Finish();

    uint64_t m_Id { 0 };
    Stream m_Stream;
    ServerCore& m_Core;
    WebPages& m_Pages;
    asio::steady_timer m_IdleTimer;
    asio::steady_timer m_BudgetTimer;
    std::chrono::milliseconds m_HandshakeTimeout;
    ReadDeadline m_Deadline;
    RequestBudget m_Budget;
    std::deque<nlohmann::json> m_Held;
    bool m_bReading { false };
    bool m_bWaitingForBudget { false };
    std::array<char, 16 * 1024> m_ReadBuffer {};
    std::string m_Prefix;
    bool m_bDecided { false };
    bool m_bHttp { false };
    protocol::FrameCodec m_Codec;
    OutgoingFrames m_Outgoing;
    bool m_bWriting { false };
    bool m_bWriteDue { false };
    bool m_bClosing { false };
    bool m_bShutdown { false };
    bool m_bFinished { false };
    std::string m_Peer;
};

}
