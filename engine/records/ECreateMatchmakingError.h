#pragma once

#include <cstdint>

namespace engine::records {

// The reply to NetworkRequestMatchmaking; -1 while it is pending.
enum class ECreateMatchmakingError : int32_t
{
    NETMSG_MATCHMAKING_PENDING = -1,
    NETMSG_MATCHMAKING_SUCCESS = 0,
    NETMSG_MATCHMAKING_FAILED = 1,
    NETMSG_MATCHMAKING_TOO_MANY_OPEN = 2,
};

}
