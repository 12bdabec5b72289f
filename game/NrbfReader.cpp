#include "game/NrbfReader.h"

#include "game/NrbfRecordType.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace game {

std::optional<std::vector<NrbfValue>> NrbfReader::ReadObject(std::span<const uint8_t> bytes, const NrbfClass& schema)
{
    NrbfReader reader(bytes);
    int32_t rootId = 0;
    int32_t libraryId = 0;
    if (!reader.Header(rootId) || !reader.Library(libraryId) || !reader.ClassRecord(schema, rootId, libraryId))
        return std::nullopt;
    std::vector<NrbfValue> values(schema.members.size());
    for (std::size_t i = 0; i < schema.members.size(); ++i) {
        const ENrbfType type = schema.members[i].type;
        if (type == ENrbfType::String) {
            std::string text;
            if (!reader.StringMember(text))
                return std::nullopt;
            values[i] = std::move(text);
        } else if (!reader.PrimitiveMember(type, values[i]))
            return std::nullopt;
    }
    if (!reader.Expect(static_cast<uint8_t>(ENrbfRecordType::MessageEnd)) || reader.m_Offset != bytes.size())
        return std::nullopt;
    return values;
}

bool NrbfReader::Byte(uint8_t& value)
{
    if (m_Offset >= m_Bytes.size())
        return false;
    value = m_Bytes[m_Offset++];
    return true;
}

bool NrbfReader::Expect(uint8_t value)
{
    uint8_t found = 0;
    return Byte(found) && found == value;
}

template <typename T>
bool NrbfReader::Scalar(T& value)
{
    if (m_Bytes.size() - m_Offset < sizeof(T))
        return false;
    using Bits = std::conditional_t<
        sizeof(T) == 8, uint64_t,
        std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>;
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<Bits>(static_cast<Bits>(m_Bytes[m_Offset + i]) << (8 * i));
    m_Offset += sizeof(T);
    value = std::bit_cast<T>(bits);
    return true;
}

// Seven bits per byte, at most five bytes; a length beyond the bound or the bytes left is refused.
bool NrbfReader::LengthPrefixedString(std::string& text)
{
    uint32_t length = 0;
    for (int part = 0;; ++part) {
        uint8_t byte = 0;
        if (part == 5 || !Byte(byte))
            return false;
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * part);
        if ((byte & 0x80) == 0)
            break;
    }
    if (length > k_MaxStringLength || length > m_Bytes.size() - m_Offset)
        return false;
    text.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_Offset), length);
    m_Offset += length;
    return true;
}

bool NrbfReader::NewObjectId(int32_t id)
{
    if (id <= 0 || std::find(m_ObjectIds.begin(), m_ObjectIds.end(), id) != m_ObjectIds.end())
        return false;
    m_ObjectIds.push_back(id);
    return true;
}

bool NrbfReader::Header(int32_t& rootId)
{
    int32_t headerId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    return Expect(static_cast<uint8_t>(ENrbfRecordType::SerializedStreamHeader)) && Scalar(rootId) && Scalar(headerId)
        && Scalar(major) && Scalar(minor) && rootId > 0 && major == 1 && minor == 0;
}

bool NrbfReader::Library(int32_t& libraryId)
{
    std::string name;
    return Expect(static_cast<uint8_t>(ENrbfRecordType::BinaryLibrary)) && Scalar(libraryId) && NewObjectId(libraryId)
        && LengthPrefixedString(name);
}

bool NrbfReader::ClassRecord(const NrbfClass& schema, int32_t rootId, int32_t libraryId)
{
    int32_t objectId = 0;
    std::string name;
    int32_t memberCount = 0;
    if (!Expect(static_cast<uint8_t>(ENrbfRecordType::ClassWithMembersAndTypes)) || !Scalar(objectId)
        || objectId != rootId || !NewObjectId(objectId) || !LengthPrefixedString(name) || name != schema.name
        || !Scalar(memberCount) || memberCount < 0 || static_cast<std::size_t>(memberCount) != schema.members.size())
        return false;
    for (const NrbfMember& member : schema.members)
        if (!LengthPrefixedString(name) || name != member.name)
            return false;
    for (const NrbfMember& member : schema.members) {
        const auto binaryType = member.type == ENrbfType::String ? ENrbfBinaryType::String : ENrbfBinaryType::Primitive;
        if (!Expect(static_cast<uint8_t>(binaryType)))
            return false;
    }
    for (const NrbfMember& member : schema.members)
        if (member.type != ENrbfType::String && !Expect(static_cast<uint8_t>(member.type)))
            return false;
    int32_t classLibraryId = 0;
    return Scalar(classLibraryId) && classLibraryId == libraryId;
}

bool NrbfReader::StringMember(std::string& value)
{
    uint8_t recordType = 0;
    int32_t id = 0;
    if (!Byte(recordType) || !Scalar(id))
        return false;
    if (recordType == static_cast<uint8_t>(ENrbfRecordType::MemberReference)) {
        const auto found = m_Strings.find(id);
        if (found == m_Strings.end())
            return false;
        value = found->second;
        return true;
    }
    if (recordType != static_cast<uint8_t>(ENrbfRecordType::BinaryObjectString) || !NewObjectId(id)
        || !LengthPrefixedString(value))
        return false;
    m_Strings.emplace(id, value);
    return true;
}

bool NrbfReader::PrimitiveMember(ENrbfType type, NrbfValue& value)
{
    const auto read = [&]<typename T>(T initial) {
        T v = initial;
        if (!Scalar(v))
            return false;
        value = v;
        return true;
    };
    switch (type) {
    case ENrbfType::Boolean: {
        uint8_t byte = 0;
        if (!Byte(byte) || byte > 1)
            return false;
        value = byte == 1;
        return true;
    }
    case ENrbfType::Byte:
        return read(uint8_t {});
    case ENrbfType::Int16:
        return read(int16_t {});
    case ENrbfType::Int32:
        return read(int32_t {});
    case ENrbfType::Int64:
        return read(int64_t {});
    case ENrbfType::Single:
        return read(float {});
    case ENrbfType::UInt16:
        return read(uint16_t {});
    case ENrbfType::UInt32:
        return read(uint32_t {});
    case ENrbfType::UInt64:
        return read(uint64_t {});
    case ENrbfType::String:
        return false;
    }
    return false;
}

}
