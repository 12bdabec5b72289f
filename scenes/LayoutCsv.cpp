/*
 * Turns layout text into trimmed fields and hands them row by row to a caller's reader, stopping
 * at the first fault. The fields are views into the text given to ReadRows, so that text must
 * outlive whatever a reader keeps.
 */
#include "scenes/LayoutCsv.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace scenes {

std::string_view LayoutCsv::Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

LayoutCsv::Fields LayoutCsv::SplitFields(std::string_view line)
{
    Fields fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(
            Trim(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        // A trailing comma yields a last empty field: "a,b," gives "a", "b" and "".
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

std::optional<std::string> LayoutCsv::ReadRows(std::string_view text, const RowReader& reader)
{
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline gives npos, which min turns into the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before the skip, so blank and comment lines keep the number true to the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        if (std::optional<std::string> fault = reader(SplitFields(line)))
            return "line " + std::to_string(lineNumber) + ": " + *fault;
    }
    return std::nullopt;
}

std::optional<std::string> LayoutCsv::ReadFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

}
