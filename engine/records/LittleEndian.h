#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::records {

// The byte order of everything the game puts into bytes: records, saved games, event streams and
// NRBF files store integers low byte first, whatever the machine's own order. `size` is the
// integer's width in bytes (1 to 8); wider values keep their low bytes.

// The unsigned value of the `size` bytes at `at`; bytes past the span's end read as zero, so a
// short buffer yields zeros rather than an overrun.
constexpr uint64_t ReadLittleEndian(std::span<const std::byte> bytes, std::size_t at, std::size_t size)
{
    uint64_t bits = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (at + i < bytes.size())
            bits |= static_cast<uint64_t>(std::to_integer<uint8_t>(bytes[at + i])) << (8 * i);
    return bits;
}

// Writes the low `size` bytes of `bits` at `at`; bytes past the span's end are dropped.
constexpr void WriteLittleEndian(std::span<std::byte> bytes, std::size_t at, uint64_t bits, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (at + i < bytes.size())
            bytes[at + i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFF);
}

// Appends the low `size` bytes of `bits` to a growing buffer of bytes (std::byte or uint8_t).
template <typename Buffer>
void AppendLittleEndian(Buffer& out, uint64_t bits, std::size_t size)
{
    using Byte = typename Buffer::value_type;
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<Byte>((bits >> (8 * i)) & 0xFF));
}

}
