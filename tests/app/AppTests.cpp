#include "app/App.h"
#include "platform/render/PixelMath.h"
#include "platform/render/PngFile.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace app {
namespace {

using namespace platform;
using render::pixel::Channel;

AppOptions Headless(const test::TempFolder& folder, int frames)
{
    AppOptions options;
    options.bHeadless = true;
    options.frames = frames;
    options.dataDir = folder.Path() / "data";
    return options;
}

// Distinct colours in a region of the picture, each channel rounded to 16 levels so that
// antialiased edges do not count as colours of their own.
size_t DistinctColours(const render::Framebuffer& picture, render::PixelRect area)
{
    std::set<uint32_t> colours;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            colours.insert(picture.GetPixel(x, y) & 0x00F0F0F0u);
    return colours.size();
}

bool IsReddish(uint32_t pixel) { return Channel(pixel, 0) > 150 && Channel(pixel, 1) < 90 && Channel(pixel, 2) < 90; }

TEST(App, HeadlessRunWritesASnapshotOfTheShowcase)
{
    test::TempFolder folder;
    AppOptions options = Headless(folder, 3);
    options.snapshot = folder.Path() / "shot.png";
    App game(options);
    ASSERT_EQ(game.Run(), 0);
    EXPECT_EQ(game.GetFramesRun(), 3u);

    const std::optional<render::Framebuffer> shot = render::PngFile::Load(folder.Path() / "shot.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1920);
    ASSERT_EQ(shot->GetHeight(), 1080);
    // The regions of the widgets (canvas units are pixels at the reference size), top-left origin.
    struct Region {
        const char* name;
        render::PixelRect area;
        size_t minColours;
    };
    const Region regions[] = {
        { "heading", { 40, 30, 800, 70 }, 3 },
        { "emblem", { 212, 190, 256, 256 }, 4 },
        { "markup", { 64, 530, 552, 160 }, 5 },
        { "button", { 684, 190, 260, 64 }, 2 },
        { "slider", { 684, 460, 520, 44 }, 3 },
        { "input field", { 684, 540, 520, 56 }, 2 },
        { "list", { 1304, 190, 552, 400 }, 4 },
    };
    for (const Region& region : regions)
        EXPECT_GE(DistinctColours(*shot, region.area), region.minColours) << region.name;
    // Landmarks: the button's red face, the star on the globe, the gold of the slider's fill.
    EXPECT_TRUE(IsReddish(shot->GetPixel(700, 200)));
    EXPECT_TRUE(IsReddish(shot->GetPixel(340, 318)));
    const uint32_t fill = shot->GetPixel(700, 476);
    EXPECT_GT(Channel(fill, 0), 200u);
    EXPECT_GT(Channel(fill, 1), 150u);
    EXPECT_LT(Channel(fill, 2), 120u);
}

TEST(App, WindowedRunPresentsFramesAndSnapsAtTheWindowsSize)
{
    // CTest runs with SDL's dummy video driver: a real window backend without a screen.
    test::TempFolder folder;
    AppOptions options = Headless(folder, 3);
    options.bHeadless = false;
    options.snapshot = folder.Path() / "window.png";
    App game(options);
    ASSERT_EQ(game.Run(), 0);
    const std::optional<render::Framebuffer> shot = render::PngFile::Load(folder.Path() / "window.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), App::k_windowWidth);
    EXPECT_EQ(shot->GetHeight(), App::k_windowHeight);
    // The canvas scaled down to the window: the button's face is still where the layout puts it.
    EXPECT_TRUE(IsReddish(shot->GetPixel(700 * 2 / 3, 200 * 2 / 3)));
}

TEST(App, BootWritesTheLogAndPreferencesIntoTheDataFolder)
{
    test::TempFolder folder;
    App game(Headless(folder, 1));
    ASSERT_EQ(game.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "kelvor.log"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "preferences.json"));
}

TEST(App, UnwritableSnapshotFailsTheRun)
{
    test::LogCapture capture;
    test::TempFolder folder;
    AppOptions options = Headless(folder, 1);
    options.snapshot = folder.Path() / "missing" / "shot.png";
    App game(options);
    EXPECT_EQ(game.Run(), 1);
    EXPECT_GE(capture.Count(log::ELevel::Error), 1);
}

TEST(App, StopRequestEndsAnOpenEndedRun)
{
    test::TempFolder folder;
    AppOptions options = Headless(folder, 1);
    options.frames.reset();
    App game(options);
    // Asked before the loop starts, the run still boots, then stops before its first frame.
    App::RequestStop();
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.GetFramesRun(), 0u);
}

}
}
