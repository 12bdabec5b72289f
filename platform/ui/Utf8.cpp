/*
 * Counts and locates UTF-8 characters in a single pass by treating each byte that is not a
 * continuation byte as the start of one; nothing validates the text.
 */
#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}

size_t Utf8::Length(std::string_view text)
{
    size_t length = 0;
    for (char c : text)
        if (!IsContinuation(c))
            ++length;
    return length;
}

size_t Utf8::Offset(std::string_view text, size_t index)
{
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i]))
            continue;
        if (seen == index)
            return i;
        ++seen;
    }
    return text.size();
}

}
