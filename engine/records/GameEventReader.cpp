/*
 * Steps through a batch of events by offset, moving the offset and count only after a whole event
 * fits, so a failed call leaves the reader where it was.
 */
#include "engine/records/GameEventReader.h"

namespace engine::records {

std::optional<GameEventReader::Event> GameEventReader::Next()
{
    if (m_Remaining <= 0 || m_Batch.size() - m_Offset < GameEvent::k_TypeSize)
        return std::nullopt;
    Event event;
    RecordReader(m_Batch.subspan(m_Offset)).Field(0, event.type);
    const std::size_t recordSize = GameEvent::DispatchedRecordSize(event.type).value_or(0);
    // Cannot wrap below zero, because the first check proved that the type bytes are there.
    if (m_Batch.size() - m_Offset - GameEvent::k_TypeSize < recordSize)
        return std::nullopt;
    event.record = m_Batch.subspan(m_Offset + GameEvent::k_TypeSize, recordSize);
    event.consumed = GameEvent::k_TypeSize + recordSize;
    m_Offset += event.consumed;
    --m_Remaining;
    return event;
}

}
