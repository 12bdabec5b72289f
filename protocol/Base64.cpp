/*
 * Converts packed bytes to padded base64 text and back, three bytes to four characters at a time.
 * Encoding indexes the alphabet directly, while decoding goes through a 256-entry inverse table
 * built from that same alphabet at compile time, so the two directions cannot disagree. Decoding
 * is strict: the first bad character or misplaced padding gives up the whole text, not just its
 * group.
 */
#include "protocol/Base64.h"

#include <array>

namespace protocol {

namespace {

constexpr std::string_view k_Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeDecodeTable()
{
    std::array<int, 256> table {};
    // -1 marks a character outside the alphabet, '=' included; 0 would not do, being the value of
    // 'A'.
    table.fill(-1);
    for (std::size_t i = 0; i < k_Alphabet.size(); ++i)
        table[static_cast<unsigned char>(k_Alphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> k_Decode = MakeDecodeTable();

}

std::string Base64Encode(std::span<const std::byte> bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = std::to_integer<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= std::to_integer<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= std::to_integer<uint32_t>(bytes[i + 2]);
        out.push_back(k_Alphabet[(chunk >> 18) & 63]);
        out.push_back(k_Alphabet[(chunk >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? k_Alphabet[(chunk >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? k_Alphabet[chunk & 63] : '=');
    }
    return out;
}

std::size_t Base64DecodedSize(std::string_view text)
{
    if (text.size() % 4 != 0)
        return 0;
    std::size_t padding = 0;
    // A text of 8 characters ending in "==" decodes to 8 / 4 * 3 - 2 = 4 bytes.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    return text.size() / 4 * 3 - padding;
}

std::optional<std::vector<std::byte>> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::byte> out;
    out.reserve(Base64DecodedSize(text));
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding counts only in the last two places of the final group; any other '=' falls
            // through to the table and is refused.
            if (c == '=' && last && j >= 2) {
                ++padding;
                chunk <<= 6;
                continue;
            }
            const int value = k_Decode[static_cast<unsigned char>(c)];
            // The padding test refuses a character after '=', as in "AB=C".
            if (value < 0 || padding > 0)
                return std::nullopt;
            chunk = (chunk << 6) | static_cast<uint32_t>(value);
        }
        out.push_back(static_cast<std::byte>((chunk >> 16) & 0xFF));
        if (padding < 2)
            out.push_back(static_cast<std::byte>((chunk >> 8) & 0xFF));
        if (padding < 1)
            out.push_back(static_cast<std::byte>(chunk & 0xFF));
    }
    return out;
}

}
