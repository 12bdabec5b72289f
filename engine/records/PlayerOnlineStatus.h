#pragma once

#include <cstdint>

namespace engine::records {

// A user's presence as NetworkGetUserOnlineStatus answers it.
enum class PlayerOnlineStatus : int32_t
{
    STATUS_UNKNOWN = 0,
    STATUS_OFFLINE = 1,
    STATUS_AWAY = 2,
    STATUS_ONLINE = 3,
};

}
