/*
 * Checks that remembered secrets survive on disk in a file only the owner can read, and appear
 * nowhere else. Tests write through one CredentialStore and read through a new one on the same
 * path, so the answer comes from the file and not from memory. They also search the raw files and
 * the captured log for the secret.
 */
#include "platform/store/CredentialStore.h"

#include "platform/store/PreferenceStore.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform::store {
namespace {

// A distinctive text, so finding it in a file or log can only mean that the secret got there.
constexpr const char* k_secret = "hunter2-correct-horse";

class CredentialStoreTest : public testing::Test
{
protected:
    test::TempFolder m_Folder;
    std::filesystem::path m_File { m_Folder.Path() / CredentialStore::k_fileName };
};

TEST_F(CredentialStoreTest, ASecretIsRememberedInAnOwnerOnlyFile)
{
    {
        CredentialStore store(m_File);
        EXPECT_EQ(store.Get("Login_LastPassword"), "");
        ASSERT_TRUE(store.Set("Login_LastPassword", k_secret));
    }
    EXPECT_EQ(test::ModeOf(m_File), 0600u);
    EXPECT_EQ(CredentialStore(m_File).Get("Login_LastPassword"), k_secret);
}

TEST_F(CredentialStoreTest, DeleteForgetsTheSecretOnDisk)
{
    CredentialStore store(m_File);
    ASSERT_TRUE(store.Set("Login_LastPassword", k_secret));
    ASSERT_TRUE(store.Delete("Login_LastPassword"));
    EXPECT_EQ(CredentialStore(m_File).Get("Login_LastPassword"), "");
    // Searches the raw file, since a deleted entry could still leave its text behind.
    EXPECT_EQ(test::ReadFile(m_File).find(k_secret), std::string::npos);
}

TEST_F(CredentialStoreTest, TheSecretNeverReachesThePreferenceFile)
{
    PreferenceStore preferences(m_Folder.Path() / PreferenceStore::k_fileName);
    preferences.SetInt("Login_RememberPassword", 1);
    ASSERT_TRUE(preferences.Save());
    CredentialStore store(m_File);
    ASSERT_TRUE(store.Set("Login_LastPassword", k_secret));
    // Saved once more after the secret is set, so a leak into the preferences would show at this
    // point.
    ASSERT_TRUE(preferences.Save());
    EXPECT_EQ(test::ReadFile(preferences.File()).find(k_secret), std::string::npos);
}

TEST_F(CredentialStoreTest, AWidenedModeIsRestrictedAgainOnLoad)
{
    ASSERT_TRUE(CredentialStore(m_File).Set("Login_LastPassword", k_secret));
    ::chmod(m_File.c_str(), 0644);
    // Capturing starts after the first store has written, so the one warning comes from the load
    // that finds mode 0644 and sets it back to 0600.
    test::LogCapture capture;
    CredentialStore store(m_File);
    EXPECT_EQ(test::ModeOf(m_File), 0600u);
    EXPECT_EQ(store.Get("Login_LastPassword"), k_secret);
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
    EXPECT_FALSE(capture.Contains(k_secret));
}

TEST_F(CredentialStoreTest, FailuresAreLoggedWithoutTheSecret)
{
    test::LogCapture capture;
    {
        CredentialStore store(m_Folder.Path() / "missing" / CredentialStore::k_fileName);
        EXPECT_FALSE(store.Set("Login_LastPassword", k_secret));
    }
    // The closing quote and brace are left out, so this is not valid JSON. It still holds the
    // secret, which a message quoting the bad text would reveal.
    m_Folder.WriteFile(CredentialStore::k_fileName, std::string("{\"Login_LastPassword\": \"") + k_secret);
    EXPECT_EQ(CredentialStore(m_File).Get("Login_LastPassword"), "");
    EXPECT_GE(capture.Count(log::ELevel::Warning), 2);
    EXPECT_FALSE(capture.Contains(k_secret));
}

}
}
