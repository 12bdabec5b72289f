#pragma once

#include "engine/records/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kelvorlib::api {

// Reads what BlobWriter wrote, from bytes that came from outside: every read is bounds-checked and
// every value is checked against the range its field allows. The first fault is kept (with the
// field's name) and every later read yields the minimum, so a reader can run to its end and look
// at Ok() once.
class BlobReader
{
public:
    explicit BlobReader(std::span<const std::byte> bytes) : m_Bytes(bytes) { }

    bool Ok() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    bool AtEnd() const { return m_Offset == m_Bytes.size(); }

    // Marks the reader failed from outside, for checks that span several fields.
    void Fail(std::string_view what)
    {
        if (m_Error.empty())
            m_Error = std::string(what);
    }

    int64_t Int(const char* field, int64_t min, int64_t max, int size, bool isSigned)
    {
        if (!Ok())
            return min;
        if (m_Bytes.size() - m_Offset < static_cast<std::size_t>(size)) {
            Fail(std::string("truncated at ") + field);
            return min;
        }
        const uint64_t bits = engine::records::ReadLittleEndian(m_Bytes, m_Offset, static_cast<std::size_t>(size));
        m_Offset += static_cast<std::size_t>(size);
        int64_t value = static_cast<int64_t>(bits);
        if (isSigned && size < 8 && (bits >> (8 * size - 1)) != 0)
            value = static_cast<int64_t>(bits) - (int64_t { 1 } << (8 * size));
        if (value < min || value > max) {
            Fail(std::string(field) + " out of range");
            return min;
        }
        return value;
    }

    uint8_t U8(const char* field, uint8_t min = 0, uint8_t max = UINT8_MAX)
    {
        return static_cast<uint8_t>(Int(field, min, max, 1, false));
    }
    bool Bool(const char* field) { return U8(field, 0, 1) != 0; }
    int16_t I16(const char* field, int16_t min = INT16_MIN, int16_t max = INT16_MAX)
    {
        return static_cast<int16_t>(Int(field, min, max, 2, true));
    }
    uint16_t U16(const char* field, uint16_t min = 0, uint16_t max = UINT16_MAX)
    {
        return static_cast<uint16_t>(Int(field, min, max, 2, false));
    }
    int32_t I32(const char* field, int32_t min = INT32_MIN, int32_t max = INT32_MAX)
    {
        return static_cast<int32_t>(Int(field, min, max, 4, true));
    }
    uint32_t U32(const char* field, uint32_t min = 0, uint32_t max = UINT32_MAX)
    {
        return static_cast<uint32_t>(Int(field, min, max, 4, false));
    }
    uint64_t U64(const char* field)
    {
        if (!Ok())
            return 0;
        const auto low = static_cast<uint64_t>(U32(field));
        const auto high = static_cast<uint64_t>(U32(field));
        return low | (high << 32);
    }
    std::string Text(const char* field, uint32_t maxLength)
    {
        const uint32_t length = U32(field, 0, maxLength);
        std::string text;
        if (!Ok() || m_Bytes.size() - m_Offset < length) {
            Fail(std::string("truncated at ") + field);
            return text;
        }
        for (uint32_t i = 0; i < length; ++i)
            text.push_back(static_cast<char>(m_Bytes[m_Offset + i]));
        m_Offset += length;
        return text;
    }

private:
    std::span<const std::byte> m_Bytes;
    std::size_t m_Offset { 0 };
    std::string m_Error;
};

}
