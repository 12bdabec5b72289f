/*
 * Decodes a stream by checking each record against the schema the caller passes, rather than
 * discovering the layout from the bytes. The public calls advance one shared offset, so they must
 * come in stream order: StreamStart, then ObjectOf and the members of each object, ClassArray and
 * Nulls where arrays occur, and StreamEnd last. Ids, strings and class names gathered on the way
 * let later records refer back to earlier ones. After a false result the offset stays wherever
 * reading stopped, so the walk cannot be resumed.
 */
#include "game/NrbfReader.h"

#include "game/NrbfRecordType.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace game {

std::optional<std::vector<NrbfValue>> NrbfReader::ReadObject(std::span<const uint8_t> bytes, const NrbfClass& schema)
{
    NrbfReader reader(bytes);
    if (!reader.StreamStart() || !reader.ObjectOf(schema))
        return std::nullopt;
    // Values keep the index of their schema member. A schema with a Class member yields nothing,
    // because Member refuses that type.
    std::vector<NrbfValue> values(schema.members.size());
    for (std::size_t i = 0; i < schema.members.size(); ++i)
        if (!reader.Member(schema.members[i].type, values[i]))
            return std::nullopt;
    // StreamEnd only checks the end record itself, so bytes trailing after it are caught by
    // comparing the offset with the size.
    if (!reader.StreamEnd() || reader.m_Offset != bytes.size())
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

bool NrbfReader::Peek(uint8_t& value) const
{
    if (m_Offset >= m_Bytes.size())
        return false;
    value = m_Bytes[m_Offset];
    return true;
}

// Consumes the byte even when it differs from the expected one; callers treat a mismatch as the
// end of reading.
bool NrbfReader::Expect(uint8_t value)
{
    uint8_t found = 0;
    return Byte(found) && found == value;
}

template <typename T>
bool NrbfReader::Scalar(T& value)
{
    // The subtraction cannot wrap, because every advance of m_Offset is checked first and it never
    // passes the size.
    if (m_Bytes.size() - m_Offset < sizeof(T))
        return false;
    using Bits = std::conditional_t<
        sizeof(T) == 8, uint64_t,
        std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>;
    Bits bits = 0;
    // Least significant byte first, whatever the host's byte order: 2C 01 00 00 gives 0x2C + (0x01
    // << 8) = 300. Widening to Bits before the shift matters for eight-byte values, where a
    // promoted int could not be shifted by 32 or more.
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
    // The bytes AC 02 give 0x2C, then 2 << 7 = 256, together 300. A fifth byte that still has its
    // high bit set leads to part 5 and fails there without reading on.
    for (int part = 0;; ++part) {
        uint8_t byte = 0;
        if (part == 5 || !Byte(byte))
            return false;
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * part);
        if ((byte & 0x80) == 0)
            break;
    }
    // Checked before the text is copied, so a damaged length can neither read past the end nor
    // cause a large allocation.
    if (length > k_MaxStringLength || length > m_Bytes.size() - m_Offset)
        return false;
    text.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_Offset), length);
    m_Offset += length;
    return true;
}

// The library, objects, arrays and strings share one id space, so a number used by one cannot be
// reused by another.
bool NrbfReader::NewObjectId(int32_t id)
{
    if (id <= 0 || std::find(m_ObjectIds.begin(), m_ObjectIds.end(), id) != m_ObjectIds.end())
        return false;
    m_ObjectIds.push_back(id);
    return true;
}

bool NrbfReader::StreamStart()
{
    int32_t headerId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    std::string name;
    // The && chain follows the byte order of the two records, so its reads cannot be rearranged.
    // The header id and the library name are read only to move past them; their values are not
    // compared with anything.
    return Expect(static_cast<uint8_t>(ENrbfRecordType::SerializedStreamHeader)) && Scalar(m_RootId) && Scalar(headerId)
        && Scalar(major) && Scalar(minor) && m_RootId > 0 && major == 1 && minor == 0
        && Expect(static_cast<uint8_t>(ENrbfRecordType::BinaryLibrary)) && Scalar(m_LibraryId)
        && NewObjectId(m_LibraryId) && LengthPrefixedString(name);
}

bool NrbfReader::ObjectOf(const NrbfClass& schema, bool bSystemClass)
{
    uint8_t recordType = 0;
    if (!Peek(recordType))
        return false;
    // Only peeked so far, so ClassRecord can still consume the type byte itself.
    if (recordType != static_cast<uint8_t>(ENrbfRecordType::ClassWithId))
        return ClassRecord(schema, bSystemClass);
    int32_t objectId = 0;
    int32_t metadataId = 0;
    ++m_Offset;
    if (!Scalar(objectId) || !Scalar(metadataId) || !NewObjectId(objectId))
        return false;
    // A repeating record carries no member list, so the class name stored under metadataId is what
    // ties it to the schema. As the first object it fails, since no class record is stored yet.
    const auto found = m_ClassRecords.find(metadataId);
    return found != m_ClassRecords.end() && found->second == schema.name;
}

