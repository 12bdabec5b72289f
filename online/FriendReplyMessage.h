#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace online {

// The message that the answer to a friend request shows, about the player it concerns (the name
// is put between double quotes); none for a code that is no answer.
struct FriendReplyMessage
{
    std::string title;
    std::string text;

    static std::optional<FriendReplyMessage> For(int32_t code, const std::string& name);
};

}
