/*
 * Reads a batch as a run of records, each a type followed by as many bytes as that type calls for.
 * Begin resets the cursor once the library has filled the buffer, and Next moves it on. A failed
 * check empties the batch, so further calls to Next return nothing.
 */
#include "game/GameEventDecoder.h"

#include "platform/log/Log.h"

namespace game {

using engine::records::GameEvent::k_TypeSize;

void GameEventDecoder::Begin(int32_t count)
{
    m_bInUse = true;
    m_Offset = 0;
    m_Remaining = 0;
    if (count < 0 || static_cast<std::size_t>(count) > k_BufferLength / k_TypeSize) {
        platform::log::Error("Game event batch refused: the library reported {} records", count);
        return;
    }
    m_Remaining = count;
}

void GameEventDecoder::Fail(const char* what)
{
    platform::log::Error("Game event batch ended at byte {} with {} records left: {}", m_Offset, m_Remaining, what);
    m_Remaining = 0;
}

std::optional<GameEventDecoder::Event> GameEventDecoder::Next()
{
    if (m_Remaining <= 0)
        return std::nullopt;
    if (k_BufferLength - m_Offset < k_TypeSize) {
        Fail("no room for the next record's type");
        return std::nullopt;
    }
    Event event;
    engine::records::RecordReader(std::span<const std::byte>(m_Buffer).subspan(m_Offset)).Field(0, event.type);
    const std::size_t size = engine::records::GameEvent::DispatchedRecordSize(event.type).value_or(0);
    // The check above keeps this unsigned subtraction from wrapping; a type without a known size
    // takes zero bytes.
    if (k_BufferLength - m_Offset - k_TypeSize < size) {
        Fail("the record crosses the end of the buffer");
        return std::nullopt;
    }
    // A view into m_Buffer, to be used before the next batch is written.
    event.record = std::span<const std::byte>(m_Buffer).subspan(m_Offset + k_TypeSize, size);
    m_Offset += k_TypeSize + size;
    --m_Remaining;
    return event;
}

void GameEventDecoder::Drop()
{
    m_Remaining = 0;
}

void GameEventDecoder::Release()
{
    m_bInUse = false;
    m_Offset = 0;
}

}
