#include "game/NrbfWriter.h"

#include "game/NrbfRecordType.h"

#include "engine/records/LittleEndian.h"

#include <bit>
#include <type_traits>

namespace game {

template <typename T>
void NrbfWriter::Scalar(T value)
{
    using Bits = std::conditional_t<
        sizeof(T) == 8, uint64_t,
        std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>;
    engine::records::AppendLittleEndian(m_Bytes, std::bit_cast<Bits>(value), sizeof(T));
}

// The length goes out seven bits at a time, low bits first, the high bit marking more to come.
void NrbfWriter::LengthPrefixedString(std::string_view text)
{
    auto length = static_cast<uint32_t>(text.size());
    do {
        uint8_t part = length & 0x7F;
        length >>= 7;
        if (length != 0)
            part |= 0x80;
        Byte(part);
    } while (length != 0);
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
}

void NrbfWriter::SerializationHeader(int32_t rootId, int32_t headerId)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::SerializedStreamHeader));
    Scalar(rootId);
    Scalar(headerId);
    Scalar(int32_t { 1 });
    Scalar(int32_t { 0 });
}

void NrbfWriter::BinaryLibrary(int32_t libraryId, std::string_view name)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::BinaryLibrary));
    Scalar(libraryId);
    LengthPrefixedString(name);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, const NrbfClass& schema, int32_t libraryId)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::ClassWithMembersAndTypes));
    Scalar(objectId);
    LengthPrefixedString(schema.name);
    Scalar(static_cast<int32_t>(schema.members.size()));
    for (const NrbfMember& member : schema.members)
        LengthPrefixedString(member.name);
    for (const NrbfMember& member : schema.members)
        Byte(static_cast<uint8_t>(member.type == ENrbfType::String ? ENrbfBinaryType::String
                                                                   : ENrbfBinaryType::Primitive));
    for (const NrbfMember& member : schema.members)
        if (member.type != ENrbfType::String)
            Byte(static_cast<uint8_t>(member.type));
    Scalar(libraryId);
}

void NrbfWriter::ObjectString(int32_t objectId, std::string_view value)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::BinaryObjectString));
    Scalar(objectId);
    LengthPrefixedString(value);
}

void NrbfWriter::MemberReference(int32_t idRef)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::MemberReference));
    Scalar(idRef);
}

void NrbfWriter::MessageEnd()
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::MessageEnd));
}

void NrbfWriter::Primitive(const NrbfValue& value)
{
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                Byte(v ? 1 : 0);
            else if constexpr (!std::is_same_v<T, std::string>)
                Scalar(v);
        },
        value);
}

}
