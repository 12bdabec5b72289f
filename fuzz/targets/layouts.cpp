// The layout files of the map and the game table, from the data folder: the first input byte
// picks the reader (even: the map, odd: the table), the rest is the file. A layout the reader
// takes must be whole and on its canvas, since the scenes build on it without further checks.
#include "scenes/MapLayout.h"
#include "scenes/TableLayout.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

namespace {

using scenes::MapLayout;
using scenes::TableLayout;

bool OnMap(const MapLayout::Point& point)
{
    return point.x >= 0 && point.x <= MapLayout::k_Width && point.y >= 0 && point.y <= MapLayout::k_Height;
}

void CheckMap(const MapLayout& layout)
{
    std::set<int32_t> ids;
    for (const auto* boxes : { &layout.countries, &layout.superpowers })
        for (const MapLayout::Box& box : *boxes)
            if (!ids.insert(box.id).second || !OnMap(box.centre) || layout.FindBox(box.id) != &box)
                __builtin_trap();
    for (int32_t id = MapLayout::k_FirstCountry; id <= MapLayout::k_LastCountry; ++id)
        if (!layout.FindBox(id))
            __builtin_trap();
    std::set<std::string> panels;
    for (const MapLayout::Panel& panel : layout.scoringPanels)
        if (!panels.insert(panel.name).second || !OnMap(panel.centre))
            __builtin_trap();
    if (panels.size() != MapLayout::k_ScoringPanels.size() || layout.view.Height() < MapLayout::k_MinViewHeight
        || layout.view.top < 0 || layout.view.bottom > MapLayout::k_ScreenHeight)
        __builtin_trap();
}

void CheckTable(const TableLayout& layout)
{
    for (const char* name : TableLayout::k_Places) {
        const TableLayout::Rect& place = layout.Get(name);
        if (!(place.width > 0 && place.height > 0 && place.x >= 0 && place.y >= 0
              && place.x + place.width <= TableLayout::k_Width && place.y + place.height <= TableLayout::k_Height))
            __builtin_trap();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (const auto layout = MapLayout::Parse(text))
            CheckMap(*layout);
    } else if (const auto layout = TableLayout::Parse(text)) {
        CheckTable(*layout);
    }
    return 0;
}
