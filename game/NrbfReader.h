#pragma once

#include "game/NrbfSchema.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// Reads MS-NRBF streams back and rejects everything it does not expect. A flat object reads in one
// call (ReadObject); a nested stream is walked record by record in the order it was written: the
// header with its library, then each object's class record, its members in member order (a
// class-typed member is the nested object's own records, in its place), arrays with their cells,
// and the end record. Strings and arrays are bounded, object ids unique, member references must
// name a string already read, so a damaged or foreign file reads as absent.
class NrbfReader
{
public:
    static constexpr std::size_t k_MaxStringLength = 4096;
    static constexpr int32_t k_MaxArrayLength = 1 << 16;

    // The member values in member order, or nothing when the stream is not exactly that object.
    static std::optional<std::vector<NrbfValue>> ReadObject(std::span<const uint8_t> bytes, const NrbfClass& schema);

    explicit NrbfReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) { }

    // The serialization header and the stream's one library.
    bool StreamStart();
    // The class record of the next object: the schema's full record (of the stream's library, or of
    // the runtime's own for a system class), or one that repeats a class record read before.
    bool ObjectOf(const NrbfClass& schema, bool bSystemClass = false);
    // A primitive or string member value.
    bool Member(ENrbfType type, NrbfValue& value);
    // A single-dimension array record of elementClass objects; its length (the cells follow).
    bool ClassArray(std::string_view elementClass, int32_t& length);
    // The null cells that come next: their count, 0 when an object comes next instead.
    bool Nulls(int32_t& count);
    // The end record.
    bool StreamEnd();
    std::size_t Offset() const { return m_Offset; }

private:
    bool Byte(uint8_t& value);
    bool Peek(uint8_t& value) const;
    bool Expect(uint8_t value);
    template <typename T>
    bool Scalar(T& value);
    bool LengthPrefixedString(std::string& text);
    bool NewObjectId(int32_t id);
    bool ClassRecord(const NrbfClass& schema, bool bSystemClass);
    bool StringMember(std::string& value);
    bool PrimitiveMember(ENrbfType type, NrbfValue& value);

    std::span<const uint8_t> m_Bytes;
    std::size_t m_Offset { 0 };
    int32_t m_RootId { 0 };
    int32_t m_LibraryId { 0 };
    std::vector<int32_t> m_ObjectIds;
    std::map<int32_t, std::string> m_Strings;
    // The class name of each full class record read, by its object id.
    std::map<int32_t, std::string> m_ClassRecords;
};

}
