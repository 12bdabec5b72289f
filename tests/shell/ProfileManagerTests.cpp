/*
 * Exercises ProfileManager and its file format, OfflineProfilesFile, through real files in a
 * temporary folder. The fixture's Start builds a manager on the same folder and preferences each
 * time, so calling it again plays the part of an app restart. Profiles travel through the profile
 * file, while the last-used name and the last id number travel through the preferences. Several
 * tests rewrite the file's bytes between two starts and then look at the profiles, the warnings
 * and the copy kept aside.
 */
#include "game/OfflineProfilesFile.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "shell/ProfileManager.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace shell {
namespace {

using Entry = ProfileManager::OfflineProfileEntry;
using game::OfflineProfilesFile;

std::vector<uint8_t> Bytes(const std::filesystem::path& file)
{
    const std::string text = platform::test::ReadFile(file);
    return { text.begin(), text.end() };
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    // Truncation matters because a damaged file may be shorter than the one it replaces, and
    // leftover bytes would change the case.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every field of an entry set to a value of its own, so a swapped or dropped member shows.
Entry Distinct(const std::string& name, uint32_t base)
{
    Entry entry;
    entry.name = name;
    // Values count up from the base: with 100, flags gets 100, avatarIndex_USSR 101, and so on to
    // USA_losses_var with 114.
    uint32_t next = base;
    for (uint32_t* field : { &entry.flags, &entry.avatarIndex_USSR, &entry.avatarIndex_USA, &entry.completed,
                             &entry.forfeits, &entry.USSR_wins, &entry.USSR_losses, &entry.USA_wins, &entry.USA_losses,
                             &entry.completed_var, &entry.forfeits_var, &entry.USSR_wins_var, &entry.USSR_losses_var,
                             &entry.USA_wins_var, &entry.USA_losses_var })
        *field = next++;
    // Too large for 32 bits, so an id cut down to 32 bits on its way through the file would show.
    entry.idNumber = 0x1234'5678'9ABCLL + base;
    return entry;
}

class Profiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The observer captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        platform::log::SetObserver([this](platform::log::ELevel level, std::string_view line) {
            if (level == platform::log::ELevel::Warning)
                m_Warnings.emplace_back(line);
        });
    }
    void TearDown() override { platform::log::SetObserver(nullptr); }

    // A manager as the app starts one: on the folder and the preferences of this test.
    std::unique_ptr<ProfileManager> Start()
    {
        // The manager gets the address of m_Preferences, so managers started in one test share one
        // store, and a later one sees what an earlier one put there.
        auto manager = std::make_unique<ProfileManager>(&m_Preferences, m_Folder.Path());
        manager->Initialize();
        return manager;
    }
    std::filesystem::path File() const { return m_Folder.Path() / ProfileManager::OfflineProfileFilename; }
    std::filesystem::path Damaged() const { return m_Folder.Path() / ProfileManager::k_DamagedFilename; }

    // Must stay above m_Preferences, whose initializer uses the folder's path.
    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
    std::vector<std::string> m_Warnings;
};

TEST_F(Profiles, EveryFieldOfEveryProfileSurvivesTheFileAndTheCurrentProfileTheRestart)
{
    {
        auto manager = Start();
        ASSERT_EQ(manager->Count(), 1);
        for (const char* name : { "Anna", "Boris", "Carla", "Dmitri", "Eve" })
            ASSERT_TRUE(manager->Create(name));
        for (int i = 0; i < manager->Count(); ++i) {
            Entry* entry = manager->Get(i);
            // The id the manager handed out is put back after the overwrite, because the check
            // after the restart expects ids that run on from 2.
            const int64_t id = entry->idNumber;
            *entry = Distinct(entry->name, 100 * static_cast<uint32_t>(i + 1));
            entry->idNumber = id;
        }
        // Index 3 is Carla, since the default profile sits at index 0 ahead of the five created
        // ones.
        manager->SetCurrentProfile(*manager->Get(3));
        ASSERT_TRUE(manager->Save());
    }
    // Two managers load the same file, so the comparison also shows that reading it once leaves it
    // readable and unchanged for the next.
    auto first = Start();
    auto second = Start();
    ASSERT_EQ(second->Count(), 6);
    for (int i = 0; i < second->Count(); ++i) {
        EXPECT_EQ(*second->Get(i), *first->Get(i));
        Entry expected = Distinct(second->Get(i)->name, 100 * static_cast<uint32_t>(i + 1));
        // The default profile has id 2 and each created one the next number, so index 3 has id 5.
        expected.idNumber = i + 2;
        EXPECT_EQ(*second->Get(i), expected) << i;
    }
    EXPECT_EQ(second->GetCurrentProfile(), second->Get(3));
    EXPECT_TRUE(m_Warnings.empty());
    EXPECT_FALSE(std::filesystem::exists(Damaged()));
}

