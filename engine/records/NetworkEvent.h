#pragma once

#include "engine/records/RecordIo.h"

namespace engine::records {

// One outcome of the online client, drained by NetworkUpdate oldest first.
struct NetworkEvent
{
    KELVOR_RECORD(NetworkEvent, 8)

    enum class EventType : int32_t
    {
        Event_None = 0,
        Event_LoginInitiated = 1,
        // data: the user's id.
        Event_LoginComplete = 2,
        // data: an EServerError.
        Event_LoginError = 3,
        // data: an EServerError.
        Event_CreateAccountReply = 5,
        Event_AvailableGamesRefreshed = 6,
        Event_UpdatedGameList = 7,
        Event_ConnectionLost = 8,
        // data: an ECreateGameError.
        Event_CreateGameReply = 9,
        // data: an EJoinGameError.
        Event_JoinGameReply = 10,
        // data: an ECreateMatchmakingError.
        Event_MatchmakingReply = 11,
        // data: an EUpdateFriendReply.
        Event_FriendRequestReply = 12,
        Event_UpdatedMatchmakingList = 13,
        // data: the user whose profile is ready.
        Event_UpdatedPlayerProfile = 14,
        // data: the user whose status is ready.
        Event_UpdatedOnlineStatus = 15,
        Event_UpdatedFriendsList = 16,
        Event_DeletedActiveGame = 17,
    };

    EventType type { EventType::Event_None };
    int32_t data { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.type);
        v.Field(4, r.data);
    }
};
static_assert(IsSoundLayout<NetworkEvent>());

}
