/*
 * Carries one TLS client from handshake to close, serving either a single web request or a stream
 * of framed requests on the same connection. The first four bytes decide which. Framed requests
 * wait in m_Held and go to the core as fast as the budget allows, and reading pauses while that
 * queue is full. Replies collect in m_Outgoing and leave through one write at a time. Each pending
 * operation holds a shared pointer to the connection, so a shared pointer must own it before
 * Start() is called; every ending goes through Finish().
 */
#include "server/TlsConnection.h"

#include "server/ServerCore.h"
#include "server/WebPages.h"

#include "protocol/MessageTypes.h"

namespace server {

// The timers take their executor from m_Stream, so the class must declare m_Stream ahead of them.
// The last budget argument grows with the configured rate.
TlsConnection::TlsConnection(uint64_t id, Stream stream, ServerCore& core, WebPages& pages, const Limits& limits)
    : m_Id(id)
    , m_Stream(std::move(stream))
    , m_Core(core)
    , m_Pages(pages)
    , m_IdleTimer(m_Stream.get_executor())
    , m_BudgetTimer(m_Stream.get_executor())
    , m_HandshakeTimeout(limits.m_Handshake)
    , m_Deadline(limits.m_Idle.count(), limits.m_Frame.count())
    , m_Budget(NowMs(), limits.m_RequestsPerSecond,
               limits.m_RequestsPerSecond * (RequestBudget::k_Burst / RequestBudget::k_PerSecond))
{ }

// The steady clock keeps deadlines and the budget unaffected by changes to the system time.
// ArmReadDeadline() relies on these being milliseconds since that clock's epoch.
int64_t TlsConnection::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TlsConnection::Start()
{
    // The peer may already be gone; the error_code overload turns that into "unknown" instead of
    // an exception.
    asio::error_code error;
    const auto endpoint = m_Stream.lowest_layer().remote_endpoint(error);
    m_Peer = error ? std::string("unknown") : endpoint.address().to_string();
    // Replies and pushes are small frames written one after another; Nagle's algorithm would hold
    // each behind the acknowledgement of the one before.
    m_Stream.lowest_layer().set_option(asio::ip::tcp::no_delay(true), error);
    ArmHandshakeTimer();
    auto self = shared_from_this();
    m_Stream.async_handshake(asio::ssl::stream_base::server, [self](const asio::error_code& failure) {
        if (failure) {
            self->Finish();
            return;
        }
        self->m_Deadline.Start(NowMs());
        self->ArmReadDeadline();
        self->Read();
    });
}

void TlsConnection::ArmHandshakeTimer()
{
    // One timer serves the handshake, the read deadline and the TLS shutdown in turn. Setting a
    // new expiry cancels the pending wait, whose handler then gets an error and does nothing.
    m_IdleTimer.expires_after(m_HandshakeTimeout);
    auto self = shared_from_this();
    m_IdleTimer.async_wait([self](const asio::error_code& error) {
        if (!error)
            self->Finish();
    });
}

void TlsConnection::ArmReadDeadline()
{
    m_IdleTimer.expires_at(std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_Deadline.Deadline())));
    auto self = shared_from_this();
    m_IdleTimer.async_wait([self](const asio::error_code& error) {
        if (!error)
            self->Finish();
    });
}

void TlsConnection::Read()
{
    // Lets the budget timer see that a read is outstanding, since a second one would share
    // m_ReadBuffer.
    m_bReading = true;
    auto self = shared_from_this();
    m_Stream.async_read_some(asio::buffer(m_ReadBuffer), [self](const asio::error_code& error, std::size_t count) {
        self->m_bReading = false;
        if (error) {
            self->Finish();
            return;
        }
        self->OnBytes(count);
        // One read may carry several frames, so the queue can pass the cap by what that read held.
        // When reading stops here for a full queue, the budget timer is already set and its
        // handler starts it again.
        if (!self->m_bFinished && !self->m_bClosing && self->m_Held.size() < k_MaxHeldRequests)
            self->Read();
    });
}

void TlsConnection::OnBytes(std::size_t count)
{
    const std::string_view bytes(m_ReadBuffer.data(), count);
    if (m_bDecided && !m_bHttp) {
        HandleFrames(bytes);
        return;
    }
    m_Prefix.append(bytes);
    if (!m_bDecided) {
        // Fewer than four bytes stay in m_Prefix for the next read: "GE" followed by "T /" is
        // still recognised as a web request.
        if (m_Prefix.size() < 4)
            return;
        m_bDecided = true;
        // No frame can start like this: the length would be far beyond the cap.
        m_bHttp = m_Prefix.starts_with("GET ") || m_Prefix.starts_with("POST");
        if (!m_bHttp) {
            // The core must know the id before HandleFrames() passes it the first request. Web
            // requests skip this, and Finish() then skips Disconnect().
            m_Core.Connect(m_Id, m_Peer);
            const std::string first = std::move(m_Prefix);
            m_Prefix.clear();
            HandleFrames(first);
            return;
        }
    }
    if (WebPages::IsComplete(m_Prefix)) {
        // Send() must come first, as it ignores everything once Close() has been called; Close()
        // still lets the queued reply go out.
        Send(m_Pages.Respond(m_Prefix, m_Peer));
        Close();
    }
}

