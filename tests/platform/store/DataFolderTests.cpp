#include "platform/store/DataFolder.h"

#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace platform::store {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataFolderRoot, FollowsXdgDataHomeThenHome)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DataFolder::DefaultRoot("kelvor"), "/xdg/data/kelvor");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::DefaultRoot("kelvor"), "/home/player/.local/share/kelvor");
    }
    {
        // A relative XDG value is invalid and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(DataFolder::DefaultRoot("kelvor"), "/home/player/.local/share/kelvor");
    }
}

TEST(DataFolderRoot, OpenCreatesTheOverrideFolder)
{
    test::TempFolder temp;
    const DataFolder folder = DataFolder::Open("kelvor", temp.Path() / "a" / "b");
    ASSERT_TRUE(folder.IsValid());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
}

TEST(DataFolderRoot, OpenFailsWhenTheFolderCannotBeMade)
{
    test::TempFolder temp;
    temp.WriteFile("file", "x");
    test::LogCapture capture;
    const DataFolder folder = DataFolder::Open("kelvor", temp.Path() / "file" / "sub");
    EXPECT_FALSE(folder.IsValid());
    EXPECT_FALSE(folder.Exists("anything"));
    EXPECT_EQ(capture.Count(log::ELevel::Error), 1);
}

class DataFolderTest : public testing::Test {
protected:
    test::TempFolder m_temp;
    DataFolder m_folder { DataFolder::Open("kelvor", m_temp.Path() / "data") };
};

TEST_F(DataFolderTest, PathsThatLeaveTheFolderAreRefused)
{
    const char* const refused[] = { "", "/etc/passwd", "..", "../outside", "Lua/../../outside", "a/..", "Lua/./../../x" };
    for (const char* path : refused) {
        test::LogCapture capture;
        EXPECT_FALSE(m_folder.Resolve(path)) << path;
        EXPECT_FALSE(m_folder.WriteWhole(path, "x")) << path;
        EXPECT_FALSE(m_folder.ReadWhole(path)) << path;
        EXPECT_FALSE(m_folder.OpenWriteStream(path)) << path;
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 3) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "outside"));
}

TEST_F(DataFolderTest, PathsInsideTheFolderResolveUnderIt)
{
    const std::pair<const char*, const char*> accepted[] = {
        { "Save1Short.dat", "Save1Short.dat" }, { "Lua/rules.lua", "Lua/rules.lua" }, { "./Lua//x", "Lua/x" } };
    for (const auto& [path, expected] : accepted)
        EXPECT_EQ(m_folder.Resolve(path), m_folder.Root() / expected) << path;
}

TEST_F(DataFolderTest, ALinkPointingOutOfTheFolderIsRefused)
{
    std::filesystem::create_directory_symlink(m_temp.Path(), m_folder.Root() / "escape");
    test::LogCapture capture;
    EXPECT_FALSE(m_folder.WriteWhole("escape/stolen", "x"));
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "stolen"));
}

TEST_F(DataFolderTest, FileOperationsWorkInsideTheFolder)
{
    ASSERT_TRUE(m_folder.CreateFolders("Lua/sub"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Root() / "Lua" / "sub"));

    EXPECT_FALSE(m_folder.Exists("Lua/a.lua"));
    ASSERT_TRUE(m_folder.WriteWhole("Lua/a.lua", "return 1"));
    EXPECT_TRUE(m_folder.Exists("Lua/a.lua"));
    EXPECT_EQ(m_folder.ReadWhole("Lua/a.lua"), "return 1");

    {
        auto stream = m_folder.OpenWriteStream("Lua/b.lua");
        ASSERT_TRUE(stream);
        *stream << "part one, ";
        *stream << "part two";
    }
    EXPECT_EQ(m_folder.ReadWhole("Lua/b.lua"), "part one, part two");

    EXPECT_TRUE(m_folder.Delete("Lua/a.lua"));
    EXPECT_FALSE(m_folder.Exists("Lua/a.lua"));
    EXPECT_FALSE(m_folder.Delete("Lua/a.lua"));
    EXPECT_FALSE(m_folder.ReadWhole("Lua/a.lua"));
}

TEST_F(DataFolderTest, TheFolderItselfIsNeverDeleted)
{
    EXPECT_FALSE(m_folder.Delete("."));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Root()));
}

}
}
