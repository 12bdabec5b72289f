#pragma once

#include "game/IProfileManager.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace game {

// The offline profiles file "OfflineProfiles.dat": two MS-NRBF streams in a row, the header object
// (an identifier and the list checksum) and then the runtime's generic list of profiles, each
// profile an element holding its entry and the hash of its name.
class OfflineProfilesFile
{
public:
    static constexpr std::string_view k_LibraryName
        = "KelvorGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view k_HeaderClass = "ProfileManager+OfflineProfileHeader";
    static constexpr std::string_view k_ElementClass = "ProfileManager+MyProfile";
    static constexpr std::string_view k_EntryClass = "ProfileManager+OfflineProfileEntry";

    struct OfflineProfileHeader
    {
        uint32_t id { 0 };
        int32_t numEntries { 0 };
        // Holds the list checksum, not a size.
        int32_t sizePerEntry { 0 };
        int32_t lastUpdated { 0 };
        friend bool operator==(const OfflineProfileHeader&, const OfflineProfileHeader&) = default;
    };

    struct MyProfile
    {
        IProfileManager::OfflineProfileEntry data;
        int32_t nameHash { 0 };
        friend bool operator==(const MyProfile&, const MyProfile&) = default;
    };

    // What a file held: the header when the first stream read, the list when the second did too.
    struct Contents
    {
        std::optional<OfflineProfileHeader> header;
        std::optional<std::vector<MyProfile>> profiles;
    };

    static std::vector<uint8_t> Write(const OfflineProfileHeader& header, std::span<const MyProfile> profiles);
    static Contents Read(std::span<const uint8_t> bytes);

    // The string hash of names: the same for the same text in every run of every build.
    static int32_t HashString(std::string_view text);
    static int32_t EntryHash(const IProfileManager::OfflineProfileEntry& entry);
    static int32_t ListChecksum(std::span<const MyProfile> profiles);
    // The list's capacity as the runtime's list grows it: 4, then doubling.
    static int32_t Capacity(std::size_t count);
};

}
