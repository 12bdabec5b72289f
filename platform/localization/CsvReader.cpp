#include "platform/localization/CsvReader.h"

namespace platform::localization {

std::optional<CsvReader::Line> CsvReader::ParseNextEntry()
{
    if (m_ParseIndex >= m_CSVBytes.size())
        return std::nullopt;
    return ParseCsvLine(m_CSVBytes, m_ParseIndex);
}

CsvReader::Line CsvReader::ParseCsvLine(std::string_view bytes, size_t& parseIndex)
{
    Line line;
    size_t field = 0;
    bool bQuoted = false;
    bool bFieldStarted = false;
    auto append = [&](char c) {
        bFieldStarted = true;
        if (field < k_maxFields)
            line[field].push_back(c);
    };
    while (parseIndex < bytes.size()) {
        const char c = bytes[parseIndex++];
        if (c == '\r')
            continue;
        if (c == '"') {
            // A quote that opens a field opens quotation even when another follows it.
            const bool bOpensField = !bQuoted && !bFieldStarted;
            if (!bOpensField && parseIndex < bytes.size() && bytes[parseIndex] == '"') {
                append('"');
                ++parseIndex;
            } else {
                bQuoted = !bQuoted;
                bFieldStarted = true;
            }
            continue;
        }
        if (!bQuoted && c == '\n')
            break;
        if (!bQuoted && c == ',') {
            ++field;
            bFieldStarted = false;
            continue;
        }
        append(c);
    }
    return line;
}

}
