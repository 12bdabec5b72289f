/*
 * Keeps the offline profiles in memory and mirrors them to one checksummed file. Initialize loads
 * that file or falls back to a default profile, then picks the current one by the name held in the
 * preferences. Add and Delete change the list and end in Save, which writes a copy of the list
 * under a fresh header. m_CurrentProfile points into the list, so code that removes entries has to
 * move it along. Lookups work either on the name's text, ignoring case, or on the stored name
 * hash, which UpdateProfileName must renew after a rename.
 */
#include "shell/ProfileManager.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"
#include "shell/ScreenManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

namespace shell {

namespace {

using game::OfflineProfilesFile;

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The unsigned char parameters matter too: std::tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

const char* TrueOrFalse(bool b)
{
    return b ? "True" : "False";
}

// Gives only the seconds field of the local clock, so 14:05:37 yields 37. It is not a timestamp
// and cannot tell which of two saves is newer.
int32_t SecondsOfLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local.tm_sec;
}

}

ProfileManager::ProfileManager(platform::store::PreferenceStore* preferences, std::filesystem::path dataFolder)
    : m_Preferences(preferences), m_DataFolder(std::move(dataFolder))
{ }

// Looks on the ScreenManager's own object, so the profile component has to sit beside it to be
// found.
ProfileManager* ProfileManager::Find()
{
    ScreenManager* screens = ScreenManager::Instance();
    return screens ? screens->GetObject()->GetComponent<ProfileManager>() : nullptr;
}

bool ProfileManager::Initialize()
{
    // Load has already moved a damaged file aside when it returns false, so the save made while
    // creating the default profile does not overwrite it.
    if (!Load())
        CreateDefaultProfile();
    const std::string lastUsed = m_Preferences ? m_Preferences->GetString(k_LastUsedKey) : std::string();
    if (!lastUsed.empty())
        m_CurrentProfile = CheckIfProfileExistWithDisplayName(lastUsed);
    // Covers both a first run with nothing remembered and a remembered name that is no longer
    // listed. The choice is stored at once, so the next start finds it.
    if (!m_CurrentProfile && !m_profileEntries.empty()) {
        m_CurrentProfile = &m_profileEntries.front()->data;
        RememberCurrent();
    }
    return true;
}

// Replaces the whole list from the file. False means no usable file was found and the list is
// empty; the caller then supplies a default. The current profile is left null unless the caller
// chooses one, as Initialize does.
bool ProfileManager::Load()
{
    m_profileEntries.clear();
    // Clearing the list frees the entries, so the old pointer would dangle.
    m_CurrentProfile = nullptr;
    const std::filesystem::path file = m_DataFolder / OfflineProfileFilename;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        platform::log::Message("OfflineProfile save file does not exist!");
        return false;
    }
    const std::optional<std::string> bytes = platform::store::AtomicFile::Read(file);
    // A file that exists but cannot be read becomes empty contents, and so takes the same path as
    // one that does not parse.
    const OfflineProfilesFile::Contents contents = bytes
        ? OfflineProfilesFile::Read({ reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size() })
        : OfflineProfilesFile::Contents {};
    if (!contents.header || !contents.profiles) {
        platform::log::Message("OfflineProfile exception!");
        KeepDamagedFileAside(file);
        return false;
    }
    if (!CheckValidProfileHeader(*contents.header, *contents.profiles)) {
        KeepDamagedFileAside(file);
        return false;
    }
    // Each profile gets its own allocation, so growing the vector moves only the owning pointers
    // and m_CurrentProfile stays valid.
    for (const MyProfile& profile : *contents.profiles)
        m_profileEntries.push_back(std::make_unique<MyProfile>(profile));
    if (m_profileEntries.empty())
        CreateDefaultProfile();
    return true;
}

