#pragma once

#include "tools/loadclient/LoadRun.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <memory>
#include <optional>

namespace loadclient {

// A peer that tries to hold a connection without ever finishing a frame: after the handshake it
// sends a frame header, then one byte every k_ByteInterval. The server is to drop it; each drop
// is reported with how long the connection was held, and the peer connects again until the run
// stops.
class SlowConnection : public std::enable_shared_from_this<SlowConnection>
{
public:
    static constexpr auto k_ByteInterval = std::chrono::seconds(15);

    SlowConnection(asio::io_context& io, asio::ssl::context& tls, LoadRun& run);

    void Start();
    void Stop();

private:
    void Trickle(uint64_t generation);
    // Once per connection: a late handler of an earlier connection (its generation) is ignored.
    void Dropped(uint64_t generation);

    asio::io_context& m_Io;
    asio::ssl::context& m_Tls;
    LoadRun& m_Run;
    std::optional<asio::ssl::stream<asio::ip::tcp::socket>> m_Stream;
    asio::steady_timer m_Timer;
    std::array<char, 256> m_ReadBuffer {};
    LoadRun::Clock::time_point m_Connected;
    uint64_t m_Generation { 0 };
};

}
