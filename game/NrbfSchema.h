#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// The member types a flat class of the binary serialization stream (MS-NRBF) may hold here: strings
// and the fixed-width primitives. Values are the primitive type codes of the format.
enum class ENrbfType : uint8_t
{
    Boolean = 1,
    Byte = 2,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    String = 18,
};

// One member of a class as the stream declares it: its name and type, in member order.
struct NrbfMember
{
    std::string_view name;
    ENrbfType type { ENrbfType::Int32 };
};

// A class the stream carries as its root object: name and members, compared exactly by the reader.
struct NrbfClass
{
    std::string_view name;
    std::span<const NrbfMember> members;
};

using NrbfValue
    = std::variant<std::string, bool, uint8_t, int16_t, int32_t, int64_t, float, uint16_t, uint32_t, uint64_t>;

}
