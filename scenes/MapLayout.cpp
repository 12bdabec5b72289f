/*
 * Turns the map's CSV text into a MapLayout, or into nothing when something is wrong. Load reads
 * the file and hands its text to Parse, which lets a RowReader take the rows one by one; the
 * reader fills the layout as it goes and remembers what it has placed, so that a repeat is a
 * fault. After the last row, Finish checks what a single row cannot show, that nothing is absent.
 * Faults travel as optional strings in which empty means success, and Parse logs the fault and
 * drops the half-filled layout.
 */
#include "scenes/MapLayout.h"

#include "platform/log/Log.h"
#include "scenes/LayoutCsv.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace scenes {

namespace {

using Fields = LayoutCsv::Fields;

// Both ends count as inside, so a centre at x 1920 is accepted. A NaN fails the comparisons and so
// counts as outside.
bool InRange(float value, float low, float high)
{
    return value >= low && value <= high;
}

// The name is a string_view, so the comparison goes by text even when the names are plain char
// pointers.
bool IsOneOf(std::string_view name, const auto& names)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Reads one line into the layout; the text of the fault otherwise.
class RowReader
{
public:
    explicit RowReader(MapLayout& layout) : m_layout(layout) { }

    std::optional<std::string> Read(const Fields& fields)
    {
        // Needs at least one field; the row readers check their own count before they touch
        // fields[1] and beyond.
        const std::string_view kind = fields[0];
        if (kind == "country" || kind == "superpower")
            return ReadBox(kind == "country", fields);
        if (kind == "scoring")
            return ReadPanel(fields);
        if (kind == "view")
            return ReadView(fields);
        return "unknown row kind '" + std::string(kind) + "'";
    }

    // What a complete file must have had, checked after its last line.
    std::optional<std::string> Finish() const
    {
        // Stored ids are in range and unique, so the count alone proves that none is absent: 87 -
        // 3 + 1 = 85 boxes.
        const size_t countryCount = MapLayout::k_LastCountry - MapLayout::k_FirstCountry + 1;
        if (m_layout.countries.size() != countryCount)
            return "expected " + std::to_string(countryCount) + " countries, found "
                + std::to_string(m_layout.countries.size());
        if (m_layout.superpowers.size() != 2)
            return "expected both superpower boxes";
        if (m_layout.scoringPanels.size() != MapLayout::k_ScoringPanels.size())
            return "expected " + std::to_string(MapLayout::k_ScoringPanels.size()) + " score panels";
        if (!m_bView)
            return "expected the view band";
        return std::nullopt;
    }

private:
    std::optional<MapLayout::Point> ReadPoint(std::string_view xField, std::string_view yField) const
    {
        // Text that is not a number and a number off the map give the same empty result, so
        // callers report both as a position outside the map.
        const auto x = LayoutCsv::ParseNumber<float>(xField);
        const auto y = LayoutCsv::ParseNumber<float>(yField);
        if (!x || !y || !InRange(*x, 0, MapLayout::k_Width) || !InRange(*y, 0, MapLayout::k_Height))
            return std::nullopt;
        return MapLayout::Point { *x, *y };
    }

    std::optional<std::string> ReadBox(bool bCountry, const Fields& fields)
    {
        if (fields.size() != 4)
            return "a box row has id, x and y";
        const auto id = LayoutCsv::ParseNumber<int32_t>(fields[1]);
        const int32_t first = bCountry ? MapLayout::k_FirstCountry : 1;
        const int32_t last = bCountry ? MapLayout::k_LastCountry : 2;
        if (!id || *id < first || *id > last)
            return "id '" + std::string(fields[1]) + "' out of range";
        // One set serves both kinds of box because their ranges, 1 to 2 and 3 to 87, do not
        // overlap.
        if (!m_ids.insert(*id).second)
            return "id " + std::to_string(*id) + " placed twice";
        const auto centre = ReadPoint(fields[2], fields[3]);
        if (!centre)
            return "position outside the map";
        (bCountry ? m_layout.countries : m_layout.superpowers).push_back({ *id, *centre });
        return std::nullopt;
    }

    std::optional<std::string> ReadPanel(const Fields& fields)
    {
        if (fields.size() != 4)
            return "a score panel row has name, x and y";
        if (!IsOneOf(fields[1], MapLayout::k_ScoringPanels))
            return "unknown score panel '" + std::string(fields[1]) + "'";
        if (!m_panels.insert(std::string(fields[1])).second)
            return "score panel " + std::string(fields[1]) + " placed twice";
        const auto centre = ReadPoint(fields[2], fields[3]);
        if (!centre)
            return "position outside the map";
        m_layout.scoringPanels.push_back({ std::string(fields[1]), *centre });
        return std::nullopt;
    }

    std::optional<std::string> ReadView(const Fields& fields)
    {
        if (fields.size() != 3)
            return "a view row has top and bottom";
        if (m_bView)
            return "view band given twice";
        // The height test also refuses a band given upside down, as its difference is negative.
        // Rows 100 and 360 leave 260, under the 270 needed; 100 and 370 just pass.
        const auto top = LayoutCsv::ParseNumber<float>(fields[1]);
        const auto bottom = LayoutCsv::ParseNumber<float>(fields[2]);
        // The map must keep a band of its own to be seen, and it cannot reach past the screen.
        if (!top || !bottom || !InRange(*top, 0, MapLayout::k_ScreenHeight)
            || !InRange(*bottom, 0, MapLayout::k_ScreenHeight) || *bottom - *top < MapLayout::k_MinViewHeight)
            return "view band outside the screen or too thin";
        m_layout.view = { *top, *bottom };
        m_bView = true;
        return std::nullopt;
    }

    MapLayout& m_layout;
    // The layout's view has usable defaults, so it cannot tell by itself whether a view row was
    // read.
    bool m_bView { false };
    std::set<int32_t> m_ids;
    std::set<std::string> m_panels;
};

}

std::optional<MapLayout> MapLayout::Parse(std::string_view text)
{
    MapLayout layout;
    RowReader reader(layout);
    std::optional<std::string> fault
        = LayoutCsv::ReadRows(text, [&reader](const Fields& fields) { return reader.Read(fields); });
    if (!fault)
        fault = reader.Finish();
    if (fault) {
        platform::log::Error("MapLayout: {}; layout refused", *fault);
        return std::nullopt;
    }
    return layout;
}

std::optional<MapLayout> MapLayout::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> text = LayoutCsv::ReadFile(file.string());
    if (!text) {
        platform::log::Error("MapLayout: cannot read '{}'", file.string());
        return std::nullopt;
    }
    return Parse(*text);
}

const MapLayout::Box* MapLayout::FindBox(int32_t id) const
{
    // The pointer leads into the layout's own vectors, so it holds only while the layout lives and
    // they are not changed.
    for (const auto* boxes : { &countries, &superpowers })
        for (const Box& box : *boxes)
            if (box.id == id)
                return &box;
    return nullptr;
}

}
