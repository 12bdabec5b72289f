#pragma once

namespace platform::device {

// One display mode as the screen offers it.
struct ScreenResolution
{
    int width { 0 };
    int height { 0 };
    int refreshRate { 0 };

    friend bool operator==(const ScreenResolution&, const ScreenResolution&) = default;
};

}
