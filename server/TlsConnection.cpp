#include "server/TlsConnection.h"

#include "server/ServerCore.h"
#include "server/WebPages.h"

#include "protocol/MessageTypes.h"

namespace server {

TlsConnection::TlsConnection(uint64_t id, Stream stream, ServerCore& core, WebPages& pages)
    : m_Id(id), m_Stream(std::move(stream)), m_Core(core), m_Pages(pages), m_IdleTimer(m_Stream.get_executor())
{
}

void TlsConnection::Start()
{
    asio::error_code error;
    const auto endpoint = m_Stream.lowest_layer().remote_endpoint(error);
    m_Peer = error ? std::string("unknown") : endpoint.address().to_string();
    ArmIdleTimer(k_HandshakeSeconds);
    auto self = shared_from_this();
    m_Stream.async_handshake(asio::ssl::stream_base::server, [self](const asio::error_code& failure) {
        if (failure)
        {
            self->Finish();
            return;
        }
        self->ArmIdleTimer(static_cast<int>(protocol::k_IdleTimeoutSeconds));
        self->Read();
    });
}

void TlsConnection::ArmIdleTimer(int seconds)
{
    m_IdleTimer.expires_after(std::chrono::seconds(seconds));
    auto self = shared_from_this();
    m_IdleTimer.async_wait([self](const asio::error_code& error) {
        if (!error)
            self->Finish();
    });
}

void TlsConnection::Read()
{
    auto self = shared_from_this();
    m_Stream.async_read_some(asio::buffer(m_ReadBuffer), [self](const asio::error_code& error, std::size_t count) {
        if (error)
        {
            self->Finish();
            return;
        }
        self->OnBytes(count);
        if (!self->m_bFinished && !self->m_bClosing)
            self->Read();
    });
}

void TlsConnection::OnBytes(std::size_t count)
{
    const std::string_view bytes(m_ReadBuffer.data(), count);
    if (m_bDecided && !m_bHttp)
    {
        HandleFrames(bytes);
        return;
    }
    m_Prefix.append(bytes);
    if (!m_bDecided)
    {
        if (m_Prefix.size() < 4)
            return;
        m_bDecided = true;
        // No frame can start like this: the length would be far beyond the cap.
        m_bHttp = m_Prefix.starts_with("GET ") || m_Prefix.starts_with("POST");
        if (!m_bHttp)
        {
            m_Core.Connect(m_Id, m_Peer);
            const std::string first = std::move(m_Prefix);
            m_Prefix.clear();
            HandleFrames(first);
            return;
        }
    }
    if (WebPages::IsComplete(m_Prefix))
    {
        Send(m_Pages.Respond(m_Prefix, m_Peer));
        Close();
    }
}

void TlsConnection::HandleFrames(std::string_view bytes)
{
    ArmIdleTimer(static_cast<int>(protocol::k_IdleTimeoutSeconds));
    m_Codec.Feed(bytes);
    while (auto body = m_Codec.Next())
    {
        m_Core.Receive(m_Id, *body);
        if (m_bClosing || m_bFinished)
            return;
    }
    if (m_Codec.Error() == protocol::EFrameError::Oversize)
        m_Core.Refuse(m_Id, "frame too large");
    else if (m_Codec.Error() == protocol::EFrameError::Malformed)
        m_Core.Refuse(m_Id, "malformed frame");
}

void TlsConnection::Send(std::string bytes)
{
    if (m_bFinished || m_bClosing)
        return;
    m_QueuedBytes += bytes.size();
    if (m_QueuedBytes > k_MaxQueuedBytes)
    {
        Finish();
        return;
    }
    m_Queue.push_back(std::move(bytes));
    Write();
}

void TlsConnection::Write()
{
    if (m_bWriting || m_bFinished)
        return;
    if (m_Queue.empty())
    {
        if (m_bClosing)
            Shutdown();
        return;
    }
    m_bWriting = true;
    auto self = shared_from_this();
    asio::async_write(m_Stream, asio::buffer(m_Queue.front()), [self](const asio::error_code& error, std::size_t) {
        self->m_bWriting = false;
        if (error)
        {
            self->Finish();
            return;
        }
        self->m_QueuedBytes -= self->m_Queue.front().size();
        self->m_Queue.pop_front();
        self->Write();
    });
}

void TlsConnection::Close()
{
    if (m_bClosing || m_bFinished)
        return;
    m_bClosing = true;
    Write();
}

void TlsConnection::Shutdown()
{
    auto self = shared_from_this();
    ArmIdleTimer(k_HandshakeSeconds);
    m_Stream.async_shutdown([self](const asio::error_code&) { self->Finish(); });
}

void TlsConnection::Finish()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    m_IdleTimer.cancel();
    asio::error_code ignored;
    m_Stream.lowest_layer().close(ignored);
    if (m_bDecided && !m_bHttp)
        m_Core.Disconnect(m_Id);
    if (OnFinished)
        OnFinished(m_Id);
}

}
