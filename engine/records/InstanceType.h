#pragma once

#include <cstdint>

namespace engine::records {

// The kinds of instance that GetInstanceList and GetInstanceData take.
enum class InstanceType : int32_t
{
    World = 0,
    Player = 1,
    Country = 2,
    Cards_USSRHand = 3,
    Cards_USHand = 4,
    Cards_Deck = 5,
    Cards_Discarded = 6,
    Cards_Removed = 7,
    Cards_InPlay = 8,
    Cards_USSRHeadline = 9,
    Cards_USHeadline = 10,
    Cards_Resolving = 11,
    Cards_Revealed = 12,
};

}
