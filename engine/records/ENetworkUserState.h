#pragma once

#include <cstdint>

namespace engine::records {

// A player's state in an online game header (a local save uses 1 human, 2 computer).
enum class ENetworkUserState : uint16_t
{
    E_USERSTATE_OFFLINE = 0,
    E_USERSTATE_READY = 1,
    E_USERSTATE_INVITED = 2,
    E_USERSTATE_PLAYING = 3,
    E_USERSTATE_FORFEIT = 4,
    E_USERSTATE_FINISHED = 5,
};

}
