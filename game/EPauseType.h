#pragma once

#include <cstdint>

namespace game {

// The kinds of the library's pause event that the table acts on; it ignores the others.
enum class EPauseType : int32_t
{
    // The event stream holds while flights to the locator index in the event's data run.
    WaitForDestination = 3,
};

}
