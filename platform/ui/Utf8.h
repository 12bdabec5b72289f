#pragma once

#include <string>
#include <string_view>

namespace platform::ui {

// Character (code point) counting and cutting on UTF-8 text, for limits and carets.
class Utf8
{
public:
    static size_t Length(std::string_view text);
    // Byte offset of the character at index (the end when past it).
    static size_t Offset(std::string_view text, size_t index);
    // The first count characters.
    static std::string_view Prefix(std::string_view text, size_t count) { return text.substr(0, Offset(text, count)); }
};

}
