#pragma once

#include <cstdint>

namespace protocol {

// The code of a reply to a game, chat or settings request that has no reply code of its own in
// the records (EServerError, ECreateGameError, EJoinGameError, ECreateMatchmakingError and
// EUpdateFriendReply keep theirs).
enum class EActionResult : int32_t
{
    E_ACTION_OK = 0,
    // No game, request, user or channel of that id.
    E_ACTION_MISSING = 1,
    // The user neither owns the game nor holds a seat in it (or may not use the channel).
    E_ACTION_NOT_YOURS = 2,
    // The game is not in a state that allows it (not started, over, not the user's turn).
    E_ACTION_WRONG_STATE = 3,
    // The request itself is refused: an option position outside the list, a bad token.
    E_ACTION_REFUSED = 4,
    // Too many requests in a short time.
    E_ACTION_RATE_LIMITED = 5,
};

}
