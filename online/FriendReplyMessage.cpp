/*
 * Turns a friend reply code into the title and text to show, with the player's name quoted where
 * the text uses it.
 */
#include "online/FriendReplyMessage.h"

#include "engine/records/EUpdateFriendReply.h"

namespace online {

std::optional<FriendReplyMessage> FriendReplyMessage::For(int32_t code, const std::string& name)
{
    using engine::records::EUpdateFriendReply;
    const std::string quoted = "\"" + name + "\"";
    // The code arrives as a plain integer, so values outside the handled cases are expected and
    // end in the default, which returns no message. The duplicate code with the name Ann gives the
    // title ERROR and the text "Ann" is already your friend.
    switch (static_cast<EUpdateFriendReply>(code)) {
    case EUpdateFriendReply::E_UPDATE_FRIEND_ADDED:
        return FriendReplyMessage { "SUCCESS", "Successfully added " + quoted + " as a friend." };
    case EUpdateFriendReply::E_UPDATE_FRIEND_REMOVED:
        return FriendReplyMessage { "SUCCESS", "Successfully removed friend." };
    case EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND:
        return FriendReplyMessage { "ERROR", "User " + quoted + " not found." };
    case EUpdateFriendReply::E_UPDATE_FRIEND_DUPLICATE:
        return FriendReplyMessage { "ERROR", quoted + " is already your friend." };
    case EUpdateFriendReply::E_UPDATE_FRIEND_FAILED:
        return FriendReplyMessage { "ERROR", "Adding friend" + quoted + " failed." };
    default:
        return std::nullopt;
    }
}

}
