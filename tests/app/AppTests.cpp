#include "app/App.h"
#include "platform/render/PixelMath.h"
#include "platform/render/PngFile.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Presses Local Game as soon as the main menu is up, then Start on the local game setup, so the run
// goes on into a game against the computer through the loading screen.
void EnterGameFromTheMenu(App& game)
{
    game.OnFrame = [&game, path = std::string("/FrontEnd/MainMenu/Buttons/LocalPlay")]() mutable {
        scene::World* world = game.GetWorld();
        scene::SceneObject* button = world ? world->Find(path) : nullptr;
        if (!button || !button->IsActiveInHierarchy() || !platform::ui::CanvasGroup::AllowsInteraction(*button))
            return;
        button->GetComponent<platform::ui::Button>()->OnClick.Invoke();
        if (path == "/FrontEnd/OfflineCreate/Start")
            game.OnFrame = nullptr;
        else
            path = "/FrontEnd/OfflineCreate/Start";
    };
}

// Frames from the start to a table that has loaded: the logo, the menu, the setup, the loading screen's
// minimum time and the library's own load.
constexpr int k_FramesIntoAGame = 360;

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

// The lit lamp of DEFCON 5 in the upper bar, where the table layout puts it at the reference size.
constexpr int k_DefconFiveX = 1432;
constexpr int k_DefconFiveY = 36;

bool IsDefconFiveBlue(uint32_t pixel)
{
    return Channel(pixel, 2) > 180 && Channel(pixel, 0) < 120 && Channel(pixel, 1) > 110;
}
bool IsCream(uint32_t pixel)
{
    return Channel(pixel, 0) > 225 && Channel(pixel, 1) > 220 && Channel(pixel, 2) > 200;
}

// --server becomes the default of later runs; a stored default that no longer parses is left out.
TEST(App, TheServerOfTheCommandLineBecomesTheStoredDefault)
{
    platform::test::TempFolder folder;
    platform::store::PreferenceStore preferences(folder.Path() / "preferences.json");
    EXPECT_FALSE(App::ChooseServer(std::nullopt, preferences)) << "none given, none stored";

    const ServerAddress games { "games.example.org", 7000 };
    EXPECT_EQ(App::ChooseServer(games, preferences), games);
    EXPECT_EQ(App::ChooseServer(std::nullopt, preferences), games) << "the next run without --server";
    const ServerAddress local { "::1", 7001 };
    EXPECT_EQ(App::ChooseServer(local, preferences), local);
    EXPECT_EQ(App::ChooseServer(std::nullopt, preferences), local) << "an IPv6 literal reads back";

    platform::test::LogCapture capture;
    preferences.SetString(App::k_serverPreference, "no port");
    EXPECT_FALSE(App::ChooseServer(std::nullopt, preferences));
    EXPECT_TRUE(capture.Contains("the stored online server 'no port' is not HOST:PORT"));
}

