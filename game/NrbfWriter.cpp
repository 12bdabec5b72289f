/*
 * Encodes stream records by appending them to one growing byte vector, with no checks on ids,
 * order or matching counts. The caller supplies a valid sequence: header, library, class records
 * each followed by their member values, arrays followed by their cells, and the end record. The
 * layouts mirror what NrbfReader expects, so a change to a record here needs the same change
 * there.
 */
#include "game/NrbfWriter.h"

#include "game/NrbfRecordType.h"

#include "engine/records/LittleEndian.h"

#include <bit>
#include <type_traits>

namespace game {

// The value's bits are reinterpreted as an unsigned integer of equal width, so floats and negative
// numbers go out bit for bit.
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
    // 300 goes out as AC 02: the low seven bits are 44, marked with 0x80, and 300 >> 7 leaves 2.
    // Testing at the end of the loop gives an empty string its single zero byte. No limit applies
    // here, but NrbfReader refuses text above k_MaxStringLength.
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
    // Major version 1 and minor version 0, the only pair StreamStart accepts.
    Scalar(int32_t { 1 });
    Scalar(int32_t { 0 });
}

// The library's id must differ from all object, array and string ids, as the reader keeps them in
// one set.
void NrbfWriter::BinaryLibrary(int32_t libraryId, std::string_view name)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::BinaryLibrary));
    Scalar(libraryId);
    LengthPrefixedString(name);
}

void NrbfWriter::ClassInfo(int32_t objectId, const NrbfClass& schema)
{
    Scalar(objectId);
    LengthPrefixedString(schema.name);
    Scalar(static_cast<int32_t>(schema.members.size()));
    for (const NrbfMember& member : schema.members)
        LengthPrefixedString(member.name);
}

void NrbfWriter::MemberTypeInfo(const NrbfClass& schema, int32_t libraryId)
{
    for (const NrbfMember& member : schema.members)
        Byte(static_cast<uint8_t>(BinaryTypeOf(member.type)));
    // Details follow only after the binary types of all members. A primitive adds its type code, a
    // class its name and library id, and a string nothing.
    for (const NrbfMember& member : schema.members) {
        if (member.type == ENrbfType::Class) {
            LengthPrefixedString(member.className);
            Scalar(libraryId);
        } else if (member.type != ENrbfType::String)
            Byte(static_cast<uint8_t>(member.type));
    }
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, const NrbfClass& schema, int32_t libraryId)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::ClassWithMembersAndTypes));
    ClassInfo(objectId, schema);
    MemberTypeInfo(schema, libraryId);
    // The class's own library comes last, after the member types; the system class record has no
    // such field.
    Scalar(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, const NrbfClass& schema, int32_t memberLibraryId)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::SystemClassWithMembersAndTypes));
    ClassInfo(objectId, schema);
    MemberTypeInfo(schema, memberLibraryId);
}

// Member names and types are not repeated, so the values that follow must keep the order of the
// record metadataId names.
void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::ClassWithId));
    Scalar(objectId);
    Scalar(metadataId);
}

void NrbfWriter::ClassArray(int32_t objectId, int32_t length, std::string_view elementClass, int32_t libraryId)
{
    Byte(static_cast<uint8_t>(ENrbfRecordType::BinaryArray));
    Scalar(objectId);
    Byte(static_cast<uint8_t>(ENrbfArrayType::Single));
    // The rank, which the reader requires to be 1.
    Scalar(int32_t { 1 });
    // Counts all cells, including those later written as nulls.
    Scalar(length);
    Byte(static_cast<uint8_t>(ENrbfBinaryType::Class));
    LengthPrefixedString(elementClass);
    Scalar(libraryId);
}

void NrbfWriter::Nulls(int32_t count)
{
    // Nothing is written for an empty run; the reader rejects a null run of zero.
    if (count <= 0)
        return;
    if (count == 1) {
        Byte(static_cast<uint8_t>(ENrbfRecordType::ObjectNull));
    } else if (count < 256) {
        // A run of 255 still fits the one-byte count and takes two bytes in all; 256 needs the
        // four-byte count and takes five.
        Byte(static_cast<uint8_t>(ENrbfRecordType::ObjectNullMultiple256));
        Byte(static_cast<uint8_t>(count));
    } else {
        Byte(static_cast<uint8_t>(ENrbfRecordType::ObjectNullMultiple));
        Scalar(count);
    }
}

// Registers the text under objectId, which a later MemberReference can name instead of repeating
// it.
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
            // A bool becomes one byte, 1 or 0, the only values the reader takes. A string
            // alternative writes nothing.
            if constexpr (std::is_same_v<T, bool>)
                Byte(v ? 1 : 0);
            else if constexpr (!std::is_same_v<T, std::string>)
                Scalar(v);
        },
        value);
}

}
