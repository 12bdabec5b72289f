#pragma once

#include "engine/records/LittleEndian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::records {

using ByteSpan = std::span<std::byte>;
using ConstByteSpan = std::span<const std::byte>;

// Every record names its fields once, in a static Layout(record, visitor) that calls
//   v.Field(offset, member)          integers, enums, floats, fixed arrays, nested records
//   v.Text(offset, member, width)    a NUL-terminated UTF-8 text inside width bytes
//   v.Count(offset, member, limit)   a used-entries count, clamped to its array's capacity
// The reader, the writer and the compile-time layout check below are visitors over that list, so
// the byte layout is written down exactly once per record.
template <typename T>
concept LayoutRecord = requires
{
    T::k_Size;
};

template <typename T>
struct IsStdArray : std::false_type
{ };
template <typename E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type
{ };

template <typename T>
constexpr std::size_t WireSize()
{
    if constexpr (LayoutRecord<T>)
        return T::k_Size;
    else if constexpr (IsStdArray<T>::value)
        return std::tuple_size_v<T> * WireSize<typename T::value_type>();
    else
        return sizeof(T);
}

template <typename T>
constexpr std::size_t WireAlign()
{
    if constexpr (LayoutRecord<T>)
        return T::k_Size % 4 == 0 ? 4 : (T::k_Size % 2 == 0 ? 2 : 1);
    else if constexpr (IsStdArray<T>::value)
        return WireAlign<typename T::value_type>();
    else
        return sizeof(T);
}

// The longest prefix of text that fits maxBytes without splitting a UTF-8 sequence.
constexpr std::string_view CutUtf8(std::string_view text, std::size_t maxBytes)
{
    text = text.substr(0, text.find('\0'));
    if (text.size() <= maxBytes)
        return text;
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

// Reads fields from a byte span; bytes past the span's end read as zero, so a short buffer yields
// zeros and empty texts rather than an overrun.
class RecordReader
{
public:
    explicit RecordReader(ConstByteSpan bytes, std::size_t base = 0) : m_Bytes(bytes), m_Base(base) { }

    template <typename T>
    void Field(std::size_t offset, T& value) const
    {
        const std::size_t at = m_Base + offset;
        if constexpr (LayoutRecord<T>)
            T::Layout(value, RecordReader(m_Bytes, at));
        else if constexpr (IsStdArray<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i)
                RecordReader(m_Bytes, at + i * WireSize<typename T::value_type>()).Field(0, value[i]);
        } else if constexpr (std::is_enum_v<T>)
            value = static_cast<T>(Scalar<std::underlying_type_t<T>>(at));
        else if constexpr (std::is_floating_point_v<T>)
            value = std::bit_cast<T>(Scalar<uint32_t>(at));
        else
            value = Scalar<T>(at);
    }

    template <typename T>
    void Count(std::size_t offset, T& value, T limit) const
    {
        Field(offset, value);
        value = std::clamp<T>(value, 0, limit);
    }

    void Text(std::size_t offset, std::string& value, std::size_t width) const
    {
        value.clear();
        for (std::size_t i = 0; i < width; ++i) {
            const char c = static_cast<char>(Byte(m_Base + offset + i));
            if (c == '\0')
                break;
            value.push_back(c);
        }
    }

private:
    std::byte Byte(std::size_t at) const { return at < m_Bytes.size() ? m_Bytes[at] : std::byte { 0 }; }

    template <typename T>
    T Scalar(std::size_t at) const
    {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(ReadLittleEndian(m_Bytes, at, sizeof(T))));
    }

    ConstByteSpan m_Bytes;
    std::size_t m_Base { 0 };
};

// Writes fields into a byte span; bytes past the span's end are dropped.
class RecordWriter
{
public:
    explicit RecordWriter(ByteSpan bytes, std::size_t base = 0) : m_Bytes(bytes), m_Base(base) { }

    template <typename T>
    void Field(std::size_t offset, const T& value) const
    {
        const std::size_t at = m_Base + offset;
        if constexpr (LayoutRecord<T>)
            T::Layout(value, RecordWriter(m_Bytes, at));
        else if constexpr (IsStdArray<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i)
                RecordWriter(m_Bytes, at + i * WireSize<typename T::value_type>()).Field(0, value[i]);
        } else if constexpr (std::is_enum_v<T>)
            Scalar(at, static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_floating_point_v<T>)
            Scalar(at, std::bit_cast<uint32_t>(value));
        else
            Scalar(at, value);
    }

    template <typename T>
    void Count(std::size_t offset, const T& value, T limit) const
    {
        Field(offset, std::clamp<T>(value, 0, limit));
    }

    // At most width - 1 bytes, cut on a character boundary, then NUL filling the rest of the field.
    void Text(std::size_t offset, const std::string& value, std::size_t width) const
    {
        if (width == 0)
            return;
        const std::string_view text = CutUtf8(value, width - 1);
        for (std::size_t i = 0; i < width; ++i)
            Put(m_Base + offset + i, i < text.size() ? static_cast<std::byte>(text[i]) : std::byte { 0 });
    }

