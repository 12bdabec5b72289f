#pragma once

#include "engine/records/RecordIo.h"

#include <string>

namespace engine::records::testing {

// Gives every field of a record a distinct value derived from its offset, and every count its
// capacity, so a round trip shows any field that is dropped, moved or cut.
class RecordFiller
{
public:
    explicit RecordFiller(std::size_t base = 0) : m_Base(base) { }

    template <typename T>
    void Field(std::size_t offset, T& value) const
    {
        const std::size_t at = m_Base + offset;
        if constexpr (LayoutRecord<T>)
            T::Layout(value, RecordFiller(at));
        else if constexpr (IsStdArray<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i)
                RecordFiller(at + i * WireSize<typename T::value_type>()).Field(0, value[i]);
        } else if constexpr (std::is_enum_v<T>)
            value = static_cast<T>(static_cast<std::underlying_type_t<T>>(at % 100 + 1));
        else if constexpr (std::is_floating_point_v<T>)
            value = static_cast<T>(at) + 0.25f;
        else
            value = static_cast<T>(at % 100 + 1);
    }

    template <typename T>
    void Count(std::size_t, T& value, T limit) const
    {
        value = limit;
    }

    void Text(std::size_t offset, std::string& value, std::size_t width) const
    {
        value = "t" + std::to_string(m_Base + offset);
        value.resize(std::min(value.size(), width - 1));
    }

private:
    std::size_t m_Base { 0 };
};

// Counts the bytes that a record's fields cover.
class RecordCoverage
{
public:
    template <typename T>
    void Field(std::size_t, const T&)
    {
        m_Bytes += WireSize<T>();
    }
    template <typename T>
    void Count(std::size_t offset, const T& value, T)
    {
        Field(offset, value);
    }
    void Text(std::size_t, const std::string&, std::size_t width) { m_Bytes += width; }

    std::size_t m_Bytes { 0 };
};

template <typename T>
T FilledRecord()
{
    T record {};
    T::Layout(record, RecordFiller());
    return record;
}

template <typename T>
std::size_t CoveredBytes()
{
    const T record {};
    RecordCoverage coverage;
    T::Layout(record, coverage);
    return coverage.m_Bytes;
}

}
