/*
 * Keeps one process-wide metrics instance behind a mutex: Current creates the SDL_ttf one on
 * demand, and SetCurrent with null makes the next Current create it again.
 */
#include "platform/ui/FontMetrics.h"

#include "platform/ui/TtfFontMetrics.h"

#include <mutex>

namespace platform::ui {

namespace {

std::mutex g_currentMutex;
std::shared_ptr<FontMetrics> g_current;

}

FontMetrics& FontMetrics::Current()
{
    std::lock_guard lock(g_currentMutex);
    if (!g_current)
        g_current = std::make_shared<TtfFontMetrics>();
    return *g_current;
}

void FontMetrics::SetCurrent(std::shared_ptr<FontMetrics> metrics)
{
    std::lock_guard lock(g_currentMutex);
    g_current = std::move(metrics);
}

}
