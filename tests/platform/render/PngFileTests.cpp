/*
 * Saves framebuffers as PNG files in a temporary folder and loads them again. A round trip must
 * keep size and pixels, a second save must win over the first, and failures must come back as
 * false or empty results.
 */
#include "platform/render/PixelMath.h"
#include "platform/render/PngFile.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

using namespace pixel;

TEST(PngFile, RoundTripKeepsEveryPixel)
{
    test::TempFolder folder;
    Framebuffer picture(5, 3, Pack(0, 0, 0, 255));
    picture.SetPixel(0, 0, Pack(255, 0, 0, 255));
    picture.SetPixel(4, 2, Pack(0, 0, 255, 255));
    // This is stored as green 128 at alpha 128. It converts to straight alpha as exactly 255, so a
    // round trip need not lose anything here.
    picture.SetPixel(2, 1, Premultiply(0, 255, 0, 128));
    picture.SetPixel(3, 1, 0);
    const auto path = folder.Path() / "picture.png";
    ASSERT_TRUE(PngFile::Save(picture, path));
    // A finished save must leave no temporary file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "picture.png.tmp"));

    const std::optional<Framebuffer> loaded = PngFile::Load(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetWidth(), 5);
    ASSERT_EQ(loaded->GetHeight(), 3);
    EXPECT_EQ(loaded->Pixels(), picture.Pixels());
}

TEST(PngFile, SavingReplacesAnOldFile)
{
    test::TempFolder folder;
    const auto path = folder.Path() / "shot.png";
    ASSERT_TRUE(PngFile::Save(Framebuffer(2, 2, Pack(1, 2, 3, 255)), path));
    // The sizes differ so that the width tells which save is on disk.
    ASSERT_TRUE(PngFile::Save(Framebuffer(3, 1, Pack(9, 8, 7, 255)), path));
    EXPECT_EQ(PngFile::Load(path)->GetWidth(), 3);
}

TEST(PngFile, FailuresAreResults)
{
    test::LogCapture capture;
    test::TempFolder folder;
    EXPECT_FALSE(PngFile::Save(Framebuffer(), folder.Path() / "empty.png"));
    EXPECT_FALSE(PngFile::Save(Framebuffer(2, 2), folder.Path() / "missing" / "folder.png"));
    EXPECT_FALSE(PngFile::Load(folder.Path() / "absent.png"));
    // The PNG signature is intact, so checking only the first eight bytes would not reject this
    // file.
    folder.WriteFile("corrupt.png", "\x89PNG\r\n\x1a\n not really");
    EXPECT_FALSE(PngFile::Load(folder.Path() / "corrupt.png"));
    // A lower bound, so the test does not fix which of the four failures are logged.
    EXPECT_GE(capture.Count(log::ELevel::Error), 2);
}

}
}
