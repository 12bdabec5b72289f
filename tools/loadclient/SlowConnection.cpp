/*
 * Keeps a TLS connection open on an unfinished frame, sending its body one byte at a time, and
 * records how long the server puts up with it. Start connects and sends the frame header, Trickle
 * sends the bytes, and Dropped notes the time held and schedules a new Start. Every callback
 * carries the generation it was started under, so one left over from a closed connection is
 * recognised and ignored.
 */
#include "tools/loadclient/SlowConnection.h"

namespace loadclient {

SlowConnection::SlowConnection(asio::io_context& io, asio::ssl::context& tls, LoadRun& run)
    : m_Io(io), m_Tls(tls), m_Run(run), m_Timer(io)
{ }

void SlowConnection::Start()
{
    // Dropped comes back here through its timer, so this check is what ends the reconnecting.
    if (m_Run.m_bStopped)
        return;
    // The first Start makes this 1, the drop 2 and the next Start 3, so callbacks still holding 1
    // no longer match.
    const uint64_t generation = ++m_Generation;
    // An asio TLS stream cannot be used for a second handshake after a close, so each connection
    // gets a new one.
    m_Stream.emplace(m_Io, m_Tls);
    const asio::ip::tcp::endpoint server(asio::ip::make_address(m_Run.Options().m_Host), m_Run.Options().m_Port);
    m_Stream->lowest_layer().async_connect(
        server, [self = shared_from_this(), generation](const asio::error_code& error) {
            if (error)
                return self->Dropped(generation);
            self->m_Stream->async_handshake(
                asio::ssl::stream_base::client, [self, generation](const asio::error_code& handshake) {
                    if (handshake)
                        return self->Dropped(generation);
                    // Counted from the end of the handshake, so connecting does not add to the
                    // time held.
                    self->m_Connected = LoadRun::Clock::now();
                    // A frame of 200 bytes is announced; its body never comes but a byte at a time.
                    static const std::string k_Header { '\0', '\0', '\0', static_cast<char>(200) };
                    // The buffer only refers to the header, which is static so that it outlives
                    // the write.
                    asio::async_write(*self->m_Stream, asio::buffer(k_Header),
                                      [self, generation](const asio::error_code& written, std::size_t) {
                                          if (written)
                                              return self->Dropped(generation);
                                          self->Trickle(generation);
                                      });
                    // The server answers nothing to half a frame; any read completing means it closed.
                    self->m_Stream->async_read_some(
                        asio::buffer(self->m_ReadBuffer),
                        [self, generation](const asio::error_code&, std::size_t) { self->Dropped(generation); });
                });
        });
}

// The next interval begins only when the last byte is written, so writes never overlap.
void SlowConnection::Trickle(uint64_t generation)
{
    m_Timer.expires_after(k_ByteInterval);
    m_Timer.async_wait([self = shared_from_this(), generation](const asio::error_code& error) {
        if (error || generation != self->m_Generation)
            return;
        static const std::string k_Byte { ' ' };
        asio::async_write(*self->m_Stream, asio::buffer(k_Byte),
                          [self, generation](const asio::error_code& written, std::size_t) {
                              if (written)
                                  return self->Dropped(generation);
                              self->Trickle(generation);
                          });
    });
}

void SlowConnection::Dropped(uint64_t generation)
{
    // Both the read and a write can report the same drop. The first raises the generation, and the
    // second stops here.
    if (generation != m_Generation)
        return;
    ++m_Generation;
    // A zero time point means the handshake never finished, so there is no holding time to record.
    if (m_Connected != LoadRun::Clock::time_point())
        m_Run.AddSlowDrop(std::chrono::duration_cast<std::chrono::milliseconds>(LoadRun::Clock::now() - m_Connected));
    // Without this reset, a reconnect that fails would be recorded with the start time of the
    // connection before it.
    m_Connected = {};
    m_Timer.cancel();
    asio::error_code ignored;
    m_Stream->lowest_layer().close(ignored);
    // Connect again on a fresh stream a moment later, so a refusing server is not hammered.
    m_Timer.expires_after(std::chrono::seconds(1));
    m_Timer.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (!error)
            self->Start();
    });
}

// The run's m_bStopped should be set before this call: closing the stream completes its read,
// which leads to Dropped and arms the timer again, and only the check in Start then prevents a new
// connection.
void SlowConnection::Stop()
{
    m_Timer.cancel();
    asio::error_code ignored;
    // There is no stream yet if Start never got as far as creating one.
    if (m_Stream)
        m_Stream->lowest_layer().close(ignored);
}

}
