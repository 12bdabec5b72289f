#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvorlib::api {

// The container of a saved game as the save callback hands it out and ResumeGame takes it back:
// a 20-byte header (magic "KVWB", format version, payload length, FNV-1a 64 checksum of the
// payload), then the payload. The front end stores the blob without looking inside, so it comes
// back from a file: the container is checked whole before a byte of the payload is trusted.
class WorldBlob
{
public:
    static constexpr uint32_t k_Magic = 0x4257564B; // "KVWB" little-endian
    // 2: trap discards and the coup record's Cuban Missile Crisis flag.
    // 3: the scenario, the alternate track's abilities used this turn, the coup reroll's first die
    //    and the war's civil war modifier; a version 2 game reads as a standard one.
    static constexpr int32_t k_Version = 3;
    static constexpr int32_t k_OldestVersion = 2;
    static constexpr std::size_t k_HeaderSize = 20;
    // Far above any real game; a larger size is a damaged or foreign file.
    static constexpr std::size_t k_MaxSize = 1 << 20;

    static std::vector<std::byte> Wrap(std::span<const std::byte> payload);
    // The payload inside blob when it is a sound container of `version`, one this build still
    // reads; otherwise none, with the reason in error.
    static std::optional<std::span<const std::byte>> Unwrap(std::span<const std::byte> blob, int32_t version,
                                                            std::string& error);
    static uint64_t Checksum(std::span<const std::byte> bytes);
};

}
