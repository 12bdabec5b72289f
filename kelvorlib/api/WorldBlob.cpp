/*
 * Wraps a payload in a fixed header and takes it out again after checking it. Wrap and Unwrap
 * share one field order (magic, version, length, checksum), so a change on one side needs the same
 * change on the other.
 */
#include "kelvorlib/api/WorldBlob.h"

#include "kelvorlib/api/BlobReader.h"
#include "kelvorlib/api/BlobWriter.h"

#include <fmt/format.h>

namespace kelvorlib::api {

// The header fields add up to k_HeaderSize: 4 + 4 + 4 + 8 = 20 bytes. Widening one means changing
// that constant too.
std::vector<std::byte> WorldBlob::Wrap(std::span<const std::byte> payload)
{
    BlobWriter writer;
    writer.U32(k_Magic);
    writer.I32(k_Version);
    writer.U32(static_cast<uint32_t>(payload.size()));
    writer.U64(Checksum(payload));
    writer.Bytes(payload);
    return writer.Take();
}

// The returned span points into blob, so it is usable only while the caller keeps those bytes.
std::optional<std::span<const std::byte>> WorldBlob::Unwrap(std::span<const std::byte> blob, int32_t version,
                                                            std::string& error)
{
    // Has to come first: it makes first(k_HeaderSize) valid and keeps the later size subtraction
    // from wrapping below zero.
    if (blob.size() < k_HeaderSize || blob.size() > k_MaxSize) {
        error = fmt::format("world blob of {} bytes is outside {} to {}", blob.size(), k_HeaderSize, k_MaxSize);
        return std::nullopt;
    }
    if (version < k_OldestVersion || version > k_Version) {
        error = fmt::format("world data version {} is not {} to {}", version, k_OldestVersion, k_Version);
        return std::nullopt;
    }
    BlobReader header(blob.first(k_HeaderSize));
    const uint32_t magic = header.U32("magic");
    const int32_t blobVersion = header.I32("version");
    const uint32_t length = header.U32("length");
    const uint64_t checksum = header.U64("checksum");
    if (magic != k_Magic) {
        error = "world blob has no KVWB marker";
        return std::nullopt;
    }
    if (blobVersion != version) {
        error = fmt::format("world blob version {} is not {}", blobVersion, version);
        return std::nullopt;
    }
    if (length != blob.size() - k_HeaderSize) {
        error = fmt::format("world blob says {} payload bytes but holds {}", length, blob.size() - k_HeaderSize);
        return std::nullopt;
    }
    const std::span<const std::byte> payload = blob.subspan(k_HeaderSize);
    if (Checksum(payload) != checksum) {
        error = "world blob checksum does not match";
        return std::nullopt;
    }
    return payload;
}

uint64_t WorldBlob::Checksum(std::span<const std::byte> bytes)
{
    // XOR comes before the multiply, which wraps modulo 2^64. An empty payload yields this start
    // value.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (std::byte b : bytes) {
        hash ^= std::to_integer<uint64_t>(b);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

}
