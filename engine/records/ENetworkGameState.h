#pragma once

#include <cstdint>

namespace engine::records {

// The state of an online game as the library writes it into a game header.
enum class ENetworkGameState : uint32_t
{
    E_GAMESTATE_OFFLINE = 0,
    E_GAMESTATE_STAGING = 1,
    E_GAMESTATE_PLAYING = 2,
    E_GAMESTATE_COMPLETED = 3,
    E_GAMESTATE_ARCHIVED = 4,
};

}
