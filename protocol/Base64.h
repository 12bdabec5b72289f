#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Packed records travel inside JSON bodies as standard base64 (with padding).
namespace protocol {

std::string Base64Encode(std::span<const std::byte> bytes);
// Empty on any character outside the alphabet, bad padding or a length not a multiple of 4.
std::optional<std::vector<std::byte>> Base64Decode(std::string_view text);
// The decoded size of a well-formed text, without decoding it.
std::size_t Base64DecodedSize(std::string_view text);

}