TEST_F(Profiles, ListsOfAnyLengthReadBackWithTheirNullCells)
{
    // Zero covers an empty list, which must come back as a present but empty list rather than a
    // missing one.
    for (const std::size_t count : { 0u, 1u, 4u, 5u, 200u, 600u }) {
        std::vector<OfflineProfilesFile::MyProfile> profiles;
        for (std::size_t i = 0; i < count; ++i)
            profiles.push_back(
                { Distinct("P" + std::to_string(i), static_cast<uint32_t>(i)), static_cast<int32_t>(i) });
        // The checksum is computed from the same list that is written, so header and list agree.
        // The last value is arbitrary and only has to come back unchanged.
        const OfflineProfilesFile::OfflineProfileHeader header { ProfileManager::OFFLINEPROFILE_ID,
                                                                 static_cast<int32_t>(count),
                                                                 OfflineProfilesFile::ListChecksum(profiles), 17 };
        const auto contents = OfflineProfilesFile::Read(OfflineProfilesFile::Write(header, profiles));
        // Either part can be missing after a read, so both are asserted before they are
        // dereferenced.
        ASSERT_TRUE(contents.header && contents.profiles) << count;
        EXPECT_EQ(*contents.header, header);
        EXPECT_EQ(*contents.profiles, profiles) << count;
    }
}

// Each damaged file: the profiles start afresh with the default one, the file is kept aside as it
// was with one warning, and a good file takes its place.
TEST_F(Profiles, ADamagedFileIsKeptAsideAndTheProfilesStartAfresh)
{
    {
        // The intact file holds two profiles, the default one and Anna, whose seven US wins give
        // the checksum case a known value to alter.
        auto manager = Start();
        ASSERT_TRUE(manager->Create("Anna"));
        manager->Get(1)->USA_wins = 7;
        ASSERT_TRUE(manager->Save());
    }
    const std::vector<uint8_t> good = Bytes(File());
    // Offsets in the header stream: the record header (17 bytes), the library record, then the class.
    const auto headerValueOffset = [&] {
        // Copied into a string only to search for a member name among the binary bytes.
        const std::string text(good.begin(), good.end());
        // The values start 12 bytes after the end of the first "lastUpdated". The identifier comes
        // first and the entry count four bytes after it, which the cases below rely on.
        return text.find("lastUpdated") + std::string("lastUpdated").size() + 4 + 4 * 1 + 4;
    }();
    const auto patchedSize = [&] {
        // The list's count is the first of the two Int32 values before the last end record.
        std::vector<uint8_t> bytes = good;
        // Skips the one-byte end record and the two four-byte values to reach the low byte of the
        // count. The list then claims 99 entries while it holds 2.
        bytes[bytes.size() - 1 - 8] = 99;
        return bytes;
    }();
    struct Case
    {
        const char* what;
        // Each case builds its bytes from the intact copy when it runs, so damage never adds up
        // from one case to the next.
        std::function<std::vector<uint8_t>()> make;
    };
    const Case cases[] = {
        { "empty file", [] { return std::vector<uint8_t> {}; } },
        { "cut in the header", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 30); } },
        { "cut in the list", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 20); } },
        { "bad identifier",
          [&] {
              std::vector<uint8_t> bytes = good;
              // Flipping one bit changes the identifier whatever its value is.
              bytes[headerValueOffset] ^= 0x01;
              return bytes;
          } },
        { "bad checksum",
          [&] {
              // The stored count of US wins of the second profile changes under the checksum.
              std::vector<uint8_t> bytes = good;
              const std::string text(bytes.begin(), bytes.end());
              const std::size_t name = text.rfind("Anna");
              // Skips the four letters of the name and seven four-byte fields to land on USA_wins.
              // Its 7 becomes 5, which leaves the structure readable and only the checksum wrong.
              bytes[name + 4 + 4 * 7] ^= 0x02;
              return bytes;
          } },
        { "zero entries",
          [&] {
              std::vector<uint8_t> bytes = good;
              // Clears all four bytes of the header's count while the list still holds two
              // entries.
              for (int i = 0; i < 4; ++i)
                  bytes[headerValueOffset + 4 + static_cast<std::size_t>(i)] = 0;
              return bytes;
          } },
        { "list count larger than the file", [&] { return patchedSize; } },
        { "another format", [] { return std::vector<uint8_t>(64, 0x41); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> damaged = c.make();
        WriteBytes(File(), damaged);
        // Removes the copy kept by the previous case, so the checks below can only pass on a copy
        // made by this one.
        std::filesystem::remove(Damaged());
        m_Warnings.clear();
        auto manager = Start();
        ASSERT_EQ(manager->Count(), 1);
        EXPECT_EQ(manager->Get(0)->name, "Player");
        EXPECT_EQ(manager->Get(0)->USA_wins, 0u);
        EXPECT_EQ(manager->GetCurrentProfile(), manager->Get(0));
        EXPECT_EQ(m_Warnings.size(), 1u);
        ASSERT_TRUE(std::filesystem::exists(Damaged()));
        EXPECT_EQ(Bytes(Damaged()), damaged);
        // A second start without a new warning proves that the replacement file was written and
        // reads well.
        auto again = Start();
        EXPECT_EQ(again->Count(), 1);
        EXPECT_EQ(m_Warnings.size(), 1u);
    }
}