TEST(App, HeadlessRunEntersAGameFromTheMenuAndWritesASnapshotOfTheTable)
{
    test::TempFolder folder;
    AppOptions options = Headless(folder, k_FramesIntoAGame);
    options.snapshot = folder.Path() / "shot.png";
    App game(options);
    EnterGameFromTheMenu(game);
    ASSERT_EQ(game.Run(), 0);
    EXPECT_EQ(game.GetFramesRun(), static_cast<uint64_t>(k_FramesIntoAGame));

    const std::optional<render::Framebuffer> shot = render::PngFile::Load(folder.Path() / "shot.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1920);
    ASSERT_EQ(shot->GetHeight(), 1080);
    struct Region
    {
        const char* name;
        render::PixelRect area;
        size_t minColours;
    };
    const Region regions[] = {
        { "upper bar", { 0, 0, 1920, 132 }, 6 },
        { "map", { 0, 300, 1920, 400 }, 12 },
        { "lower bar", { 0, 850, 1920, 230 }, 3 },
    };
    for (const Region& region : regions)
        EXPECT_GE(DistinctColours(*shot, region.area), region.minColours) << region.name;
    // The game is in: the DEFCON track shows the starting level.
    EXPECT_TRUE(IsDefconFiveBlue(shot->GetPixel(k_DefconFiveX, k_DefconFiveY)));
}

TEST(App, WindowedRunPresentsFramesAndSnapsAtTheWindowsSize)
{
    // CTest runs with SDL's dummy video driver: a real window backend without a screen.
    test::TempFolder folder;
    AppOptions options = Headless(folder, k_FramesIntoAGame);
    options.bHeadless = false;
    options.snapshot = folder.Path() / "window.png";
    App game(options);
    // The frames keep the display's rate on a clock that the pacer's waits step.
    double now = 0;
    game.Now = [&now] { return now; };
    game.Wait = [&now](double span) { now += span; };
    EnterGameFromTheMenu(game);
    ASSERT_EQ(game.Run(), 0);
    const std::optional<render::Framebuffer> shot = render::PngFile::Load(folder.Path() / "window.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), App::k_windowWidth);
    EXPECT_EQ(shot->GetHeight(), App::k_windowHeight);
    // The canvas scaled down to the window: the lamp is still where the layout puts it.
    EXPECT_TRUE(IsDefconFiveBlue(shot->GetPixel(k_DefconFiveX * 2 / 3, k_DefconFiveY * 2 / 3)));
}

// Headless at a laptop's 1366 x 768: the canvases scale to the frame, and the map shows whole
// between the bars, centred across the frame and across most of its width.
TEST(App, HeadlessRunFitsTheTableToTheDisplaysSize)
{
    test::TempFolder folder;
    AppOptions options = Headless(folder, k_FramesIntoAGame);
    options.snapshot = folder.Path() / "laptop.png";
    App game(options);
    EnterGameFromTheMenu(game);
    game.GetDevice().Display().SetResolution(1366, 768, false);
    ASSERT_EQ(game.Run(), 0);
    const std::optional<render::Framebuffer> shot = render::PngFile::Load(folder.Path() / "laptop.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1366);
    ASSERT_EQ(shot->GetHeight(), 768);
    // The canvases match the reference width and height equally.
    const double scale = std::min(1366.0 / 1920, 768.0 / 1080);
    EXPECT_TRUE(IsDefconFiveBlue(
        shot->GetPixel(static_cast<int>(k_DefconFiveX * scale), static_cast<int>(k_DefconFiveY * scale))));
    // The country boxes' cream faces between the upper bar and the button row.
    const int bandTop = static_cast<int>(std::ceil(132 * scale));
    const int bandBottom = static_cast<int>(790 * scale);
    // The region buttons' labels beside the map at the left are left out.
    const int firstColumn = static_cast<int>(std::ceil(88 * scale));
    int left = shot->GetWidth(), right = -1, top = shot->GetHeight(), bottom = -1;
    for (int y = bandTop; y < bandBottom; ++y)
        for (int x = firstColumn; x < shot->GetWidth(); ++x)
            if (IsCream(shot->GetPixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The map spans the band's height, with its first and last rows of boxes near its edges ...
    EXPECT_LT(top - bandTop, 15);
    EXPECT_LT(bandBottom - bottom, 15);
    // ... and, across most of the frame's width, stands in its middle.
    EXPECT_GT(right - left, shot->GetWidth() * 3 / 4);
    EXPECT_LT(std::abs((left + right) / 2 - shot->GetWidth() / 2), shot->GetWidth() / 20);
}

// Headless on a 4:3 display: the canvas is narrower and taller than the reference, the USSR's
// banner and the DEFCON track keep to the right edge and the lower bar stands on the bottom edge.
TEST(App, HeadlessRunOnAFourByThreeDisplayKeepsTheBarsOnTheEdges)
{
    constexpr int k_Width = 1600;
    constexpr int k_Height = 1200;
    test::TempFolder folder;
    AppOptions options = Headless(folder, k_FramesIntoAGame);
    options.snapshot = folder.Path() / "square.png";
    App game(options);
    EnterGameFromTheMenu(game);
    game.GetDevice().Display().SetResolution(k_Width, k_Height, false);
    ASSERT_EQ(game.Run(), 0);
    const std::optional<render::Framebuffer> shot = render::PngFile::Load(folder.Path() / "square.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), k_Width);
    ASSERT_EQ(shot->GetHeight(), k_Height);
    // The table scales so its whole reference layout fits the window.
    const double scale = std::min(k_Width / 1920.0, k_Height / 1080.0);
    const auto fromRight = [&](double units) { return k_Width - static_cast<int>(units * scale); };
    EXPECT_TRUE(
        IsDefconFiveBlue(shot->GetPixel(fromRight(1920 - k_DefconFiveX), static_cast<int>(k_DefconFiveY * scale))));
    // The USSR's colour band at the left end of its banner, 1512 to 1520 on the reference.
    const uint32_t band = shot->GetPixel(fromRight(1920 - 1516), static_cast<int>(60 * scale));
    EXPECT_GT(Channel(band, 0), 170);
    EXPECT_LT(Channel(band, 1), 60);
    // Between the tray buttons and the card rows the bar's face runs from its top to the last row.
    const int gap = static_cast<int>(163 * scale);
    EXPECT_EQ(shot->GetPixel(gap, k_Height - 1), shot->GetPixel(gap, k_Height - static_cast<int>(225 * scale)));
}

TEST(App, TheServerOptionReachesTheLibraryThroughItsVariable)
{
    struct Case
    {
        ServerAddress server;
        const char* value;
    };
    const Case cases[] = {
        { { "games.example.org", 7000 }, "games.example.org:7000" },
        { { "127.0.0.1", 1 }, "127.0.0.1:1" },
        { { "::1", 65535 }, "[::1]:65535" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::ServerVariableValue(c.server), c.value);

    test::TempFolder folder;
    AppOptions options = Headless(folder, 1);
    options.server = ServerAddress { "::1", 7100 };
    App game(options);
    ASSERT_EQ(game.Run(), 0);
    const char* value = std::getenv(App::k_serverVariable);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "[::1]:7100");
    ::unsetenv(App::k_serverVariable);
}

TEST(App, TheSizeOptionSetsTheHeadlessFramesSize)
{
    test::TempFolder folder;
    AppOptions options = Headless(folder, 2);
    options.size = FrameSize { 1280, 720 };
    options.snapshot = folder.Path() / "sized.png";
    App game(options);
    ASSERT_EQ(game.Run(), 0);
    const std::optional<render::Framebuffer> shot = render::PngFile::Load(folder.Path() / "sized.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 1280);
    EXPECT_EQ(shot->GetHeight(), 720);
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
