// The controller's event buffer as the frame loop drains it: the input is the count the library
// reports (4 little-endian bytes), a byte of pacing, then the bytes the library wrote into the
// buffer. The pacing byte's low bits take the batch over several frames (a frame ends after that
// many events, as a popup holds the game), its high bit drops what is left midway. Every record
// handed out must lie inside the buffer right after its type, and the batch must end within
// the count.
#include "engine/records/RecordIo.h"
#include "fuzz/EventRecords.h"
#include "game/GameEventDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using game::GameEventDecoder;
    using namespace engine::records;
    if (size < 5)
        return 0;
    int32_t count = 0;
    std::memcpy(&count, data, 4);
    const int perFrame = (data[4] & 0x7f) + 1;
    const bool drop = (data[4] & 0x80) != 0;
    const auto decoder = std::make_unique<GameEventDecoder>();
    const std::span<std::byte> buffer = decoder->Buffer();
    const std::size_t written = std::min(size - 5, buffer.size());
    std::memcpy(buffer.data(), data + 5, written);

    decoder->Begin(count);
    const int32_t taken = decoder->Remaining();
    if (taken < 0 || taken > std::max(count, 0))
        __builtin_trap();
    int32_t events = 0;
    while (decoder->Remaining() > 0) {
        for (int i = 0; i < perFrame && decoder->Remaining() > 0; ++i) {
            const std::size_t offset = decoder->Offset();
            const int32_t left = decoder->Remaining();
            const auto event = decoder->Next();
            if (!event) {
                if (decoder->Remaining() != 0)
                    __builtin_trap();
                break;
            }
            const std::byte* start = buffer.data() + offset + GameEvent::k_TypeSize;
            if (event->record.data() != start
                || event->record.size() != GameEvent::DispatchedRecordSize(event->type).value_or(0)
                || decoder->Offset() != offset + GameEvent::k_TypeSize + event->record.size()
                || decoder->Offset() > buffer.size() || decoder->Remaining() != left - 1)
                __builtin_trap();
            fuzz::ReadRecord(event->type, event->record);
            ++events;
        }
        if (drop && events * 2 >= taken)
            decoder->Drop();
    }
    if (events > taken || decoder->Next())
        __builtin_trap();
    decoder->Release();
    if (decoder->IsInUse() || decoder->Offset() != 0)
        __builtin_trap();
    return 0;
}