TEST_F(Profiles, TheChecksumLeavesOutTheUSAvatarAndTheIdNumber)
{
    {
        auto manager = Start();
        ASSERT_TRUE(manager->Create("Anna"));
    }
    // Save is not called above, yet the file must already hold Anna, as profiles[1] is used below.
    const std::vector<uint8_t> bytes = Bytes(File());
    const auto contents = OfflineProfilesFile::Read(bytes);
    ASSERT_TRUE(contents.profiles);
    struct Case
    {
        const char* what;
        std::function<void(Entry&)> change;
        bool bStillValid;
    };
    const Case cases[] = {
        { "US avatar", [](Entry& e) { e.avatarIndex_USA = 9; }, true },
        { "id number", [](Entry& e) { e.idNumber = 77; }, true },
        { "USSR avatar", [](Entry& e) { e.avatarIndex_USSR = 9; }, false },
        { "flags", [](Entry& e) { e.flags = 1; }, false },
        { "a counter", [](Entry& e) { e.forfeits_var = 3; }, false },
    };
    for (const Case& c : cases) {
        std::vector<OfflineProfilesFile::MyProfile> profiles = *contents.profiles;
        c.change(profiles[1].data);
        // The old header is written with the changed list, so its checksum stays as it was. A
        // field the checksum covers then no longer matches, and the file is refused as a whole.
        WriteBytes(File(), OfflineProfilesFile::Write(*contents.header, profiles));
        auto manager = Start();
        // Two means that the file was accepted. One means that the manager started afresh with its
        // default profile.
        EXPECT_EQ(manager->Count(), c.bStillValid ? 2 : 1) << c.what;
    }
}

