#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// What the server accepts as a user name, an e-mail address and a chat line. Names and chat show
// inside rich text on every client, so the markup characters and every control character are
// kept out of them, the direction controls among them; invalid UTF-8 never gets through.
class TextRules
{
public:
    static constexpr std::size_t k_MaxUserNameBytes = 31;
    static constexpr std::size_t k_MaxChatBytes = 139;
    static constexpr std::size_t k_MinPasswordBytes = 8;

    static bool IsValidUtf8(std::string_view text);
    // 1 to 31 bytes of UTF-8 without markup or control characters, not blank at either end.
    static bool IsValidUserName(std::string_view name);
    // One "@" with text on both sides, a dot in the domain, no spaces or controls.
    static bool IsValidEmail(std::string_view email);
    // Addresses are stored and looked up with ASCII letters in lower case.
    static std::string LoweredEmail(std::string email);
    // Markup, control characters and invalid bytes removed, then cut to 139 bytes on a character
    // boundary; may come back empty.
    static std::string CleanChat(std::string_view text);
};

}