void TlsConnection::HandleFrames(std::string_view bytes)
{
    m_Codec.Feed(bytes);
    bool completed = false;
    while (auto body = m_Codec.Next()) {
        m_Held.push_back(std::move(*body));
        completed = true;
    }
    m_Deadline.OnRead(NowMs(), completed, m_Codec.PartialBytes());
    ArmReadDeadline();
    // Runs before the codec's error is looked at, so requests ahead of a bad frame reach the core
    // before the refusal, as far as the budget allows.
    Dispatch();
    if (m_bClosing || m_bFinished)
        return;
    if (m_Codec.Error() == protocol::EFrameError::Oversize)
        m_Core.Refuse(m_Id, "frame too large");
    else if (m_Codec.Error() == protocol::EFrameError::Empty)
        m_Core.Refuse(m_Id, "empty frame");
    else if (m_Codec.Error() == protocol::EFrameError::Malformed)
        m_Core.Refuse(m_Id, "malformed frame");
}

void TlsConnection::Dispatch()
{
    while (!m_Held.empty() && !m_bClosing && !m_bFinished) {
        // The budget is charged before the request is taken out, so one that must wait keeps its
        // place at the front.
        if (!m_Budget.Take(NowMs())) {
            // Later reads also come through here; the flag keeps them from resetting the wait
            // already running.
            if (m_bWaitingForBudget)
                return;
            m_bWaitingForBudget = true;
            m_BudgetTimer.expires_after(std::chrono::milliseconds(m_Budget.WaitMs(NowMs())));
            auto self = shared_from_this();
            m_BudgetTimer.async_wait([self](const asio::error_code& error) {
                // Cleared before Dispatch(), which may have to arm the timer again.
                self->m_bWaitingForBudget = false;
                if (error || self->m_bFinished)
                    return;
                self->Dispatch();
                if (!self->m_bReading && !self->m_bClosing && !self->m_bFinished
                    && self->m_Held.size() < k_MaxHeldRequests)
                    self->Read();
            });
            return;
        }
        // Moved out first because a call that leads back to Finish() clears m_Held while the core
        // still uses the body.
        const nlohmann::json body = std::move(m_Held.front());
        m_Held.pop_front();
        m_Core.Receive(m_Id, body);
    }
}

void TlsConnection::Send(std::string_view bytes)
{
    if (m_bFinished || m_bClosing)
        return;
    // A client that reads too slowly is dropped with its queued bytes, so the queue cannot grow
    // without limit.
    if (m_Outgoing.Bytes() + bytes.size() > k_MaxQueuedBytes) {
        Finish();
        return;
    }
    m_Outgoing.Add(bytes);
    WriteSoon();
}

void TlsConnection::WriteSoon()
{
    if (m_bWriting || m_bWriteDue)
        return;
    m_bWriteDue = true;
    // Posting lets all Sends made by the running handler gather into one write.
    asio::post(m_Stream.get_executor(), [self = shared_from_this()] {
        self->m_bWriteDue = false;
        self->Write();
    });
}

void TlsConnection::Write()
{
    if (m_bWriting || m_bFinished || m_bShutdown)
        return;
    const std::string_view pending = m_Outgoing.Pending();
    // An empty queue on a closing connection means the last reply is out, so this is where the TLS
    // shutdown begins.
    if (pending.empty()) {
        if (m_bClosing)
            Shutdown();
        return;
    }
    m_bWriting = true;
    // A TLS write may take less than the whole batch; the rest follows as soon as it is done.
    m_Stream.async_write_some(asio::buffer(pending.data(), pending.size()),
                              [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
                                  self->m_bWriting = false;
                                  if (error) {
                                      self->Finish();
                                      return;
                                  }
                                  // Only the bytes taken leave the queue: if 16000 of 20000 went,
                                  // the next Write() starts at the remaining 4000.
                                  self->m_Outgoing.Written(count);
                                  self->Write();
                              });
}

void TlsConnection::Close()
{
    if (m_bClosing || m_bFinished)
        return;
    m_bClosing = true;
    // With a write in progress this returns at once, and that write's handler drains the queue and
    // reaches Shutdown().
    Write();
}

void TlsConnection::Shutdown()
{
    m_bShutdown = true;
    auto self = shared_from_this();
    // Bounds the wait for a peer that never answers the shutdown.
    ArmHandshakeTimer();
    m_Stream.async_shutdown([self](const asio::error_code&) { self->Finish(); });
}

void TlsConnection::Finish()
{
    if (m_bFinished)
        return;
    // Set before anything else, since closing the socket makes pending operations fail and their
    // handlers call Finish() again.
    m_bFinished = true;
    m_IdleTimer.cancel();
    m_BudgetTimer.cancel();
    m_Held.clear();
    asio::error_code ignored;
    m_Stream.lowest_layer().close(ignored);
    if (m_bDecided && !m_bHttp)
        m_Core.Disconnect(m_Id);
    if (OnFinished)
        OnFinished(m_Id);
}

}
