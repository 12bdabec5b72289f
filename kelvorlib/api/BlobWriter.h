/*
 * Builds a flat run of bytes in one vector, wider numbers passing through Scalar. Fields carry no
 * names or tags, so a reader must take them in the same order and widths.
 */
#pragma once

#include "engine/records/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvorlib::api {

// Appends little-endian values to a growing byte vector: the payload of a saved game.
class BlobWriter
{
public:
    void U8(uint8_t value) { m_Bytes.push_back(static_cast<std::byte>(value)); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    // Casting to the unsigned type of equal width stores -2 as FE FF.
    void I16(int16_t value) { Scalar(static_cast<uint16_t>(value), 2); }
    void U16(uint16_t value) { Scalar(value, 2); }
    void I32(int32_t value) { Scalar(static_cast<uint32_t>(value), 4); }
    void U32(uint32_t value) { Scalar(value, 4); }
    void U64(uint64_t value) { Scalar(value, 8); }
    // A four-byte length comes first, so a two-character text takes six bytes.
    void Text(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        for (char c : text)
            U8(static_cast<uint8_t>(c));
    }
    void Bytes(std::span<const std::byte> bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }

    const std::vector<std::byte>& Data() const { return m_Bytes; }
    // Moves the bytes out, so call it last.
    std::vector<std::byte> Take() { return std::move(m_Bytes); }

private:
    void Scalar(uint64_t value, int size)
    {
        engine::records::AppendLittleEndian(m_Bytes, value, static_cast<std::size_t>(size));
    }

    std::vector<std::byte> m_Bytes;
};

}
