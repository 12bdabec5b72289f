#pragma once

#include "engine/records/GameEvent.h"

namespace engine::records {

// Lays game events end to end into a caller's buffer, as UpdateGame hands them over: only whole
// records, so a reader walking the batch never meets a torn one.
class GameEventWriter
{
public:
    explicit GameEventWriter(ByteSpan buffer) : m_Buffer(buffer) { }

    // False, writing nothing, when the event does not fit in what is left.
    template <typename Event>
    bool Append(const Event& event)
    {
        return AppendRecord(Event::k_Type, ToBytes(event));
    }

    bool AppendRecord(GameEvent::EventType type, ConstByteSpan record);

    std::size_t BytesUsed() const { return m_Used; }
    int32_t Count() const { return m_Count; }

private:
    ByteSpan m_Buffer;
    std::size_t m_Used { 0 };
    int32_t m_Count { 0 };
};

}
