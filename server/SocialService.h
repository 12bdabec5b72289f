#pragma once

#include "server/AccountService.h"
#include "server/GameService.h"
#include "server/RateLimiter.h"
#include "server/ServerContext.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace server {

// Friends, profiles, online status and the user's notification, device and newsletter settings.
// A user's presence is shown only to mutual friends and to those they share a game with; anyone
// else reads it as unknown. Adding a friend by e-mail answers alike whether or not the address has
// an account, so it cannot be used to learn who plays here.
class SocialService
{
public:
    SocialService(ServerContext& context, GameService& games, AccountService& accounts);

    // By user name, user id or e-mail address, whichever the body names.
    nlohmann::json AddFriend(int32_t user, const nlohmann::json& body);
    nlohmann::json RemoveFriend(int32_t user, const nlohmann::json& body);
    nlohmann::json Friends(int32_t user, const nlohmann::json& body);
    nlohmann::json Profile(int32_t user, const nlohmann::json& body);
    nlohmann::json OnlineStatus(int32_t user, const nlohmann::json& body);
    nlohmann::json Notifications(int32_t user);
    nlohmann::json SetNotification(int32_t user, const nlohmann::json& body);
    nlohmann::json DeviceId(int32_t user, const nlohmann::json& body);
    // One confirmation mail per address, and only a few sign-ups per account a day.
    nlohmann::json Newsletter(int32_t user, const nlohmann::json& body);

private:
    nlohmann::json AddFriend(int32_t user, const std::optional<Storage::User>& other);
    bool MaySeePresence(int32_t viewer, int32_t user);

    ServerContext& m_Context;
    GameService& m_Games;
    AccountService& m_Accounts;
    RateLimiter m_NewsletterByUser { 3, 24LL * 3600 * 1000 };
};

}
