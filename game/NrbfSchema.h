#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// The member types a class of the binary serialization stream (MS-NRBF) may hold here: strings, the
// fixed-width primitives (the values are the format's primitive type codes) and objects of a named
// class, whose records follow inline in the member's place.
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
    // Not a primitive code: a member of a class type, named by NrbfMember::className.
    Class = 0xC0,
};

// One member of a class as the stream declares it: its name and type, in member order.
struct NrbfMember
{
    std::string_view name;
    ENrbfType type { ENrbfType::Int32 };
    // The class of a Class member, as the stream names it ("Outer+Inner", "Element[]").
    std::string_view className {};
};

// A class the stream carries: name and members, compared exactly by the reader.
struct NrbfClass
{
    std::string_view name;
    std::span<const NrbfMember> members;
};

using NrbfValue
    = std::variant<std::string, bool, uint8_t, int16_t, int32_t, int64_t, float, uint16_t, uint32_t, uint64_t>;

}
