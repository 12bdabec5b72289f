#pragma once

#include "engine/records/RecordIo.h"
#include "engine/records/SelectionHint.h"

namespace engine::records {

// One entry of an option list as the option callback delivers it. A choice goes back by the
// option's position in the list, not by optionIndex.
struct GameOption
{
    KELVOR_RECORD(GameOption, 64)

    static constexpr std::size_t k_TextWidth = 55;

    int32_t optionIndex { 0 };
    // A country id (3 to 87) or a card instance id (card number + 100); 0 = none.
    uint16_t selectionID { 0 };
    SelectionHint selectionHint { SelectionHint::NONE };
    uint8_t isHidden { 0 };
    std::string optionText {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.optionIndex);
        v.Field(4, r.selectionID);
        v.Field(6, r.selectionHint);
        v.Field(8, r.isHidden);
        v.Text(9, r.optionText, k_TextWidth);
    }
};
static_assert(IsSoundLayout<GameOption>());

}
