/*
 * Converts the offline profile list to and from bytes, header object first and list second. Write
 * emits both streams through one NrbfWriter, while Read gives each stream its own NrbfReader and
 * starts the second at the offset where the first stopped. The member tables and k_Counters fix
 * the layout for both directions, so their order has to stay in step with the order in which
 * values are written and read. The hash functions stand apart: neither Write nor Read calls them,
 * so header and nameHash values pass through as they are.
 */
#include "game/OfflineProfilesFile.h"

#include "game/NrbfReader.h"
#include "game/NrbfWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace game {

namespace {

using Entry = IProfileManager::OfflineProfileEntry;
using MyProfile = OfflineProfilesFile::MyProfile;

// The unsigned members of an entry after its name, in member order.
constexpr std::array<uint32_t Entry::*, 15> k_Counters {
    &Entry::flags,           &Entry::avatarIndex_USSR, &Entry::avatarIndex_USA, &Entry::completed,
    &Entry::forfeits,        &Entry::USSR_wins,        &Entry::USSR_losses,     &Entry::USA_wins,
    &Entry::USA_losses,      &Entry::completed_var,    &Entry::forfeits_var,    &Entry::USSR_wins_var,
    &Entry::USSR_losses_var, &Entry::USA_wins_var,     &Entry::USA_losses_var,
};

// The 15 UInt32 members between name and idNumber stand in the order of k_Counters. Write and
// ReadElement walk k_Counters rather than this table, so a member moved or added here has to
// change there too, or values land under the wrong name.
constexpr std::array<NrbfMember, 17> k_EntryMembers { {
    { "name", ENrbfType::String },
    { "flags", ENrbfType::UInt32 },
    { "avatarIndex_USSR", ENrbfType::UInt32 },
    { "avatarIndex_USA", ENrbfType::UInt32 },
    { "completed", ENrbfType::UInt32 },
    { "forfeits", ENrbfType::UInt32 },
    { "USSR_wins", ENrbfType::UInt32 },
    { "USSR_losses", ENrbfType::UInt32 },
    { "USA_wins", ENrbfType::UInt32 },
    { "USA_losses", ENrbfType::UInt32 },
    { "completed_var", ENrbfType::UInt32 },
    { "forfeits_var", ENrbfType::UInt32 },
    { "USSR_wins_var", ENrbfType::UInt32 },
    { "USSR_losses_var", ENrbfType::UInt32 },
    { "USA_wins_var", ENrbfType::UInt32 },
    { "USA_losses_var", ENrbfType::UInt32 },
    { "idNumber", ENrbfType::Int64 },
} };

constexpr std::array<NrbfMember, 2> k_ElementMembers { {
    { "data", ENrbfType::Class, OfflineProfilesFile::k_EntryClass },
    { "nameHash", ENrbfType::Int32 },
} };

constexpr std::string_view k_ArrayClass = "ProfileManager+MyProfile[]";
constexpr std::string_view k_ListClass = "System.Collections.Generic.List`1[[ProfileManager+MyProfile, KelvorGame, "
                                         "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";

constexpr std::array<NrbfMember, 3> k_ListMembers { {
    { "_items", ENrbfType::Class, k_ArrayClass },
    { "_size", ENrbfType::Int32 },
    { "_version", ENrbfType::Int32 },
} };

// ReadHeader picks its values by position, 0 to 3, and Write lists the header fields in this same
// order.
constexpr std::array<NrbfMember, 4> k_HeaderMembers { {
    { "id", ENrbfType::UInt32 },
    { "numEntries", ENrbfType::Int32 },
    { "sizePerEntry", ENrbfType::Int32 },
    { "lastUpdated", ENrbfType::Int32 },
} };

constexpr NrbfClass k_EntrySchema { OfflineProfilesFile::k_EntryClass, k_EntryMembers };
constexpr NrbfClass k_ElementSchema { OfflineProfilesFile::k_ElementClass, k_ElementMembers };
constexpr NrbfClass k_ListSchema { k_ListClass, k_ListMembers };
constexpr NrbfClass k_HeaderSchema { OfflineProfilesFile::k_HeaderClass, k_HeaderMembers };

// Both streams: the root object 1, the library 2; the list's array 3, then its objects in order.
constexpr int32_t k_RootId = 1;
constexpr int32_t k_LibraryId = 2;
constexpr int32_t k_ArrayId = 3;

// Runs once per stream, because each stream carries its own header and library record. That is why
// both can use root 1 and library 2.
void StartStream(NrbfWriter& writer)
{
    writer.SerializationHeader(k_RootId, -1);
    writer.BinaryLibrary(k_LibraryId, OfflineProfilesFile::k_LibraryName);
}

std::optional<OfflineProfilesFile::OfflineProfileHeader> ReadHeader(NrbfReader& reader)
{
    std::array<NrbfValue, 4> values;
    if (!reader.StreamStart() || !reader.ObjectOf(k_HeaderSchema))
        return std::nullopt;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!reader.Member(k_HeaderMembers[i].type, values[i]))
            return std::nullopt;
    if (!reader.StreamEnd())
        return std::nullopt;
    // std::get throws when the value holds another type, so these types have to match
    // k_HeaderMembers: one unsigned, then three signed.
    return OfflineProfilesFile::OfflineProfileHeader { std::get<uint32_t>(values[0]), std::get<int32_t>(values[1]),
                                                       std::get<int32_t>(values[2]), std::get<int32_t>(values[3]) };
}

