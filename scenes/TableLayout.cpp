/*
 * Reads the table's layout from text and refuses it as a whole at the first fault. Load reads the
 * file and passes its text to Parse, which feeds each row to ReadPlace and then checks that no
 * place is missing. Faults travel as optional strings, where an empty one means success, and are
 * logged in one spot.
 */
#include "scenes/TableLayout.h"

#include "platform/log/Log.h"
#include "scenes/LayoutCsv.h"

#include <algorithm>

namespace scenes {

namespace {

// Has static storage, so Get can return a reference to it for an unknown name.
constexpr TableLayout::Rect k_Nowhere {};

std::optional<std::string> ReadPlace(const LayoutCsv::Fields& fields,
                                     std::map<std::string, TableLayout::Rect, std::less<>>& places)
{
    if (fields[0] != "place")
        return "unknown row kind '" + std::string(fields[0]) + "'";
    // Six fields: the row kind and the five named in the message.
    if (fields.size() != 6)
        return "a place row has name, left, top, width and height";
    const std::string_view name = fields[1];
    if (std::find(TableLayout::k_Places.begin(), TableLayout::k_Places.end(), name) == TableLayout::k_Places.end())
        return "unknown place '" + std::string(name) + "'";
    if (places.contains(name))
        return "place " + std::string(name) + " given twice";
    const auto x = LayoutCsv::ParseNumber<float>(fields[2]);
    const auto y = LayoutCsv::ParseNumber<float>(fields[3]);
    const auto width = LayoutCsv::ParseNumber<float>(fields[4]);
    const auto height = LayoutCsv::ParseNumber<float>(fields[5]);
    if (!x || !y || !width || !height)
        return "place " + std::string(name) + " has a field that is not a number";
    // Touching the edge is allowed: left 1580 with width 340 gives 1920 and passes, while width
    // 341 is refused.
    if (*width <= 0 || *height <= 0 || *x < 0 || *y < 0 || *x + *width > TableLayout::k_Width
        || *y + *height > TableLayout::k_Height)
        return "place " + std::string(name) + " is empty or leaves the canvas";
    places.emplace(std::string(name), TableLayout::Rect { *x, *y, *width, *height });
    return std::nullopt;
}

}

std::optional<TableLayout> TableLayout::Parse(std::string_view text)
{
    TableLayout layout;
    std::optional<std::string> fault = LayoutCsv::ReadRows(
        text, [&layout](const LayoutCsv::Fields& fields) { return ReadPlace(fields, layout.m_places); });
    // Looked at only when the rows themselves were in order, so a row fault is not hidden by a
    // missing place.
    if (!fault)
        for (const char* name : k_Places)
            if (!layout.m_places.contains(std::string_view(name))) {
                fault = std::string("place ") + name + " is missing";
                break;
            }
    if (fault) {
        platform::log::Error("TableLayout: {}; layout refused", *fault);
        return std::nullopt;
    }
    return layout;
}

std::optional<TableLayout> TableLayout::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> text = LayoutCsv::ReadFile(file.string());
    if (!text) {
        platform::log::Error("TableLayout: cannot read '{}'", file.string());
        return std::nullopt;
    }
    return Parse(*text);
}

// The reference points into this layout's map, so it must not outlive the layout.
const TableLayout::Rect& TableLayout::Get(std::string_view name) const
{
    const auto found = m_places.find(name);
    return found != m_places.end() ? found->second : k_Nowhere;
}

}
