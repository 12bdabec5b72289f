#pragma once

#include <cstdint>

namespace game {

// The record kinds of an MS-NRBF stream that the writer and reader here handle.
enum class ENrbfRecordType : uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

// How a member's type is declared: a primitive (with its code after) or a string.
enum class ENrbfBinaryType : uint8_t
{
    Primitive = 0,
    String = 1,
};

}
