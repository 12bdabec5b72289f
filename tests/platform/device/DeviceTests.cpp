/*
 * Checks the headless display's size and mode handling, and Device as the front that passes calls
 * to whichever display is installed. With none installed, Device answers from a headless display
 * of its own.
 */
#include "platform/device/Device.h"

#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace platform::device {
namespace {

// A display that reports a phone-like screen, to see that Device forwards to the installed one.
class FixedDisplay : public HeadlessDisplay
{
public:
    int ScreenWidth() const override { return 2400; }
    float Dpi() const override { return 401.0f; }
};

TEST(HeadlessDisplay, SetResolutionChangesSizeAndMode)
{
    HeadlessDisplay display;
    const auto modes = display.Resolutions();
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(display.CurrentResolution(), modes.front());
    EXPECT_FALSE(display.IsFullScreen());

    display.SetResolution(1280, 720, true);
    EXPECT_EQ(display.ScreenWidth(), 1280);
    EXPECT_EQ(display.ScreenHeight(), 720);
    // SetResolution takes no refresh rate, so the previous one must carry over.
    EXPECT_EQ(display.CurrentResolution().refreshRate, modes.front().refreshRate);
    EXPECT_TRUE(display.IsFullScreen());
}

TEST(HeadlessDisplay, ANonPositiveSizeIsIgnored)
{
    HeadlessDisplay display;
    display.SetResolution(1024, 768, false);
    // Begins after the valid call, so the two warnings belong to the two refused ones.
    test::LogCapture capture;
    display.SetResolution(0, 768, true);
    display.SetResolution(1024, -1, true);
    // Both refused calls also asked for full screen. Size and mode must stay as they were: a bad
    // size drops the whole request, not just the size.
    EXPECT_EQ(display.CurrentResolution(), (ScreenResolution { 1024, 768, 60 }));
    EXPECT_FALSE(display.IsFullScreen());
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 2);
}

TEST(Device, ForwardsToTheInstalledDisplayAndFallsBackToHeadless)
{
    Device device;
    EXPECT_EQ(device.ScreenWidth(), 1920);
    EXPECT_FLOAT_EQ(device.Dpi(), HeadlessDisplay::k_dpi);

    FixedDisplay phone;
    // Device keeps a pointer to the display and does not own it; here the display lives on the
    // stack.
    device.SetDisplay(&phone);
    EXPECT_EQ(device.ScreenWidth(), 2400);
    EXPECT_FLOAT_EQ(device.Dpi(), 401.0f);
    device.Display().SetResolution(800, 600, true);
    EXPECT_TRUE(phone.IsFullScreen());

    // Null brings the fallback back. It is still 1920 wide and windowed, which shows that the 800
    // x 600 request went to the phone alone.
    device.SetDisplay(nullptr);
    EXPECT_EQ(device.ScreenWidth(), 1920);
    EXPECT_FALSE(device.Display().IsFullScreen());
}

TEST(Device, QuitIsARequestTheFrameLoopReads)
{
    Device device;
    EXPECT_FALSE(device.IsQuitRequested());
    device.RequestQuit();
    EXPECT_TRUE(device.IsQuitRequested());
}

}
}
