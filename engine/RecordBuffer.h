#pragma once

#include "engine/records/RecordIo.h"

#include <cstdint>
#include <vector>

namespace engine {

// A zero-filled byte buffer for one call that the library fills, read after the call by a record's
// layout. Zero-filling is what makes an unwritten record read as zeros and empty texts.
class RecordBuffer
{
public:
    explicit RecordBuffer(std::size_t size) : m_Bytes(size) { }

    void* Data() { return m_Bytes.data(); }
    int32_t Size() const { return static_cast<int32_t>(m_Bytes.size()); }
    records::ConstByteSpan Bytes() const { return m_Bytes; }

    template <typename Record>
    Record Read() const
    {
        return Record::Read(m_Bytes);
    }

    // count records from the start; a count from outside is clamped to what the buffer holds.
    template <typename Record>
    std::vector<Record> ReadList(int64_t count) const
    {
        return records::ReadRecords<Record>(m_Bytes, count);
    }

private:
    std::vector<std::byte> m_Bytes;
};

}
