#include "platform/store/AtomicFile.h"

#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform::store {
namespace {

class AtomicFileTest : public testing::Test {
protected:
    test::TempFolder m_folder;
    std::filesystem::path m_file { m_folder.Path() / "Save1Full.dat" };
    std::filesystem::path m_temp { m_folder.Path() / "Save1Full.dat.tmp" };
};

TEST_F(AtomicFileTest, WriteReplacesWholeContentAndLeavesNoTemporary)
{
    ASSERT_TRUE(AtomicFile::Write(m_file, "a long first version"));
    ASSERT_TRUE(AtomicFile::Write(m_file, "short"));
    EXPECT_EQ(AtomicFile::Read(m_file), "short");
    EXPECT_FALSE(std::filesystem::exists(m_temp));
}

TEST_F(AtomicFileTest, BinaryContentRoundTrips)
{
    const std::string bytes("\0\x01\xff\r\n\0", 6);
    ASSERT_TRUE(AtomicFile::Write(m_file, bytes));
    EXPECT_EQ(AtomicFile::Read(m_file), bytes);
}

TEST_F(AtomicFileTest, WriteInterruptedBeforeRenameKeepsTheOldFile)
{
    ASSERT_TRUE(AtomicFile::Write(m_file, "old"));
    AtomicFile::WriteOptions crash;
    crash.BeforeRename = [] { return false; };
    EXPECT_FALSE(AtomicFile::Write(m_file, "new", crash));
    EXPECT_EQ(AtomicFile::Read(m_file), "old");
    EXPECT_EQ(AtomicFile::Read(m_temp), "new");

    // The next write after the "crash" goes through over the stale temporary file.
    ASSERT_TRUE(AtomicFile::Write(m_file, "newer"));
    EXPECT_EQ(AtomicFile::Read(m_file), "newer");
    EXPECT_FALSE(std::filesystem::exists(m_temp));
}

TEST_F(AtomicFileTest, ModeIsAppliedEvenOverAStaleTemporaryFile)
{
    m_folder.WriteFile(m_temp.filename(), "stale");
    ::chmod(m_temp.c_str(), 0644);
    AtomicFile::WriteOptions ownerOnly;
    ownerOnly.mode = 0600;
    ASSERT_TRUE(AtomicFile::Write(m_file, "secret", ownerOnly));
    EXPECT_EQ(test::ModeOf(m_file), 0600u);
}

TEST_F(AtomicFileTest, UnreadableFilesCountAsAbsent)
{
    EXPECT_FALSE(AtomicFile::Read(m_file));
    EXPECT_FALSE(AtomicFile::Read(m_folder.Path()));
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderFailsWithAWarning)
{
    test::LogCapture capture;
    EXPECT_FALSE(AtomicFile::Write(m_folder.Path() / "missing" / "file", "x"));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
}

}
}
