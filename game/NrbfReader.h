#pragma once

#include "game/NrbfSchema.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// Reads one flat object back from an MS-NRBF stream and rejects everything else: the stream must be a
// header, one library, one class record naming exactly the expected class and members, their values,
// and the end record, with nothing after it. Strings are bounded, object ids unique and member
// references must name a string already read, so a damaged or foreign file reads as absent.
class NrbfReader
{
public:
    static constexpr std::size_t k_MaxStringLength = 4096;

    // The member values in member order, or nothing when the stream is not exactly that object.
    static std::optional<std::vector<NrbfValue>> ReadObject(std::span<const uint8_t> bytes, const NrbfClass& schema);

private:
    explicit NrbfReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) { }

    bool Byte(uint8_t& value);
    bool Expect(uint8_t value);
    template <typename T>
    bool Scalar(T& value);
    bool LengthPrefixedString(std::string& text);
    bool NewObjectId(int32_t id);
    bool Header(int32_t& rootId);
    bool Library(int32_t& libraryId);
    bool ClassRecord(const NrbfClass& schema, int32_t rootId, int32_t libraryId);
    bool StringMember(std::string& value);
    bool PrimitiveMember(ENrbfType type, NrbfValue& value);

    std::span<const uint8_t> m_Bytes;
    std::size_t m_Offset { 0 };
    std::vector<int32_t> m_ObjectIds;
    std::map<int32_t, std::string> m_Strings;
};

}
