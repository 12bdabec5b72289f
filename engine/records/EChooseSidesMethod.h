#pragma once

#include <cstdint>

namespace engine::records {

// How the sides of a new game are chosen.
enum class EChooseSidesMethod : int32_t
{
    CREATORUSSR = 0,
    CREATORUS = 1,
    RANDOM = 2,
    BID = 3,
};

}
