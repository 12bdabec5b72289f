#pragma once

#include "game/NrbfSchema.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// Writes the records of an MS-NRBF stream, in the order the caller gives them, into a byte vector. The
// caller decides object ids and which strings go out as references, so a stream can be reproduced byte
// for byte.
class NrbfWriter
{
public:
    void SerializationHeader(int32_t rootId, int32_t headerId);
    void BinaryLibrary(int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(int32_t objectId, const NrbfClass& schema, int32_t libraryId);
    // A class of the runtime itself (no library of its own); class-typed members name memberLibraryId.
    void SystemClassWithMembersAndTypes(int32_t objectId, const NrbfClass& schema, int32_t memberLibraryId);
    // Another object of a class whose full record went out before under metadataId.
    void ClassWithId(int32_t objectId, int32_t metadataId);
    // A single-dimension array of objects of elementClass; its cells follow, objects or nulls.
    void ClassArray(int32_t objectId, int32_t length, std::string_view elementClass, int32_t libraryId);
    // count null cells of an array in the shortest of the null records.
    void Nulls(int32_t count);
    void ObjectString(int32_t objectId, std::string_view value);
    void MemberReference(int32_t idRef);
    void MessageEnd();
    // An inline primitive member value; strings go through ObjectString or MemberReference.
    void Primitive(const NrbfValue& value);

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    void Byte(uint8_t value) { m_Bytes.push_back(value); }
    template <typename T>
    void Scalar(T value);
    void LengthPrefixedString(std::string_view text);
    void ClassInfo(int32_t objectId, const NrbfClass& schema);
    void MemberTypeInfo(const NrbfClass& schema, int32_t libraryId);

    std::vector<uint8_t> m_Bytes;
};

}