private:
    void Put(std::size_t at, std::byte value) const
    {
        if (at < m_Bytes.size())
            m_Bytes[at] = value;
    }

    template <typename T>
    void Scalar(std::size_t at, T value) const
    {
        WriteLittleEndian(m_Bytes, at, static_cast<std::make_unsigned_t<T>>(value), sizeof(T));
    }

    ByteSpan m_Bytes;
    std::size_t m_Base { 0 };
};

// Compile-time proof that a Layout is sound: fields ascend without overlap, sit at their natural
// alignment and end inside the record, whose size is a multiple of its widest field.
class LayoutChecker
{
public:
    template <typename T>
    constexpr void Field(std::size_t offset, const T&)
    {
        Add(offset, WireSize<T>(), WireAlign<T>());
    }

    template <typename T>
    constexpr void Count(std::size_t offset, const T& value, T)
    {
        Field(offset, value);
    }

    constexpr void Text(std::size_t offset, const std::string&, std::size_t width) { Add(offset, width, 1); }

    bool m_bSound { true };
    std::size_t m_End { 0 };
    std::size_t m_WidestAlign { 1 };

private:
    constexpr void Add(std::size_t offset, std::size_t size, std::size_t align)
    {
        if (offset < m_End || offset % align != 0)
            m_bSound = false;
        m_End = offset + size;
        m_WidestAlign = std::max(m_WidestAlign, align);
    }
};

template <LayoutRecord T>
constexpr bool IsSoundLayout()
{
#if defined(__clang__) && __clang_major__ < 15
    // Clang 14 (the fuzz build) cannot build libstdc++'s std::string in a constant expression;
    // the gcc build checks every layout.
    return true;
#else
    T record {};
    LayoutChecker checker;
    T::Layout(std::as_const(record), checker);
    return checker.m_bSound && checker.m_End <= T::k_Size && T::k_Size % checker.m_WidestAlign == 0;
#endif
}

template <LayoutRecord T>
T ReadRecord(ConstByteSpan bytes)
{
    T record {};
    T::Layout(record, RecordReader(bytes));
    return record;
}

// Zero-fills the record's bytes first, so gaps between fields are written as zero.
template <LayoutRecord T>
void WriteRecord(const T& record, ByteSpan bytes)
{
    std::fill_n(bytes.begin(), std::min(bytes.size(), T::k_Size), std::byte { 0 });
    T::Layout(record, RecordWriter(bytes));
}

// count records laid end to end; the count is clamped to what the span holds.
template <LayoutRecord T>
std::vector<T> ReadRecords(ConstByteSpan bytes, int64_t count)
{
    const auto fits = static_cast<int64_t>(bytes.size() / T::k_Size);
    std::vector<T> records(static_cast<std::size_t>(std::clamp<int64_t>(count, 0, fits)));
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = ReadRecord<T>(bytes.subspan(i * T::k_Size, T::k_Size));
    return records;
}

// Writes as many whole records as the span holds and answers how many.
template <LayoutRecord T>
std::size_t WriteRecords(std::span<const T> records, ByteSpan bytes)
{
    const std::size_t count = std::min(records.size(), bytes.size() / T::k_Size);
    for (std::size_t i = 0; i < count; ++i)
        WriteRecord(records[i], bytes.subspan(i * T::k_Size, T::k_Size));
    return count;
}

template <LayoutRecord T>
std::vector<std::byte> ToBytes(const T& record)
{
    std::vector<std::byte> bytes(T::k_Size);
    WriteRecord(record, bytes);
    return bytes;
}

}

// The members every record carries: its native size, its reader and writer, and equality.
#define KELVOR_RECORD(Type, Size)                                                                                      \
    static constexpr std::size_t k_Size = Size;                                                                        \
    static Type Read(::engine::records::ConstByteSpan bytes)                                                           \
    {                                                                                                                  \
        return ::engine::records::ReadRecord<Type>(bytes);                                                             \
    }                                                                                                                  \
    void Write(::engine::records::ByteSpan bytes) const                                                                \
    {                                                                                                                  \
        ::engine::records::WriteRecord(*this, bytes);                                                                  \
    }                                                                                                                  \
    bool operator==(const Type&) const = default;