// Two objects open back to back because data is the element's first member. The entry's values
// follow in full, and only then comes the element's own nameHash.
std::optional<MyProfile> ReadElement(NrbfReader& reader)
{
    MyProfile element;
    NrbfValue value;
    if (!reader.ObjectOf(k_ElementSchema) || !reader.ObjectOf(k_EntrySchema)
        || !reader.Member(ENrbfType::String, value))
        return std::nullopt;
    element.data.name = std::get<std::string>(value);
    for (uint32_t Entry::*counter : k_Counters) {
        if (!reader.Member(ENrbfType::UInt32, value))
            return std::nullopt;
        element.data.*counter = std::get<uint32_t>(value);
    }
    if (!reader.Member(ENrbfType::Int64, value))
        return std::nullopt;
    element.data.idNumber = std::get<int64_t>(value);
    if (!reader.Member(ENrbfType::Int32, value))
        return std::nullopt;
    element.nameHash = std::get<int32_t>(value);
    return element;
}

// The list: its array's cells (elements first, then nulls up to the capacity), its count, its version.
std::optional<std::vector<MyProfile>> ReadList(NrbfReader& reader)
{
    int32_t length = 0;
    if (!reader.StreamStart() || !reader.ObjectOf(k_ListSchema, true)
        || !reader.ClassArray(OfflineProfilesFile::k_ElementClass, length))
        return std::nullopt;
    std::vector<MyProfile> elements;
    bool bNullsSeen = false;
    for (int32_t cell = 0; cell < length;) {
        int32_t nulls = 0;
        if (!reader.Nulls(nulls))
            return std::nullopt;
        // One run of nulls may cover several cells, and 0 means an element stands here. With 5
        // elements in 8 cells, cell goes from 5 straight to 8 after a run of 3.
        if (nulls > 0) {
            cell += nulls;
            bNullsSeen = true;
            continue;
        }
        // Elements stand together at the front; one after a null is not a list the writer made.
        std::optional<MyProfile> element = bNullsSeen ? std::nullopt : ReadElement(reader);
        if (!element)
            return std::nullopt;
        elements.push_back(std::move(*element));
        ++cell;
    }
    // The stored _size has to equal the number of elements read, or the whole list is refused.
    // _version has to be present as an Int32, but its value is ignored.
    NrbfValue size;
    NrbfValue version;
    if (!reader.Member(ENrbfType::Int32, size) || !reader.Member(ENrbfType::Int32, version) || !reader.StreamEnd()
        || std::get<int32_t>(size) != static_cast<int32_t>(elements.size()))
        return std::nullopt;
    return elements;
}

}

