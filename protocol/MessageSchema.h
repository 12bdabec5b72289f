#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

enum class EDirection
{
    ToServer,
    ToClient,
};

enum class EFieldKind
{
    Int,
    Bool,
    Text,
    IntList,
    // base64 of at most m_Max bytes.
    Bytes,
    // base64 of m_MinCount to m_MaxCount packed records of m_RecordSize bytes each.
    Records,
};

struct FieldSpec
{
    std::string_view m_Name;
    EFieldKind m_Kind { EFieldKind::Int };
    // Int and IntList elements: the value range; Text and Bytes: the byte length range.
    int64_t m_Min { 0 };
    int64_t m_Max { 0 };
    // IntList and Records: the element count range.
    int64_t m_MinCount { 0 };
    int64_t m_MaxCount { 0 };
    int64_t m_RecordSize { 0 };
    bool m_bOptional { false };
};

// The one check every message passes before any code reads it: the type must be known for its
// direction, every field present with its JSON type and inside its range, and no other key
// present. Readers can then take values with get<>() without further checks. The catalogue of
// messages lives in MessageSchema.cpp next to the field tables, documented in MessageTypes.h.
class MessageSchema
{
public:
    static const MessageSchema& Instance();

    // Empty when the body is sound, else a short reason (never echoing the body).
    std::optional<std::string> Validate(const nlohmann::json& body, EDirection direction) const;

    static std::string ReplyType(std::string_view requestType);
    bool IsRequest(std::string_view type) const;

private:
    MessageSchema();

    struct Entry
    {
        EDirection m_Direction { EDirection::ToServer };
        std::vector<FieldSpec> m_Fields;
    };

    void AddRequest(std::string_view type, std::vector<FieldSpec> request, std::vector<FieldSpec> reply);
    void AddPush(std::string_view type, std::vector<FieldSpec> fields);
    static std::optional<std::string> CheckField(const FieldSpec& spec, const nlohmann::json& value);

    std::map<std::string, Entry, std::less<>> m_Entries;
};

}
