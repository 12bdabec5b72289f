#pragma once

#include <cstdint>

namespace engine::records {

// The reply to NetworkCreateGame; -1 while it is pending.
enum class ECreateGameError : int32_t
{
    NETMSG_CREATE_GAME_PENDING = -1,
    NETMSG_CREATE_GAME_SUCCESS = 0,
    NETMSG_CREATE_GAME_FAILED = 1,
    NETMSG_CREATE_TOO_MANY_OPEN = 2,
};

}
