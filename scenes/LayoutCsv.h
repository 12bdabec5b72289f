#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace scenes {

// The comma-separated rows of the layout files under assets/layout/: one row a line, fields
// trimmed, blank lines and lines starting with '#' skipped. The readers refuse a whole file on its
// first bad row, so a scene is never built from half a layout; the fault names the line.
class LayoutCsv
{
public:
    using Fields = std::vector<std::string_view>;
    // The text of the fault, or nothing when the row was taken.
    using RowReader = std::function<std::optional<std::string>(const Fields& fields)>;

    // Reads every row in order; the first fault, prefixed with its line number.
    static std::optional<std::string> ReadRows(std::string_view text, const RowReader& reader);
    // The whole file as text; empty when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);

    static std::string_view Trim(std::string_view text);
    static Fields SplitFields(std::string_view line);

    // The whole field must be the number: "12x" or "" is a fault, not 12 or 0; so are "nan" and
    // "inf", which no range check would refuse.
    template <typename T>
    static std::optional<T> ParseNumber(std::string_view field)
    {
        T value {};
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error != std::errc {} || end != field.data() + field.size())
            return std::nullopt;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value))
                return std::nullopt;
        return value;
    }
};

}