// The header goes out as given: numEntries and the checksum are not derived from profiles, so they
// have to be filled in beforehand.
std::vector<uint8_t> OfflineProfilesFile::Write(const OfflineProfileHeader& header, std::span<const MyProfile> profiles)
{
    NrbfWriter writer;
    StartStream(writer);
    writer.ClassWithMembersAndTypes(k_RootId, k_HeaderSchema, k_LibraryId);
    for (const NrbfValue& value : { NrbfValue { header.id }, NrbfValue { header.numEntries },
                                    NrbfValue { header.sizePerEntry }, NrbfValue { header.lastUpdated } })
        writer.Primitive(value);
    writer.MessageEnd();

    StartStream(writer);
    writer.SystemClassWithMembersAndTypes(k_RootId, k_ListSchema, k_LibraryId);
    const int32_t capacity = Capacity(profiles.size());
    writer.ClassArray(k_ArrayId, capacity, k_ElementClass, k_LibraryId);
    // Ids run on from the array's 3, three per profile: the first takes 4 for the element, 5 for
    // the entry and 6 for the name, the second 7, 8 and 9.
    int32_t nextId = k_ArrayId + 1;
    // Zero means no class record has been written yet, which works because ids handed out here
    // start at 4. The first profile carries the full class descriptions, and later ones only point
    // back to its two ids.
    int32_t elementClassId = 0;
    int32_t entryClassId = 0;
    for (const MyProfile& profile : profiles) {
        const int32_t elementId = nextId++;
        const int32_t entryId = nextId++;
        if (elementClassId == 0) {
            elementClassId = elementId;
            entryClassId = entryId;
            writer.ClassWithMembersAndTypes(elementId, k_ElementSchema, k_LibraryId);
            writer.ClassWithMembersAndTypes(entryId, k_EntrySchema, k_LibraryId);
        } else {
            writer.ClassWithId(elementId, elementClassId);
            writer.ClassWithId(entryId, entryClassId);
        }
        writer.ObjectString(nextId++, profile.data.name);
        for (uint32_t Entry::*counter : k_Counters)
            writer.Primitive(profile.data.*counter);
        writer.Primitive(profile.data.idNumber);
        writer.Primitive(profile.nameHash);
    }
    // Fills the unused cells so that the array has as many as it announced: 5 profiles get a
    // capacity of 8 and so 3 nulls.
    writer.Nulls(capacity - static_cast<int32_t>(profiles.size()));
    writer.Primitive(static_cast<int32_t>(profiles.size()));
    writer.Primitive(int32_t { 0 });
    writer.MessageEnd();
    return writer.Bytes();
}

OfflineProfilesFile::Contents OfflineProfilesFile::Read(std::span<const uint8_t> bytes)
{
    Contents contents;
    NrbfReader headerReader(bytes);
    contents.header = ReadHeader(headerReader);
    if (!contents.header)
        return contents;
    NrbfReader listReader(bytes.subspan(headerReader.Offset()));
    contents.profiles = ReadList(listReader);
    // Each offset counts from the start of its own span, so their sum is the total consumed. Bytes
    // left over after the list drop the profiles but keep the header.
    if (contents.profiles && headerReader.Offset() + listReader.Offset() != bytes.size())
        contents.profiles.reset();
    return contents;
}

// 32-bit FNV-1a over the text's bytes.
int32_t OfflineProfilesFile::HashString(std::string_view text)
{
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would flip the upper bits and change the hash.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<int32_t>(hash);
}

// Starts from the name's hash and folds in the counters in k_Counters order, so reordering that
// table changes the result. Entries that differ only in avatarIndex_USA or idNumber hash the same.
int32_t OfflineProfilesFile::EntryHash(const Entry& entry)
{
    uint32_t hash = std::bit_cast<uint32_t>(HashString(entry.name));
    for (uint32_t Entry::*counter : k_Counters)
        if (counter != &Entry::avatarIndex_USA)
            hash = (hash * 33u) ^ entry.*counter;
    return std::bit_cast<int32_t>(hash);
}

// Depends on the order of the profiles and covers their entries, not nameHash. An empty list gives
// 0, and a single profile gives its own EntryHash.
int32_t OfflineProfilesFile::ListChecksum(std::span<const MyProfile> profiles)
{
    uint32_t hash = 0;
    for (const MyProfile& profile : profiles)
        hash = (hash * 33u) ^ std::bit_cast<uint32_t>(EntryHash(profile.data));
    return std::bit_cast<int32_t>(hash);
}

int32_t OfflineProfilesFile::Capacity(std::size_t count)
{
    // Without this an empty list would get 4 cells, as the minimum below applies to every count.
    // Otherwise 1 to 4 give 4, 5 gives 8 and 9 gives 16.
    if (count == 0)
        return 0;
    return static_cast<int32_t>(std::max<std::size_t>(4, std::bit_ceil(count)));
}

}
