#pragma once

#include "game/NrbfSchema.h"

#include <cstdint>

namespace game {

// The record kinds of an MS-NRBF stream that the writer and reader here handle.
enum class ENrbfRecordType : uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

// How a member's type is declared: a primitive (with its code after), a string, or a class of a
// library (with its name and library id after).
enum class ENrbfBinaryType : uint8_t
{
    Primitive = 0,
    String = 1,
    Class = 4,
};

// The shapes of a BinaryArray record; only single-dimension arrays are written and read here.
// The binary type that declares a member of the type.
constexpr ENrbfBinaryType BinaryTypeOf(ENrbfType type)
{
    if (type == ENrbfType::String)
        return ENrbfBinaryType::String;
    return type == ENrbfType::Class ? ENrbfBinaryType::Class : ENrbfBinaryType::Primitive;
}

enum class ENrbfArrayType : uint8_t
{
    Single = 0,
};

}
