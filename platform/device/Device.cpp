/*
 * Forwards web addresses to UrlOpener, and raises the processor count to 1 when
 * hardware_concurrency() reports 0.
 */
#include "platform/device/Device.h"

#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <thread>

namespace platform::device {

int Device::ProcessorCount()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool Device::OpenWebPage(std::string_view url)
{
    return UrlOpener::Open(url);
}

}
