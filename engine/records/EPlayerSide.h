#pragma once

#include <cstdint>

namespace engine::records {

// A side as a game header counts it: 0 undecided, 1 USSR, 2 US.
enum class EPlayerSide : int32_t
{
    E_PLAYERSIDE_UNKNOWN = 0,
    E_PLAYERSIDE_USSR = 1,
    E_PLAYERSIDE_US = 2,
};

}
