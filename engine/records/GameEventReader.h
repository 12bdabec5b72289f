#pragma once

#include "engine/records/GameEvent.h"

#include <optional>

namespace engine::records {

// Walks a batch of game events as UpdateGame wrote it: at most the returned count of records and
// never past the buffer. A type without a known record yields an empty record and consumes only its
// 4 type bytes, as the dispatch contract says.
class GameEventReader
{
public:
    struct Event
    {
        GameEvent::EventType type { 0 };
        ConstByteSpan record;
        // Bytes this event consumed from the batch: 4 plus the record.
        std::size_t consumed { 0 };
    };

    GameEventReader(ConstByteSpan batch, int32_t count) : m_Batch(batch), m_Remaining(count) { }

    // Empty when the count is used up or the rest of the batch cannot hold the next record.
    std::optional<Event> Next();

    std::size_t Offset() const { return m_Offset; }

    // Decodes the record of an event whose type the caller has checked.
    template <typename Record>
    static Record As(const Event& event)
    {
        return Record::Read(event.record);
    }

private:
    ConstByteSpan m_Batch;
    int32_t m_Remaining { 0 };
    std::size_t m_Offset { 0 };
};

}
