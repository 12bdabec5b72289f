#pragma once

#include "platform/ui/Color.h"

namespace platform::ui {

// The tints a selectable puts on its target graphic in each state.
struct ColorBlock
{
    Color normal { 1, 1, 1, 1 };
    Color highlighted { 0.96f, 0.96f, 0.96f, 1 };
    Color pressed { 0.78f, 0.78f, 0.78f, 1 };
    Color selected { 0.96f, 0.96f, 0.96f, 1 };
    Color disabled { 0.78f, 0.78f, 0.78f, 0.5f };
};

}
