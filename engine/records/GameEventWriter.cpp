/*
 * Packs events one after another, each as its type followed by its record, and advances the totals
 * only after both are written.
 */
#include "engine/records/GameEventWriter.h"

#include <algorithm>

namespace engine::records {

bool GameEventWriter::AppendRecord(GameEvent::EventType type, ConstByteSpan record)
{
    const std::size_t size = GameEvent::k_TypeSize + record.size();
    // Compares with the space left, since m_Used never exceeds the buffer size.
    if (size > m_Buffer.size() - m_Used)
        return false;
    RecordWriter(m_Buffer.subspan(m_Used)).Field(0, type);
    std::copy(record.begin(), record.end(),
              m_Buffer.begin() + static_cast<std::ptrdiff_t>(m_Used + GameEvent::k_TypeSize));
    m_Used += size;
    ++m_Count;
    return true;
}

}
