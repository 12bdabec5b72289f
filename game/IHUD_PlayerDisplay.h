#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

// A player display of the upper heads-up layer as the state mirror sets it up: which side it shows
// and, while no sides exist, which player. The heads-up displays derive from it and redraw from it.
class IHUD_PlayerDisplay : public platform::scene::Component
{
public:
    bool m_bInitialized { false };
    bool m_bIsUSA { false };
    // -1: show the player of the side.
    int32_t m_playerIDOverride { -1 };
};

}
