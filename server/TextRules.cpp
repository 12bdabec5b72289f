/*
 * Decides what text may enter a name, an address or a chat line by walking it one UTF-8 character
 * at a time. DecodeOne is the shared step: it yields a code point and its byte length, and callers
 * drop that many bytes and go on until the view is empty. The name check rejects on the first bad
 * character, while the chat cleaner skips it and keeps the rest. No state is kept between calls.
 */
#include "server/TextRules.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace server {

namespace {

// The characters rich text treats as markup.
constexpr std::string_view k_Markup = "<>";

struct Utf8Char
{
    uint32_t m_Code { 0 };
    std::size_t m_Length { 0 };
};

// The character at the start of text; empty for an invalid, overlong or surrogate sequence.
std::optional<Utf8Char> DecodeOne(std::string_view text)
{
    // Reads the lead byte unchecked, so text must not be empty; the callers' loops see to that.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80)
        return Utf8Char { lead, 1 };
    if ((lead & 0xE0) == 0xC0)
        length = 2, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, code = lead & 0x07;
    else
        return std::nullopt;
    // A sequence cut off by the end of the text is refused here, which keeps the loop below inside
    // the view.
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: C2 A9 starts as 2 and becomes (2 << 6) | 0x29 =
        // 0xA9.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length. C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so this
    // second spelling of "/" is refused.
    constexpr uint32_t k_MinByLength[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (code < k_MinByLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return Utf8Char { code, length };
}

// Direction marks, embeddings, overrides and isolates reorder the text around them, so a name or
// a message could show as something else; they count as controls.
bool IsDirectionControl(uint32_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

bool IsControl(uint32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029
        || IsDirectionControl(code);
}

bool IsMarkup(uint32_t code)
{
    // The range test must come before the cast, or U+013C would narrow to 0x3C and count as "<".
    return code < 0x80 && k_Markup.find(static_cast<char>(code)) != std::string_view::npos;
}

}

bool TextRules::IsValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const auto c = DecodeOne(text);
        if (!c)
            return false;
        text.remove_prefix(c->m_Length);
    }
    return true;
}

bool TextRules::IsValidUserName(std::string_view name)
{
    // The limit counts bytes, so a name in two-byte letters ends at 15 of them. The empty test
    // comes first because front() and back() need a character.
    if (name.empty() || name.size() > k_MaxUserNameBytes || name.front() == ' ' || name.back() == ' ')
        return false;
    while (!name.empty()) {
        const auto c = DecodeOne(name);
        if (!c || IsControl(c->m_Code) || IsMarkup(c->m_Code))
            return false;
        name.remove_prefix(c->m_Length);
    }
    return true;
}

bool TextRules::IsValidEmail(std::string_view email)
{
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = email.substr(at + 1);
    const std::size_t dot = domain.find('.');
    // Finding a dot proves the domain is not empty, so back() may be read.
    if (dot == std::string_view::npos || dot == 0 || domain.back() == '.')
        return false;
    // Testing single bytes is enough: in valid UTF-8 the bytes of a longer character are all 0x80
    // or above and never match.
    return IsValidUtf8(email) && std::none_of(email.begin(), email.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return u <= 0x20 || u == 0x7F || k_Markup.find(c) != std::string_view::npos;
           });
}

std::string TextRules::CleanChat(std::string_view text)
{
    std::string clean;
    while (!text.empty()) {
        const auto c = DecodeOne(text);
        if (!c) {
            // Dropping one byte lets decoding pick up at the next: a stray E2 before "a" goes and
            // the "a" stays.
            text.remove_prefix(1);
            continue;
        }
        if (!IsControl(c->m_Code) && !IsMarkup(c->m_Code)) {
            // Stops instead of skipping, so no shorter character from further on lands after a
            // gap. With 138 bytes kept, a two-byte character ends the text.
            if (clean.size() + c->m_Length > k_MaxChatBytes)
                break;
            clean.append(text.substr(0, c->m_Length));
        }
        text.remove_prefix(c->m_Length);
    }
    return clean;
}

std::string TextRules::LoweredEmail(std::string email)
{
    // Bytes of non-ASCII letters fall outside A to Z and stay as they are, whatever the locale.
    for (char& c : email)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return email;
}

}
