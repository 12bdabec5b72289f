#pragma once

#include <cstdint>

namespace motion {

// Which drawing a card shows; a card locator names the one its cards take. DISPLAY_NONE leaves
// the card's drawing as it is.
enum class EKelvorCardDisplayState : int32_t
{
    DISPLAY_NONE = 0,
    DISPLAY_FULL = 1,
    DISPLAY_DOUBLEHALF = 2,
    DISPLAY_HALF = 3,
    DISPLAY_ICON = 4,
};

}
