#pragma once

#include <cstdint>

namespace engine::records {

// Where a card lies; the library fixes the values. Locations 0 to 4 are the instance lists 3 to 7.
enum class ECardLocation : int32_t
{
    NONE = -1,
    FIRST = 0,
    USSRHAND = 0,
    USHAND = 1,
    DECK = 2,
    DISCARDED = 3,
    REMOVED = 4,
    INPLAY = 5,
    USSRHEADLINE = 6,
    USAHEADLINE = 7,
    COUNT = 8,
};

}
