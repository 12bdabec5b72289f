#pragma once

#include "platform/device/DisplayBackend.h"
#include "platform/device/HeadlessDisplay.h"

#include <string_view>

namespace platform::device {

// The device queries and requests of the app: the screen (through the window's display backend,
// or a headless one until a window exists), the processor count, opening a web page and the
// request to quit, which the frame loop reads to end the app after the current frame.
class Device
{
public:
    DisplayBackend& Display() { return m_Display ? *m_Display : static_cast<DisplayBackend&>(m_Headless); }
    const DisplayBackend& Display() const
    {
        return m_Display ? *m_Display : static_cast<const DisplayBackend&>(m_Headless);
    }
    // The window installs itself here; null goes back to the headless display.
    void SetDisplay(DisplayBackend* display) { m_Display = display; }

    int ScreenWidth() const { return Display().ScreenWidth(); }
    int ScreenHeight() const { return Display().ScreenHeight(); }
    float Dpi() const { return Display().Dpi(); }

    // At least 1, also where the count is unknown.
    static int ProcessorCount();

    static bool OpenWebPage(std::string_view url);

    void RequestQuit() { m_bQuitRequested = true; }
    bool IsQuitRequested() const { return m_bQuitRequested; }

private:
    HeadlessDisplay m_Headless;
    DisplayBackend* m_Display { nullptr };
    bool m_bQuitRequested { false };
};

}
