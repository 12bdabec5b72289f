#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

// Opens a web page in the user's browser. Only https addresses go out, and the address is handed
// to xdg-open as one argument of an argument vector (posix_spawn), never through a shell, so no
// character of it can become a command.
class UrlOpener
{
public:
    static constexpr const char* k_launcher = "xdg-open";

    // https with a host, no spaces or control characters.
    static bool IsAllowed(std::string_view url);
    // The argument vector for the launcher, or empty when the address is refused.
    static std::optional<std::vector<std::string>> BuildCommand(std::string_view url);
    // Starts the launcher without waiting for it; false when refused or it cannot start.
    static bool Open(std::string_view url);
};

}