// A file that does not read as the profiles it claims is never deleted: the player's statistics
// may still be recovered from it. It is renamed, replacing an older damaged copy.
void ProfileManager::KeepDamagedFileAside(const std::filesystem::path& file) const
{
    const std::filesystem::path aside = m_DataFolder / k_DamagedFilename;
    std::error_code error;
    // The error code overload keeps a failed rename from throwing; startup goes on with new
    // profiles after a warning.
    std::filesystem::rename(file, aside, error);
    if (error)
        platform::log::Warning("The offline profiles file '{}' is damaged and could not be kept aside ({}); "
                               "starting with new profiles",
                               file.string(), error.message());
    else
        platform::log::Warning("The offline profiles file '{}' is damaged; kept as '{}', starting with new profiles",
                               file.string(), aside.string());
}

bool ProfileManager::Save()
{
    // The checksum and the written data come from the same copy, so they agree when Load compares
    // them.
    const std::vector<MyProfile> profiles = Snapshot();
    OfflineProfileHeader header;
    InitializeHeader(header, OfflineProfilesFile::ListChecksum(profiles), static_cast<int32_t>(profiles.size()));
    // Has to follow InitializeHeader, which sets this field to 0.
    header.lastUpdated = SecondsOfLocalTime();
    return platform::store::AtomicFile::Write(m_DataFolder / OfflineProfileFilename,
                                              OfflineProfilesFile::Write(header, profiles));
}

// The list holds separately allocated entries, while the checksum and the writer take the profiles
// as one contiguous run.
std::vector<ProfileManager::MyProfile> ProfileManager::Snapshot() const
{
    std::vector<MyProfile> profiles;
    profiles.reserve(m_profileEntries.size());
    for (const auto& element : m_profileEntries)
        profiles.push_back(*element);
    return profiles;
}

void ProfileManager::CreateDefaultProfile()
{
    OfflineProfileEntry entry;
    InitializeNewEntry(entry);
    // Set after InitializeNewEntry, which clears the name. Add refuses the entry if a "Player" in
    // any letter case is already listed.
    entry.name = k_DefaultName;
    Add(entry);
}

void ProfileManager::InitializeHeader(OfflineProfileHeader& header, int32_t checksum, int32_t count)
{
    header.id = OFFLINEPROFILE_ID;
    // Despite its name, this field carries the checksum of the profile list;
    // CheckValidProfileHeader reads it back as such.
    header.sizePerEntry = checksum;
    header.numEntries = count;
    header.lastUpdated = 0;
}

// Recomputes the checksum from the profiles read and compares it with the header's. All three
// checks are evaluated before returning, so the log shows every mismatch at once.
bool ProfileManager::CheckValidProfileHeader(const OfflineProfileHeader& header,
                                             std::span<const MyProfile> profiles) const
{
    const int32_t checksum = OfflineProfilesFile::ListChecksum(profiles);
    const bool bVersion = CheckFileVersion(header);
    const bool bChecksum = header.sizePerEntry == checksum;
    const bool bCount = header.numEntries != 0;
    const bool bAll = bVersion && bChecksum && bCount;
    platform::log::Message("Version OK?{} checksum OK?{} Count OK?{} All OK:{}", TrueOrFalse(bVersion),
                           TrueOrFalse(bChecksum), TrueOrFalse(bCount), TrueOrFalse(bAll));
    if (bAll)
        return true;
    if (!bVersion)
        platform::log::Error("CheckValidProfileHeader - ERROR: Mismatched profile version");
    if (!bChecksum)
        platform::log::Error("CheckValidProfileHeader - ERROR: Mismatched profile checksum");
    if (!bCount)
        platform::log::Error("CheckValidProfileHeader - ERROR: File has zero entires");
    // Takes byte i of the id, lowest first. The expected 21975632 is 0x014F5250: bytes 0 to 2 are
    // 0x50, 0x52 and 0x4F, the letters PRO, and the top byte is version 1.
    const auto byte = [&](int i) { return static_cast<char>((header.id >> (8 * i)) & 0xFF); };
    platform::log::Message("Profile VERSION: Expected:{} Observed{}", OFFLINEPROFILE_VERSION,
                           static_cast<int>((header.id >> 24) & 0xFF));
    platform::log::Message("Profile TAG: Expected:PRO Observed{}{}{}", byte(0), byte(1), byte(2));
    platform::log::Message("Profile CHECKSUM: Expected:{} Observed{}", checksum, header.sizePerEntry);
    platform::log::Message("Profiles ENTRIES: Expected:{} Observed{}", 1, header.numEntries);
    return false;
}

