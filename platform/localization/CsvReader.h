#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::localization {

// Splits comma-separated text into lines of at most 16 fields. Bytes are taken one by one, so
// UTF-8 passes through unchanged. Carriage returns are dropped wherever they stand; a double quote
// switches quotation on and off and is not kept, and two in a row give one double quote; outside
// quotation a line feed ends the line and a comma the field. Fields past the 16th are read and
// dropped.
class CsvReader
{
public:
    static constexpr size_t k_maxFields = 16;
    using Line = std::array<std::string, k_maxFields>;

    explicit CsvReader(std::string bytes) : m_CSVBytes(std::move(bytes)) { }

    // The next line; none once the read position is at or past the end of the data.
    std::optional<Line> ParseNextEntry();
    static Line ParseCsvLine(std::string_view bytes, size_t& parseIndex);

private:
    std::string m_CSVBytes;
    size_t m_ParseIndex { 0 };
};

}
