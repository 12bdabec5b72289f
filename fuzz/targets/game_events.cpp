// A batch of game events as the front end reads it from the library (and from a server's
// game_update): a count, then the records end to end. The input is the count as 4 little-endian
// bytes and then the batch; after the events come packed GameOption records.
#include "engine/records/GameEventReader.h"
#include "engine/records/GameOption.h"
#include "fuzz/EventRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine::records;
    if (size < 4)
        return 0;
    int32_t count = 0;
    std::memcpy(&count, data, 4);
    const ConstByteSpan batch(reinterpret_cast<const std::byte*>(data) + 4, size - 4);
    GameEventReader reader(batch, count);
    while (const auto event = reader.Next()) {
        if (event->record.size() != GameEvent::DispatchedRecordSize(event->type).value_or(0)
            || reader.Offset() > batch.size())
            __builtin_trap();
        fuzz::ReadRecord(event->type, event->record);
    }
    const ConstByteSpan options = batch.subspan(reader.Offset());
    for (std::size_t at = 0; at + GameOption::k_Size <= options.size(); at += GameOption::k_Size)
        (void)GameOption::Read(options.subspan(at, GameOption::k_Size));
    return 0;
}