int32_t ProfileManager::GetProfileListHash() const
{
    return OfflineProfilesFile::ListChecksum(Snapshot());
}

bool ProfileManager::Create(const std::string& name)
{
    OfflineProfileEntry entry;
    InitializeNewEntry(entry);
    entry.name = name;
    return Add(entry) >= 0;
}

// Returns the index of the new entry, or -1 when the name is already listed in any letter case.
// The entry is copied, and the copy gets its own ID, so the caller's idNumber is ignored.
int ProfileManager::Add(const OfflineProfileEntry& entry)
{
    if (GetProfile(entry.name))
        return -1;
    auto element = std::make_unique<MyProfile>(MyProfile { entry, HashString(entry.name) });
    int64_t last = 1;
    if (m_Preferences) {
        const std::string stored = m_Preferences->GetString(k_LastIdKey, "1");
        // Text that is not a number leaves last at 1. A stored 1 gives the new profile ID 2, and 2
        // is stored for the next call.
        std::from_chars(stored.data(), stored.data() + stored.size(), last);
    }
    element->data.idNumber = last + 1;
    if (m_Preferences) {
        m_Preferences->SetString(k_LastIdKey, std::to_string(last + 1));
        m_Preferences->Save();
    }
    m_profileEntries.push_back(std::move(element));
    Save();
    return Count() - 1;
}

void ProfileManager::InitializeNewEntry(OfflineProfileEntry& entry)
{
    entry.avatarIndex_USSR = 1;
    entry.avatarIndex_USA = 2;
    entry.name.clear();
    // Comes last safely because ResetStats keeps the name and avatars set above.
    ResetStats(entry);
}

// Saves the name and both avatars, resets the whole entry to its defaults, then puts those three
// back. A new field is therefore reset too unless it is added to the saved ones.
void ProfileManager::ResetStats(OfflineProfileEntry& entry)
{
    const std::string name = entry.name;
    const uint32_t ussr = entry.avatarIndex_USSR;
    const uint32_t usa = entry.avatarIndex_USA;
    entry = {};
    entry.name = name;
    entry.avatarIndex_USSR = ussr;
    entry.avatarIndex_USA = usa;
}

// Refuses an index out of range and refuses to remove the only profile. With A and B listed and A
// current, Delete(0) makes B current; a second Delete(0) returns false.
bool ProfileManager::Delete(int index)
{
    if (index < 0 || index >= Count() || Count() <= 1)
        return false;
    // Must be worked out before the erase, which frees the entry and shifts the later indexes.
    const bool bWasCurrent = m_CurrentProfile == &m_profileEntries[static_cast<std::size_t>(index)]->data;
    m_profileEntries.erase(m_profileEntries.begin() + index);
    // The player always has a current profile: the first one left takes over.
    if (bWasCurrent) {
        if (m_profileEntries.empty())
            CreateDefaultProfile();
        m_CurrentProfile = &m_profileEntries.front()->data;
        RememberCurrent();
    }
    Save();
    return true;
}

bool ProfileManager::Delete(const std::string& name)
{
    if (name.empty())
        return false;
    for (std::size_t i = 0; i < m_profileEntries.size(); ++i)
        if (EqualsIgnoringCase(m_profileEntries[i]->data.name, name))
            return Delete(static_cast<int>(i));
    return false;
}

// The entry is matched by address, so a copy is not found and gives false. After success the
// caller's reference no longer refers to a live entry.
bool ProfileManager::Delete(const OfflineProfileEntry& entry)
{
    const int index = GetIndex(entry);
    return index >= 0 && Delete(index);
}

