/*
 * Moves the oldest events into the caller's buffer and off the queue; the rest keep their order.
 */
#include "kelvorlib/net/NetworkEventQueue.h"

#include <algorithm>

namespace kelvorlib::net {

int32_t NetworkEventQueue::Drain(std::span<std::byte> buffer, int32_t maxEvents)
{
    using engine::records::NetworkEvent;
    const auto fits = static_cast<int64_t>(buffer.size() / NetworkEvent::k_Size);
    // A 20-byte buffer with maxEvents 5 and three events queued gives min(5, 2) = 2; a negative
    // maxEvents gives 0.
    const auto count = static_cast<int32_t>(
        std::clamp<int64_t>(std::min<int64_t>(maxEvents, fits), 0, static_cast<int64_t>(m_Events.size())));
    for (int32_t i = 0; i < count; ++i) {
        engine::records::WriteRecord(
            m_Events.front(), buffer.subspan(static_cast<std::size_t>(i) * NetworkEvent::k_Size, NetworkEvent::k_Size));
        m_Events.pop_front();
    }
    return count;
}

}
