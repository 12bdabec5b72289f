#pragma once

#include "engine/abi/KelvorLibAbi.h"

#include <fmt/format.h>

#include <string_view>

namespace kelvorlib::api {

// The library's diagnostics. Every line goes to stderr through the platform log, prefixed so it
// reads as the library's, and to the host's debug function when one is registered.
class LibraryLog
{
public:
    static void SetDebugFunction(KelvorDebugFunc function);

    static void Error(std::string_view line);
    static void Warning(std::string_view line);

    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
};

}
