/*
 * Checks how typed preferences behave in memory and how they travel to and from one file on disk.
 * Tests open a store on a path inside a fresh temporary folder and change or read keys through it;
 * where persistence matters, a second store on the same path shows what was really written.
 * Setters touch only the in-memory state until Save is called. Bad file content and failed writes
 * surface as log entries, which a capture counts.
 */
#include "platform/store/PreferenceStore.h"

#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

namespace platform::store {
namespace {

class PreferenceStoreTest : public testing::Test
{
protected:
    // Must stay declared before m_File: members initialise in declaration order, and the
    // initialiser of m_File calls m_Folder.Path().
    test::TempFolder m_Folder;
    std::filesystem::path m_File { m_Folder.Path() / PreferenceStore::k_fileName };
};

TEST_F(PreferenceStoreTest, MissingKeysAndKeysOfAnotherTypeReadAsDefaults)
{
    PreferenceStore store(m_File);
    EXPECT_EQ(store.GetInt("Option_Announcements", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("localization", "EN"), "EN");

    store.SetFloat("MusicVolume", 0.25f);
    // The key exists, but a stored float is not converted for the other getters, so the caller
    // gets its own fallback back.
    EXPECT_EQ(store.GetInt("MusicVolume", 7), 7);
    EXPECT_EQ(store.GetString("MusicVolume", "none"), "none");
    EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume", 0.5f), 0.25f);
}

TEST_F(PreferenceStoreTest, SetReplacesTheValueAndItsType)
{
    PreferenceStore store(m_File);
    store.SetInt("key", 3);
    store.SetString("key", "three");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "three");
}

TEST_F(PreferenceStoreTest, HasAndDelete)
{
    PreferenceStore store(m_File);
    EXPECT_FALSE(store.HasKey("CompletedTutorial"));
    store.SetInt("CompletedTutorial", 1);
    store.SetInt("Other", 1);
    EXPECT_TRUE(store.HasKey("CompletedTutorial"));
    store.DeleteKey("CompletedTutorial");
    store.DeleteKey("NeverSet");
    EXPECT_FALSE(store.HasKey("CompletedTutorial"));
    EXPECT_TRUE(store.HasKey("Other"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Other"));
}

TEST_F(PreferenceStoreTest, OnlyAnExplicitSaveReachesTheFile)
{
    {
        PreferenceStore store(m_File);
        store.SetInt("Option_CardType", 1);
        store.SetFloat("EffectsVolume", 0.125f);
        // The quote and newline need escaping in JSON and the last character is two UTF-8 bytes,
        // so this value shows that strings survive the round trip unchanged.
        store.SetString("Login_LastUsername", "p\"layer\n\xc3\xa9");
        store.SetInt("Unsaved", 1);
        ASSERT_TRUE(store.Save());
        // Changes made after Save are lost when the scope closes, because destroying the store
        // does not write. The second store therefore sees 1 for both keys.
        store.SetInt("Unsaved", 2);
        store.DeleteKey("Option_CardType");
    }
    PreferenceStore reread(m_File);
    EXPECT_EQ(reread.GetInt("Option_CardType"), 1);
    EXPECT_FLOAT_EQ(reread.GetFloat("EffectsVolume"), 0.125f);
    EXPECT_EQ(reread.GetString("Login_LastUsername"), "p\"layer\n\xc3\xa9");
    EXPECT_EQ(reread.GetInt("Unsaved"), 1);
}

TEST_F(PreferenceStoreTest, ReloadDropsUnsavedChanges)
{
    PreferenceStore store(m_File);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    store.Reload();
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, CorruptFilesReadAsDefaultsWithAWarning)
{
    const char* const corrupt[]
        = { "not json at all", "{\"a\": {\"int\": 1}", "[1, 2, 3]", "\"text\"", "\xff\xfe\x00garbage" };
    for (const char* content : corrupt) {
        m_Folder.WriteFile(PreferenceStore::k_fileName, content);
        // Created before the store so that a warning raised while the file is being loaded is
        // counted.
        test::LogCapture capture;
        PreferenceStore store(m_File);
        EXPECT_FALSE(store.HasKey("a")) << content;
        EXPECT_EQ(store.GetInt("a", 9), 9) << content;
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 1) << content;
    }
}

TEST_F(PreferenceStoreTest, UnreadableEntriesAreDroppedAndTheRestKept)
{
    // An entry needs exactly one known tag with a value of that type. 4294967296 is 2^32 and
    // 18446744073709551615 is 2^64 - 1, so neither fits a 32-bit int.
    m_Folder.WriteFile(PreferenceStore::k_fileName, R"({
        "good": {"int": 4},
        "big": {"int": 4294967296},
        "huge": {"int": 18446744073709551615},
        "wrongType": {"int": "four"},
        "unknownTag": {"double": 1.5},
        "twoTags": {"int": 1, "float": 2.0},
        "flat": 5,
        "volume": {"float": 0.75},
        "name": {"string": "Anna"}
    })");
    test::LogCapture capture;
    PreferenceStore store(m_File);
    EXPECT_EQ(store.GetInt("good"), 4);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("name"), "Anna");
    for (const char* dropped : { "big", "huge", "wrongType", "unknownTag", "twoTags", "flat" })
        EXPECT_FALSE(store.HasKey(dropped)) << dropped;
    // Six entries are dropped, yet the whole load gives a single warning.
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
}

TEST_F(PreferenceStoreTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    {
        PreferenceStore store(m_File);
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
    }
    // A folder squatting on the temporary name makes the write fail before anything is replaced.
    std::filesystem::create_directory(m_Folder.Path() / (std::string(PreferenceStore::k_fileName) + ".tmp"));
    PreferenceStore store(m_File);
    store.SetInt("a", 2);
    // Started after loading, so the count covers Save alone.
    test::LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Count(log::ELevel::Error), 1);
    // A new store ignores the 2 held in memory and reads the disk, where the 1 from the first save
    // remains.
    EXPECT_EQ(PreferenceStore(m_File).GetInt("a"), 1);
}

}
}
