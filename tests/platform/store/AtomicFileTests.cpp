/*
 * Checks that a write replaces a file as a whole or leaves the old one in place. Write puts the
 * new content into a temporary file beside the target and then renames it over the target. The
 * tests look at both paths after success, after a simulated interruption and after a failure.
 */
#include "platform/store/AtomicFile.h"

#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform::store {
namespace {

class AtomicFileTest : public testing::Test
{
protected:
    // Must come first, as both paths are built from it.
    test::TempFolder m_Folder;
    std::filesystem::path m_File { m_Folder.Path() / "Save1Full.dat" };
    std::filesystem::path m_Temp { m_Folder.Path() / "Save1Full.dat.tmp" };
};

TEST_F(AtomicFileTest, WriteReplacesWholeContentAndLeavesNoTemporary)
{
    ASSERT_TRUE(AtomicFile::Write(m_File, "a long first version"));
    // Shorter than the first version, so overwriting in place would leave the old tail behind.
    ASSERT_TRUE(AtomicFile::Write(m_File, "short"));
    EXPECT_EQ(AtomicFile::Read(m_File), "short");
    EXPECT_FALSE(std::filesystem::exists(m_Temp));
}

TEST_F(AtomicFileTest, BinaryContentRoundTrips)
{
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end.
    const std::string bytes("\0\x01\xff\r\n\0", 6);
    ASSERT_TRUE(AtomicFile::Write(m_File, bytes));
    EXPECT_EQ(AtomicFile::Read(m_File), bytes);
}

TEST_F(AtomicFileTest, WriteInterruptedBeforeRenameKeepsTheOldFile)
{
    ASSERT_TRUE(AtomicFile::Write(m_File, "old"));
    AtomicFile::WriteOptions crash;
    // Returning false stops Write after the temporary file is written but before the rename.
    crash.BeforeRename = [] { return false; };
    EXPECT_FALSE(AtomicFile::Write(m_File, "new", crash));
    EXPECT_EQ(AtomicFile::Read(m_File), "old");
    EXPECT_EQ(AtomicFile::Read(m_Temp), "new");

    // The next write after the "crash" goes through over the stale temporary file.
    ASSERT_TRUE(AtomicFile::Write(m_File, "newer"));
    EXPECT_EQ(AtomicFile::Read(m_File), "newer");
    EXPECT_FALSE(std::filesystem::exists(m_Temp));
}

TEST_F(AtomicFileTest, ModeIsAppliedEvenOverAStaleTemporaryFile)
{
    // The mode given when opening a file counts only if the file is created, so a leftover with
    // 0644 would keep its wider mode unless Write sets it explicitly.
    m_Folder.WriteFile(m_Temp.filename(), "stale");
    ::chmod(m_Temp.c_str(), 0644);
    AtomicFile::WriteOptions ownerOnly;
    ownerOnly.mode = 0600;
    ASSERT_TRUE(AtomicFile::Write(m_File, "secret", ownerOnly));
    EXPECT_EQ(test::ModeOf(m_File), 0600u);
}

TEST_F(AtomicFileTest, UnreadableFilesCountAsAbsent)
{
    EXPECT_FALSE(AtomicFile::Read(m_File));
    // A directory exists but cannot be read as a file, so it gives no value either.
    EXPECT_FALSE(AtomicFile::Read(m_Folder.Path()));
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderFailsWithAWarning)
{
    test::LogCapture capture;
    EXPECT_FALSE(AtomicFile::Write(m_Folder.Path() / "missing" / "file", "x"));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
}

}
}