bool ProfileManager::CheckDeleteProfile(const OfflineProfileEntry& entry) const
{
    (void)entry;
    // Only the count decides: a sole profile must stay, whichever entry is passed.
    return Count() != 1;
}

ProfileManager::OfflineProfileEntry* ProfileManager::Get(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_profileEntries[static_cast<std::size_t>(index)]->data;
}

// Compares addresses, not contents: only a reference to the listed entry itself is found, and a
// copy with equal fields gives -1.
int ProfileManager::GetIndex(const OfflineProfileEntry& entry) const
{
    for (std::size_t i = 0; i < m_profileEntries.size(); ++i)
        if (&m_profileEntries[i]->data == &entry)
            return static_cast<int>(i);
    return -1;
}

ProfileManager::MyProfile* ProfileManager::ElementOf(const OfflineProfileEntry& entry) const
{
    const int index = GetIndex(entry);
    return index < 0 ? nullptr : m_profileEntries[static_cast<std::size_t>(index)].get();
}

ProfileManager::OfflineProfileEntry* ProfileManager::GetProfile(const std::string& name)
{
    for (const auto& element : m_profileEntries)
        if (EqualsIgnoringCase(element->data.name, name))
            return &element->data;
    return nullptr;
}

// Compares stored hashes, not text; the first entry with the same hash wins. An empty name finds
// nothing.
ProfileManager::OfflineProfileEntry* ProfileManager::CheckIfProfileExistWithDisplayName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    const int32_t hash = HashString(name);
    for (const auto& element : m_profileEntries)
        if (element->nameHash == hash)
            return &element->data;
    return nullptr;
}

// Appends to found without clearing it and returns its full size: a vector that arrives with 2
// entries and gains 1 gives 3.
int ProfileManager::GetProfilesWithDisplayNameH(int32_t hash, std::vector<OfflineProfileEntry*>& found) const
{
    for (const auto& element : m_profileEntries)
        if (element->nameHash == hash)
            found.push_back(&element->data);
    return static_cast<int>(found.size());
}

std::string ProfileManager::GetName(int index) const
{
    const OfflineProfileEntry* entry = Get(index);
    return entry ? entry->name : std::string(k_InvalidName);
}

std::string ProfileManager::StringifyID(uint32_t id)
{
    return fmt::format("MBER:{}", id);
}

std::string ProfileManager::GetProfileSaveDirectory(const OfflineProfileEntry& entry)
{
    // Pads the ID with zeros to ten digits, so ID 2 gives "Profile_0000000002". This is a bare
    // folder name, not a full path.
    return fmt::format("Profile_{:010}", entry.idNumber);
}

void ProfileManager::SetCurrentProfile(const OfflineProfileEntry& entry)
{
    // An entry that is not in the list is ignored, so m_CurrentProfile never points at a caller's
    // copy.
    MyProfile* element = ElementOf(entry);
    if (!element)
        return;
    m_CurrentProfile = &element->data;
    RememberCurrent();
}

// Without this call the hash lookup would still answer to the old name. The preferences change
// here only for the current profile, and the new name reaches the profiles file at the next Save.
void ProfileManager::UpdateProfileName(const OfflineProfileEntry& entry)
{
    MyProfile* element = ElementOf(entry);
    if (!element)
        return;
    element->nameHash = HashString(element->data.name);
    if (m_CurrentProfile == &element->data)
        RememberCurrent();
}

// Stores the name rather than the ID, which is why a rename of the current profile has to come
// through here again.
void ProfileManager::RememberCurrent()
{
    if (!m_Preferences || !m_CurrentProfile)
        return;
    m_Preferences->SetString(k_LastUsedKey, m_CurrentProfile->name);
    m_Preferences->Save();
}

void ProfileManager::PrintAllProfiles() const
{
    platform::log::Message("PrintAllProfiles() - Number of Profiles:{}", Count());
    for (const auto& element : m_profileEntries)
        platform::log::Message("PrintProfile() - Name:{} NameHash:{} ID:{}", element->data.name, element->nameHash,
                               element->data.idNumber);
}

}
