#pragma once

#include <cstdint>

namespace engine::records {

// The scenarios a game starts from.
enum class EScenario : int32_t
{
    STANDARD = 0,
    CCW = 1,
    LATEWAR = 2,
    OSTREL = 3,
};

}
