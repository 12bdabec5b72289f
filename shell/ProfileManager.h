#pragma once

#include "game/IProfileManager.h"
#include "game/OfflineProfilesFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::store {
class PreferenceStore;
}

namespace shell {

// The app-wide offline profiles on "/ScreenManager": named local players with two avatars and game
// statistics, one of them current. They live in "OfflineProfiles.dat" in the data folder, written
// atomically at every change, so a save cut short leaves the previous file. A file that does not
// read, or whose header does not match the list, is kept aside under another name with one warning,
// and the profiles start afresh. Entries keep their address while listed.
class ProfileManager : public game::IProfileManager
{
public:
    using MyProfile = game::OfflineProfilesFile::MyProfile;
    using OfflineProfileHeader = game::OfflineProfilesFile::OfflineProfileHeader;

    static constexpr uint32_t OFFLINEPROFILE_VERSION = 1;
    static constexpr uint32_t OFFLINEPROFILE_ID = 21975632;
    static constexpr const char* OfflineProfileFilename = "OfflineProfiles.dat";
    // Where a damaged profiles file is kept.
    static constexpr const char* k_DamagedFilename = "OfflineProfiles.damaged";
    static constexpr const char* k_LastUsedKey = "OfflineProfile_LastUsed";
    static constexpr const char* k_LastIdKey = "UsersSettings.OfflineProfileID";
    static constexpr const char* k_DefaultName = "Player";
    static constexpr const char* k_InvalidName = "INVALID- ERROR: 0x93";

    ProfileManager(platform::store::PreferenceStore* preferences, std::filesystem::path dataFolder);

    // The instance on "/ScreenManager"; null when there is none.
    static ProfileManager* Find();

    bool Initialize();
    bool Load();
    bool Save() override;
    void CreateDefaultProfile();

    static void InitializeHeader(OfflineProfileHeader& header, int32_t checksum, int32_t count);
    bool CheckValidProfileHeader(const OfflineProfileHeader& header, std::span<const MyProfile> profiles) const;
    static bool CheckFileVersion(const OfflineProfileHeader& header) { return header.id == OFFLINEPROFILE_ID; }
    int32_t GetProfileListHash() const;

    bool Create(const std::string& name);
    int Add(const OfflineProfileEntry& entry);
    static void InitializeNewEntry(OfflineProfileEntry& entry);
    static void ResetStats(OfflineProfileEntry& entry);
    bool Delete(int index);
    bool Delete(const std::string& name);
    bool Delete(const OfflineProfileEntry& entry);
    bool CheckDeleteProfile(const OfflineProfileEntry& entry) const;

    int Count() const { return static_cast<int>(m_profileEntries.size()); }
    OfflineProfileEntry* Get(int index) const;
    int GetIndex(const OfflineProfileEntry& entry) const;
    OfflineProfileEntry* GetProfile(const std::string& name) override;
    OfflineProfileEntry* CheckIfProfileExistWithDisplayName(const std::string& name) const;
    int GetProfilesWithDisplayNameH(int32_t hash, std::vector<OfflineProfileEntry*>& found) const;
    std::string GetName(int index) const;
    static const std::string& GetDisplayName(const OfflineProfileEntry& entry) { return entry.name; }
    OfflineProfileEntry* GetCurrentProfile() const { return m_CurrentProfile; }
    static int32_t HashString(const std::string& text) { return game::OfflineProfilesFile::HashString(text); }
    static int32_t GetGamePlayerNameHash(const std::string& text) { return HashString(text); }
    static std::string StringifyID(uint32_t id);
    static std::string GetProfileSaveDirectory(const OfflineProfileEntry& entry);

    void SetCurrentProfile(const OfflineProfileEntry& entry);
    // After a listed entry's name changed in place: its name hash follows, and so does the
    // remembered current profile when it is the one renamed.
    void UpdateProfileName(const OfflineProfileEntry& entry);

    void PrintAllProfiles() const;

protected:
    void Start() override { Initialize(); }

private:
    MyProfile* ElementOf(const OfflineProfileEntry& entry) const;
    void KeepDamagedFileAside(const std::filesystem::path& file) const;
    void RememberCurrent();
    std::vector<MyProfile> Snapshot() const;

    platform::store::PreferenceStore* m_Preferences;
    std::filesystem::path m_DataFolder;
    std::vector<std::unique_ptr<MyProfile>> m_profileEntries;
    OfflineProfileEntry* m_CurrentProfile { nullptr };
};

}
