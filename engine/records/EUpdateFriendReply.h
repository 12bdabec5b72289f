#pragma once

#include <cstdint>

namespace engine::records {

// Friend request replies; 0 from NetworkAddFriendFromUsername means the reply follows as an event.
enum class EUpdateFriendReply : int32_t
{
    E_UPDATE_FRIEND_ADDED = 1,
    E_UPDATE_FRIEND_REMOVED = 2,
    E_UPDATE_FRIEND_NOT_FOUND = 3,
    E_UPDATE_FRIEND_DUPLICATE = 4,
    E_UPDATE_FRIEND_FAILED = 5,
};

}
