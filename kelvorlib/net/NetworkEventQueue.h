#pragma once

#include "engine/records/NetworkEvent.h"

#include <cstdint>
#include <deque>
#include <span>

namespace kelvorlib::net {

// The online client's outcomes waiting for NetworkUpdate, oldest first. A drain hands out at most
// the count the caller asked for (and never more than its buffer holds); the rest waits.
class NetworkEventQueue
{
public:
    using EventType = engine::records::NetworkEvent::EventType;

    void Push(EventType type, int32_t data = 0) { m_Events.push_back({ type, data }); }
    // Writes up to maxEvents 8-byte records to the start of buffer; answers how many.
    int32_t Drain(std::span<std::byte> buffer, int32_t maxEvents);
    std::size_t Size() const { return m_Events.size(); }

private:
    std::deque<engine::records::NetworkEvent> m_Events;
};

}