// The writer is killed at a point of its own choosing, again and again while it saves one of two
// lists in turn: the file reads as one of the two, whole, every time.
TEST_F(Profiles, AKillInTheMiddleOfASaveLeavesAReadableFile)
{
    {
        // A long list makes a save take longer, which gives the kill more chance to land inside
        // one.
        auto manager = Start();
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(manager->Create("Player " + std::to_string(i)));
    }
    for (int round = 0; round < 12; ++round) {
        // The pipe tells the parent when the child has finished a given number of saves, so no
        // sleep is needed.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            platform::log::SetObserver(nullptr);
            platform::log::SetQuiet(true);
            ProfileManager manager(&m_Preferences, m_Folder.Path());
            manager.Initialize();
            // The loop never ends by itself. In round 3 the byte goes out after the fourth save,
            // and the child keeps saving until the kill arrives.
            for (uint32_t n = 0;; ++n) {
                manager.Get(5)->completed = n % 2;
                manager.Save();
                if (n == static_cast<uint32_t>(round))
                    (void)!write(ready[1], "x", 1);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // return 0 instead of blocking for ever.
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting here makes sure that the child is gone before the parent opens the same file.
        waitpid(child, &status, 0);
        close(ready[0]);
        // Shows that the child was ended by a signal and did not exit on its own.
        ASSERT_TRUE(WIFSIGNALED(status));
        auto manager = Start();
        // The default profile and the 300 created ones. A half-written list would have been
        // refused and left only one.
        ASSERT_EQ(manager->Count(), 301) << round;
        EXPECT_LE(manager->Get(5)->completed, 1u);
        EXPECT_FALSE(std::filesystem::exists(Damaged())) << round;
    }
}

TEST_F(Profiles, RenamingKeepsTheCurrentProfileAcrossARestart)
{
    {
        auto manager = Start();
        ASSERT_TRUE(manager->Create("Anna"));
        manager->SetCurrentProfile(*manager->Get(1));
        manager->Get(1)->name = "Annabel";
        // The name was changed directly in the entry, and the current profile is remembered by
        // name. An unknown stored name falls back to the first profile, so the manager has to be
        // told of the change.
        manager->UpdateProfileName(*manager->Get(1));
        ASSERT_TRUE(manager->Save());
    }
    auto manager = Start();
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(manager->GetCurrentProfile()->name, "Annabel");
    EXPECT_EQ(manager->CheckIfProfileExistWithDisplayName("Annabel"), manager->Get(1));
    EXPECT_EQ(manager->CheckIfProfileExistWithDisplayName("Anna"), nullptr);
}

TEST_F(Profiles, DeletingTheCurrentProfileMakesTheFirstOneLeftCurrent)
{
    auto manager = Start();
    ASSERT_TRUE(manager->Create("Anna"));
    ASSERT_TRUE(manager->Create("Boris"));
    // Index 0 is the default profile. Once it is deleted, Anna moves from index 1 to index 0 and
    // becomes current.
    manager->SetCurrentProfile(*manager->Get(0));
    ASSERT_TRUE(manager->Delete(0));
    ASSERT_EQ(manager->GetCurrentProfile(), manager->Get(0));
    EXPECT_EQ(manager->GetCurrentProfile()->name, "Anna");
    EXPECT_EQ(m_Preferences.GetString(ProfileManager::k_LastUsedKey), "Anna");
    // Deleting another profile leaves the current one.
    manager->SetCurrentProfile(*manager->Get(1));
    // Lower case on purpose, since names are matched without regard to case. Boris moves to index
    // 0 and must remain current although his position changed.
    ASSERT_TRUE(manager->Delete("anna"));
    EXPECT_EQ(manager->GetCurrentProfile()->name, "Boris");
    EXPECT_EQ(Start()->GetCurrentProfile()->name, "Boris");
}

TEST_F(Profiles, TheLastProfileIsNeverDeletedAndNamesDifferInMoreThanCase)
{
    auto manager = Start();
    // Each way of deleting, by index, by name and by entry, has to refuse when one profile is
    // left.
    EXPECT_FALSE(manager->Delete(0));
    EXPECT_FALSE(manager->Delete("Player"));
    EXPECT_FALSE(manager->Delete(*manager->Get(0)));
    EXPECT_FALSE(manager->CheckDeleteProfile(*manager->Get(0)));
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_FALSE(manager->Create("PLAYER"));
    EXPECT_EQ(manager->GetProfile("pLaYeR"), manager->Get(0));
    // An index past the end gives a fixed text instead of failing.
    EXPECT_EQ(manager->GetName(5), "INVALID- ERROR: 0x93");
    // The folder name comes from the id, not the profile's name, padded with zeros to ten digits.
    EXPECT_EQ(ProfileManager::GetProfileSaveDirectory(*manager->Get(0)), "Profile_0000000002");
}

TEST_F(Profiles, IdNumbersCountOnFromTheStoredOne)
{
    auto manager = Start();
    EXPECT_EQ(manager->Get(0)->idNumber, 2);
    // The last id handed out is kept in the preferences as text.
    EXPECT_EQ(m_Preferences.GetString(ProfileManager::k_LastIdKey), "2");
    ASSERT_TRUE(manager->Create("Anna"));
    EXPECT_EQ(manager->Get(1)->idNumber, 3);
    EXPECT_EQ(m_Preferences.GetString(ProfileManager::k_LastIdKey), "3");
}

TEST_F(Profiles, AnUnknownLastUsedNameFallsBackToTheFirstProfile)
{
    {
        auto manager = Start();
        ASSERT_TRUE(manager->Create("Anna"));
    }
    m_Preferences.SetString(ProfileManager::k_LastUsedKey, "Nobody");
    auto manager = Start();
    EXPECT_EQ(manager->GetCurrentProfile(), manager->Get(0));
    // The fallback is written back too, so the stored name again belongs to an existing profile.
    EXPECT_EQ(m_Preferences.GetString(ProfileManager::k_LastUsedKey), "Player");
}

}
}
