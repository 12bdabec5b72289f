#pragma once

#include "platform/device/ScreenResolution.h"

#include <vector>

namespace platform::device {

// What the window system tells about the screen and lets the app change. The SDL window
// implements it; HeadlessDisplay stands in where there is no window.
class DisplayBackend
{
public:
    virtual ~DisplayBackend() = default;

    // The size of the app's screen (the window's drawable area) in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const = 0;
    virtual ScreenResolution CurrentResolution() const = 0;
    // Every mode the display offers, largest first.
    virtual std::vector<ScreenResolution> Resolutions() const = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void SetResolution(int width, int height, bool bFullScreen) = 0;
};

}
