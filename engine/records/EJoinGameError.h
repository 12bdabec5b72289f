#pragma once

#include <cstdint>

namespace engine::records {

// The reply to NetworkJoinGame; -1 while it is pending.
enum class EJoinGameError : int32_t
{
    NETMSG_JOIN_GAME_PENDING = -1,
    NETMSG_JOIN_GAME_SUCCESS = 0,
    NETMSG_JOIN_GAME_MISSING = 1,
    NETMSG_JOIN_GAME_FULL = 2,
    NETMSG_JOIN_GAME_DISCONNECTED = 3,
};

}
