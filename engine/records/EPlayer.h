#pragma once

#include <cstdint>

namespace engine::records {

// The sides as most records and the state mirror count them (the world record counts 1 USSR, 2 US).
enum class EPlayer : int32_t
{
    NONE = -1,
    FIRST = 0,
    USSR = 0,
    US = 1,
    COUNT = 2,
};

}
