/*
 * Offers a fixed list of modes, widest first, and takes a new size without checking it against
 * that list.
 */
#include "platform/device/HeadlessDisplay.h"

#include "platform/log/Log.h"

namespace platform::device {

std::vector<ScreenResolution> HeadlessDisplay::Resolutions() const
{
    return { { 1920, 1080, 60 }, { 1680, 1050, 60 }, { 1600, 900, 60 }, { 1366, 768, 60 },
             { 1280, 720, 60 },  { 1024, 768, 60 },  { 800, 600, 60 } };
}

void HeadlessDisplay::SetResolution(int width, int height, bool bFullScreen)
{
    // A refused size leaves the full-screen flag unchanged as well.
    if (width <= 0 || height <= 0) {
        log::Warning("Ignored screen resolution {}x{}", width, height);
        return;
    }
    m_Current.width = width;
    m_Current.height = height;
    m_bFullScreen = bFullScreen;
}

}
