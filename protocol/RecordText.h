#pragma once

#include "engine/records/RecordIo.h"
#include "protocol/Base64.h"

#include <span>
#include <string>
#include <vector>

// Packed records inside message bodies: base64 of their bytes laid end to end.
namespace protocol {

template <engine::records::LayoutRecord T>
std::string EncodeRecords(std::span<const T> records)
{
    std::vector<std::byte> bytes(records.size() * T::k_Size);
    engine::records::WriteRecords(records, bytes);
    return Base64Encode(bytes);
}

template <engine::records::LayoutRecord T>
std::string EncodeRecord(const T& record)
{
    return EncodeRecords(std::span<const T>(&record, 1));
}

// Whole records only; a text the schema let through always decodes.
template <engine::records::LayoutRecord T>
std::vector<T> DecodeRecords(std::string_view text)
{
    const auto bytes = Base64Decode(text);
    if (!bytes)
        return {};
    return engine::records::ReadRecords<T>(*bytes, static_cast<int64_t>(bytes->size() / T::k_Size));
}

}