bool NrbfReader::ClassRecord(const NrbfClass& schema, bool bSystemClass)
{
    const auto recordType
        = bSystemClass ? ENrbfRecordType::SystemClassWithMembersAndTypes : ENrbfRecordType::ClassWithMembersAndTypes;
    int32_t objectId = 0;
    std::string name;
    int32_t memberCount = 0;
    // The first object of a stream is its root.
    const bool bRoot = m_ClassRecords.empty() && m_Strings.empty() && m_ObjectIds.size() == 1;
    // At the root, m_ObjectIds holds just the library's id, and the object's id must be the one
    // the header announced. Requiring equal member counts lets the loops below walk the schema in
    // step with the stream.
    if (!Expect(static_cast<uint8_t>(recordType)) || !Scalar(objectId) || (bRoot && objectId != m_RootId)
        || !NewObjectId(objectId) || !LengthPrefixedString(name) || name != schema.name || !Scalar(memberCount)
        || memberCount < 0 || static_cast<std::size_t>(memberCount) != schema.members.size())
        return false;
    for (const NrbfMember& member : schema.members)
        if (!LengthPrefixedString(name) || name != member.name)
            return false;
    // Names, binary types and type details are three separate runs over all members, not one group
    // per member. For an Int32 and a String member the types are 0 and 1, and the details are a
    // single 8, as a string adds none.
    for (const NrbfMember& member : schema.members)
        if (!Expect(static_cast<uint8_t>(BinaryTypeOf(member.type))))
            return false;
    for (const NrbfMember& member : schema.members) {
        if (member.type == ENrbfType::Class) {
            int32_t memberLibraryId = 0;
            if (!LengthPrefixedString(name) || name != member.className || !Scalar(memberLibraryId)
                || memberLibraryId != m_LibraryId)
                return false;
        } else if (member.type != ENrbfType::String && !Expect(static_cast<uint8_t>(member.type)))
            return false;
    }
    // A system class record ends after its member types; reading a library id there would swallow
    // the start of its first member.
    int32_t classLibraryId = 0;
    if (!bSystemClass && (!Scalar(classLibraryId) || classLibraryId != m_LibraryId))
        return false;
    // Stored only once the whole record has matched, so a later ClassWithId can rely on it.
    m_ClassRecords.emplace(objectId, schema.name);
    return true;
}

bool NrbfReader::Member(ENrbfType type, NrbfValue& value)
{
    // A nested object is read by calling ObjectOf and then its own members, not as a single value.
    if (type == ENrbfType::Class)
        return false;
    if (type != ENrbfType::String)
        return PrimitiveMember(type, value);
    std::string text;
    if (!StringMember(text))
        return false;
    value = std::move(text);
    return true;
}

// The length is written before its bounds are tested, so it means something only when the result
// is true. The cells are left for the caller to read.
bool NrbfReader::ClassArray(std::string_view elementClass, int32_t& length)
{
    int32_t objectId = 0;
    int32_t rank = 0;
    std::string name;
    int32_t libraryId = 0;
    return Expect(static_cast<uint8_t>(ENrbfRecordType::BinaryArray)) && Scalar(objectId) && NewObjectId(objectId)
        && Expect(static_cast<uint8_t>(ENrbfArrayType::Single)) && Scalar(rank) && rank == 1 && Scalar(length)
        && length >= 0 && length <= k_MaxArrayLength && Expect(static_cast<uint8_t>(ENrbfBinaryType::Class))
        && LengthPrefixedString(name) && name == elementClass && Scalar(libraryId) && libraryId == m_LibraryId;
}

bool NrbfReader::Nulls(int32_t& count)
{
    uint8_t recordType = 0;
    if (!Peek(recordType))
        return false;
    // For a record that is not a null, count stays 0 and the offset does not move, so ObjectOf can
    // read that record next.
    count = 0;
    switch (static_cast<ENrbfRecordType>(recordType)) {
    case ENrbfRecordType::ObjectNull:
        ++m_Offset;
        count = 1;
        return true;
    case ENrbfRecordType::ObjectNullMultiple256: {
        uint8_t small = 0;
        ++m_Offset;
        // A run of zero is refused because 0 already tells the caller that an object follows.
        if (!Byte(small) || small == 0)
            return false;
        count = small;
        return true;
    }
    case ENrbfRecordType::ObjectNullMultiple:
        ++m_Offset;
        return Scalar(count) && count > 0;
    default:
        return true;
    }
}

bool NrbfReader::StreamEnd()
{
    return Expect(static_cast<uint8_t>(ENrbfRecordType::MessageEnd));
}

bool NrbfReader::StringMember(std::string& value)
{
    uint8_t recordType = 0;
    int32_t id = 0;
    // Both accepted records have the id right after the type byte, so it is read before they are
    // told apart. A null record is refused here.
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
    // Kept by id so that later member references can resolve to this text.
    m_Strings.emplace(id, value);
    return true;
}

bool NrbfReader::PrimitiveMember(ENrbfType type, NrbfValue& value)
{
    // The argument only selects T; the variant then holds exactly the alternative of that width
    // and signedness.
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
        // Storing the comparison selects the bool alternative; storing the byte would select
        // uint8_t.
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
