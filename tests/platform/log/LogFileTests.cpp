/*
 * Opens the log in a temporary folder, writes lines, closes it and compares the bytes on disk. The
 * tests that write close the file before they read it, and hold a LogCapture meanwhile.
 */
#include "platform/log/Log.h"

#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

namespace platform::log {
namespace {

TEST(LogFile, LinesGoToTheDataFolderLogWithTheirLevel)
{
    test::TempFolder folder;
    test::LogCapture capture;
    ASSERT_TRUE(OpenFileIn(folder.Path()));
    Message("Initializing KelvorDrovikLib...");
    Warning("slot {} unreadable", 3);
    Error("Defcon music block out of range");
    CloseFile();
    // The file is closed by now, so this line must be missing from the text compared below.
    Message("after close");
    EXPECT_EQ(test::ReadFile(folder.Path() / k_fileName),
              "Initializing KelvorDrovikLib...\nWarning: slot 3 unreadable\nError: Defcon music block out of range\n");
}

TEST(LogFile, AnOversizedLogIsSetAsideAndANewOneBegun)
{
    test::TempFolder folder;
    // One byte over the limit. The file set aside must still have this exact size, which shows
    // that nothing was appended to it first.
    folder.WriteFile(k_fileName, std::string(k_maxFileBytes + 1, 'x'));
    test::LogCapture capture;
    ASSERT_TRUE(OpenFileIn(folder.Path()));
    Message("fresh");
    CloseFile();
    EXPECT_EQ(test::ReadFile(folder.Path() / k_fileName), "fresh\n");
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "kelvor.log.old"), k_maxFileBytes + 1);
}

TEST(LogFile, ASmallLogIsAppendedTo)
{
    test::TempFolder folder;
    folder.WriteFile(k_fileName, "earlier run\n");
    test::LogCapture capture;
    ASSERT_TRUE(OpenFileIn(folder.Path()));
    Message("this run");
    CloseFile();
    EXPECT_EQ(test::ReadFile(folder.Path() / k_fileName), "earlier run\nthis run\n");
}

TEST(LogFile, AFolderThatCannotHoldTheLogIsReported)
{
    test::TempFolder folder;
    // The folder missing is not created beforehand, so opening has to return false.
    EXPECT_FALSE(OpenFileIn(folder.Path() / "missing"));
}

}
}
