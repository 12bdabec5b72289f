/*
 * Checks where the data folder is placed and that file operations cannot reach outside it. The
 * first tests set environment variables to choose the default root, or open a folder at a given
 * path. The fixture then opens a folder below a temporary one, so that a path escaping upwards
 * would land where the test can look for it. Relative paths go in, and refused ones come back
 * without a value or as false.
 */
#include "platform/store/DataFolder.h"

#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace platform::store {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        // Copied at once, because the pointer from getenv may not survive the setenv or unsetenv
        // below.
        if (const char* old = std::getenv(name))
            m_Old = old;
        // A null value removes the variable for the test.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // A variable that was not set before is removed again, not left empty. Nested instances
        // are undone in reverse order.
        if (m_Old)
            ::setenv(m_Name, m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* m_Name;
    std::optional<std::string> m_Old;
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
    // A plain file stands where a parent folder is needed, so the folder below it cannot be
    // created.
    temp.WriteFile("file", "x");
    test::LogCapture capture;
    const DataFolder folder = DataFolder::Open("kelvor", temp.Path() / "file" / "sub");
    EXPECT_FALSE(folder.IsValid());
    // An invalid folder can still be asked and answers false, without logging a second error.
    EXPECT_FALSE(folder.Exists("anything"));
    EXPECT_EQ(capture.Count(log::ELevel::Error), 1);
}

class DataFolderTest : public testing::Test
{
protected:
    test::TempFolder m_Temp;
    // Built from m_Temp, which must therefore be declared first.
    DataFolder m_Folder { DataFolder::Open("kelvor", m_Temp.Path() / "data") };
};

TEST_F(DataFolderTest, PathsThatLeaveTheFolderAreRefused)
{
    // "Lua/../../outside" enters one folder and climbs two, ending above the root. "a/.." only
    // returns to the root itself but is refused as well.
    const char* const refused[]
        = { "", "/etc/passwd", "..", "../outside", "Lua/../../outside", "a/..", "Lua/./../../x" };
    for (const char* path : refused) {
        test::LogCapture capture;
        EXPECT_FALSE(m_Folder.Resolve(path)) << path;
        EXPECT_FALSE(m_Folder.WriteWhole(path, "x")) << path;
        EXPECT_FALSE(m_Folder.ReadWhole(path)) << path;
        EXPECT_FALSE(m_Folder.OpenWriteStream(path)) << path;
        // The capture is new for each path, so the four calls above log three warnings between
        // them.
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 3) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() / "outside"));
}

TEST_F(DataFolderTest, PathsInsideTheFolderResolveUnderIt)
{
    // Accepted paths are also tidied: "./Lua//x" loses its dot and its double slash.
    const std::pair<const char*, const char*> accepted[]
        = { { "Save1Short.dat", "Save1Short.dat" }, { "Lua/rules.lua", "Lua/rules.lua" }, { "./Lua//x", "Lua/x" } };
    for (const auto& [path, expected] : accepted)
        EXPECT_EQ(m_Folder.Resolve(path), m_Folder.Root() / expected) << path;
}

TEST_F(DataFolderTest, ALinkPointingOutOfTheFolderIsRefused)
{
    // "escape/stolen" contains no "..", so checking the text alone would accept it; the link has
    // to be followed to see that it leads outside.
    std::filesystem::create_directory_symlink(m_Temp.Path(), m_Folder.Root() / "escape");
    test::LogCapture capture;
    EXPECT_FALSE(m_Folder.WriteWhole("escape/stolen", "x"));
    EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() / "stolen"));
}

TEST_F(DataFolderTest, FileOperationsWorkInsideTheFolder)
{
    ASSERT_TRUE(m_Folder.CreateFolders("Lua/sub"));
    EXPECT_TRUE(std::filesystem::is_directory(m_Folder.Root() / "Lua" / "sub"));

    EXPECT_FALSE(m_Folder.Exists("Lua/a.lua"));
    ASSERT_TRUE(m_Folder.WriteWhole("Lua/a.lua", "return 1"));
    EXPECT_TRUE(m_Folder.Exists("Lua/a.lua"));
    EXPECT_EQ(m_Folder.ReadWhole("Lua/a.lua"), "return 1");

    {
        // The block closes the stream before the file is read back, as written text may sit in a
        // buffer until then.
        auto stream = m_Folder.OpenWriteStream("Lua/b.lua");
        ASSERT_TRUE(stream);
        *stream << "part one, ";
        *stream << "part two";
    }
    EXPECT_EQ(m_Folder.ReadWhole("Lua/b.lua"), "part one, part two");

    EXPECT_TRUE(m_Folder.Delete("Lua/a.lua"));
    EXPECT_FALSE(m_Folder.Exists("Lua/a.lua"));
    // Deleting a file that is already gone reports false.
    EXPECT_FALSE(m_Folder.Delete("Lua/a.lua"));
    EXPECT_FALSE(m_Folder.ReadWhole("Lua/a.lua"));
}

TEST_F(DataFolderTest, TheFolderItselfIsNeverDeleted)
{
    // "." names the root, whose removal would take all the stored data with it.
    EXPECT_FALSE(m_Folder.Delete("."));
    EXPECT_TRUE(std::filesystem::is_directory(m_Folder.Root()));
}

}
}
