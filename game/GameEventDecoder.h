#pragma once

#include "engine/records/GameEvent.h"
#include "engine/records/RecordIo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace game {

// The controller's event buffer and its read cursor. The library writes a batch at the start of
// the buffer and reports how many records it holds; the records are then taken one at a time,
// possibly over several frames. Every record is checked against the bytes left before it is read:
// a count that cannot be right or a record that would cross the end of the batch ends the batch
// with a logged error, so the rest is never read out of bounds or out of step.
class GameEventDecoder
{
public:
    static constexpr std::size_t k_BufferLength = 16384;

    struct Event
    {
        engine::records::GameEvent::EventType type { 0 };
        engine::records::ConstByteSpan record;
    };

    // The buffer to hand to the library; a new batch is written at its start.
    std::span<std::byte> Buffer() { return m_Buffer; }

    // Takes a batch of count records; a negative count or one that more than fills the buffer is
    // refused and the batch is empty.
    void Begin(int32_t count);
    std::optional<Event> Next();
    // Drops what is left of the batch.
    void Drop();

    int32_t Remaining() const { return m_Remaining; }
    // A batch is being consumed (requested and not yet released).
    bool IsInUse() const { return m_bInUse; }
    void Release();
    std::size_t Offset() const { return m_Offset; }

private:
    void Fail(const char* what);

    std::array<std::byte, k_BufferLength> m_Buffer {};
    std::size_t m_Offset { 0 };
    int32_t m_Remaining { 0 };
    bool m_bInUse { false };
};

}
