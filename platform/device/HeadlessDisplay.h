#pragma once

#include "platform/device/DisplayBackend.h"

namespace platform::device {

// A screen without a window: a fixed list of common modes and a size that follows
// SetResolution, so settings screens run and can be tested with no display.
class HeadlessDisplay : public DisplayBackend
{
public:
    static constexpr float k_dpi = 96.0f;

    int ScreenWidth() const override { return m_Current.width; }
    int ScreenHeight() const override { return m_Current.height; }
    float Dpi() const override { return k_dpi; }
    ScreenResolution CurrentResolution() const override { return m_Current; }
    std::vector<ScreenResolution> Resolutions() const override;
    bool IsFullScreen() const override { return m_bFullScreen; }
    // Any positive size is taken, as a window could be sized so; the refresh rate stays.
    void SetResolution(int width, int height, bool bFullScreen) override;

private:
    ScreenResolution m_Current { 1920, 1080, 60 };
    bool m_bFullScreen { false };
};

}
