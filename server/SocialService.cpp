/*
 * Handles a signed-in user's friend list, profiles, presence and settings, turning JSON bodies
 * into Storage calls and JSON replies. Friendship is stored one way, as rows from a user to a
 * friend, and presence is shown on the strength of rows in both directions or of a common game.
 * Changes to the friend list also push a friends_changed message over the connections of the user
 * who made them. Methods read the fields they need straight from the body, so its shape must be
 * right before a call. Newsletter sign-ups pass through a per-user rate limiter held here and end
 * in a mail through the outbox.
 */
#include "server/SocialService.h"

#include "server/Reply.h"
#include "server/TextRules.h"

#include "protocol/EActionResult.h"
#include "protocol/MessageTypes.h"
#include "protocol/RecordText.h"

#include "engine/records/EUpdateFriendReply.h"
#include "engine/records/PlayerOnlineStatus.h"

#include <algorithm>

namespace server {

using engine::records::EUpdateFriendReply;
using engine::records::PlayerOnlineStatus;
using protocol::EActionResult;

namespace {

// Turns stored statistics into the record sent to clients. Deviation and volatility are left out,
// and the rating goes through GameService::RecordRating instead of being copied.
engine::records::NetworkPlayerGameTypeInfo KindRecord(const Storage::Stats& stats)
{
    engine::records::NetworkPlayerGameTypeInfo info;
    info.userRating = GameService::RecordRating(stats.m_Rating);
    info.completedGames = stats.m_Completed;
    info.forfeits = stats.m_Forfeits;
    info.wins_us = stats.m_WinsUs;
    info.wins_ussr = stats.m_WinsUssr;
    info.losses_us = stats.m_LossesUs;
    info.losses_ussr = stats.m_LossesUssr;
    return info;
}

}

// Keeps references to all three arguments, so each must outlive the service.
SocialService::SocialService(ServerContext& context, GameService& games, AccountService& accounts)
    : m_Context(context), m_Games(games), m_Accounts(accounts)
{ }

// A user name wins over an e-mail address, and that over an id, when the body holds more than one.
// With neither of the first two, user_id must be there.
nlohmann::json SocialService::AddFriend(int32_t user, const nlohmann::json& body)
{
    if (body.contains("username"))
        return AddFriend(user, m_Context.m_Storage.UserByName(body["username"].get<std::string>()));
    if (body.contains("email")) {
        const auto other = m_Context.m_Storage.UserByEmail(TextRules::LoweredEmail(body["email"].get<std::string>()));
        // The user's own address and an unknown one add nothing, yet fall through to the same push
        // and reply as a real addition.
        if (other && other->m_Id != user)
            m_Context.m_Storage.AddFriend(user, other->m_Id);
        m_Context.m_Connections.SendToUser(user, { { "type", "friends_changed" } });
        return CodeReply(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED);
    }
    return AddFriend(user, m_Context.m_Storage.UserById(body["user_id"].get<int32_t>()));
}

// Shared by the name and id lookups, which do tell failures apart: no such user, the user
// themselves, or a row that was there before. The last comes from Storage, whose insert then
// changes no row.
nlohmann::json SocialService::AddFriend(int32_t user, const std::optional<Storage::User>& other)
{
    if (!other)
        return CodeReply(EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND);
    if (other->m_Id == user)
        return CodeReply(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED);
    if (!m_Context.m_Storage.AddFriend(user, other->m_Id))
        return CodeReply(EUpdateFriendReply::E_UPDATE_FRIEND_DUPLICATE);
    m_Context.m_Connections.SendToUser(user, { { "type", "friends_changed" } });
    return CodeReply(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED);
}

// Deletes just the user's own row. The other side's row stays, but the friendship is no longer
// mutual, so MaySeePresence then needs a common game.
nlohmann::json SocialService::RemoveFriend(int32_t user, const nlohmann::json& body)
{
    if (!m_Context.m_Storage.RemoveFriend(user, body["user_id"].get<int32_t>()))
        return CodeReply(EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND);
    m_Context.m_Connections.SendToUser(user, { { "type", "friends_changed" } });
    return CodeReply(EUpdateFriendReply::E_UPDATE_FRIEND_REMOVED);
}

nlohmann::json SocialService::Friends(int32_t user, const nlohmann::json& body)
{
    const auto ids = m_Context.m_Storage.Friends(user);
    // A start past the end is pulled back to the end: with 10 friends, first = 25 becomes 10 and
    // the page is empty. The reply carries the corrected value.
    const auto first = std::min<std::size_t>(body["first"].get<std::size_t>(), ids.size());
    std::vector<engine::records::FriendInfo> entries;
    // Counts entries, not ids, so a friend whose account is gone takes no room on the page and the
    // loop reads on. The total in the reply still counts such ids.
    for (std::size_t i = first; i < ids.size() && entries.size() < protocol::k_FriendsPage; ++i) {
        const auto other = m_Context.m_Storage.UserById(ids[i]);
        if (!other)
            continue;
        engine::records::FriendInfo info;
        info.userID = static_cast<uint32_t>(other->m_Id);
        info.userAvatar0 = other->m_Avatar0;
        info.userAvatar1 = other->m_Avatar1;
        info.userRating = m_Games.RatingOf(other->m_Id, engine::records::EScenario::STANDARD);
        info.displayName = other->m_Name;
        entries.push_back(info);
    }
    return { { "total", ids.size() },
             { "first", first },
             { "entries", protocol::EncodeRecords<engine::records::FriendInfo>(entries) } };
}

nlohmann::json SocialService::Profile(int32_t user, const nlohmann::json& body)
{
    const auto other = m_Context.m_Storage.UserById(body["user_id"].get<int32_t>());
    if (!other)
        return CodeReply(EActionResult::E_ACTION_MISSING);
    engine::records::NetworkPlayerProfileInfo profile;
    profile.userID = static_cast<uint32_t>(other->m_Id);
    profile.inProgressGames = m_Context.m_Storage.GamesInProgress(other->m_Id);
    // The pair comes back from the profile owner's side: wins_vs holds the owner's wins over the
    // viewer. For one's own profile the fields keep their initial values.
    if (other->m_Id != user)
        std::tie(profile.wins_vs, profile.losses_vs) = m_Context.m_Storage.HeadToHead(other->m_Id, user);
    // A player without stored statistics of a kind gets the defaults of Storage::Stats, so both
    // records are filled in either case.
    profile.userGameTypeStats_std = KindRecord(m_Context.m_Storage.StatsOf(other->m_Id, Storage::EGameKind::Standard));
    profile.userGameTypeStats_alt = KindRecord(m_Context.m_Storage.StatsOf(other->m_Id, Storage::EGameKind::Other));
    profile.userAvatar0 = other->m_Avatar0;
    profile.userAvatar1 = other->m_Avatar1;
    profile.displayName = other->m_Name;
    return { { "code", 0 }, { "profile", protocol::EncodeRecord(profile) } };
}

// Asks about friendship first and loads the viewer's games only if that does not settle it. Games
// count in whatever state, finished ones included, since GamesOf does not filter by state.
bool SocialService::MaySeePresence(int32_t viewer, int32_t user)
{
    if (viewer == user || (m_Context.m_Storage.IsFriend(viewer, user) && m_Context.m_Storage.IsFriend(user, viewer)))
        return true;
    const auto games = m_Context.m_Storage.GamesOf(viewer);
    return std::any_of(games.begin(), games.end(), [&](const Storage::Game& game) {
        return game.m_Players[0] == user || game.m_Players[1] == user;
    });
}

// Answers in the order asked, with statuses[i] belonging to user_ids[i], so an id sent twice is
// answered twice.
nlohmann::json SocialService::OnlineStatus(int32_t user, const nlohmann::json& body)
{
    std::vector<int32_t> ids = body["user_ids"].get<std::vector<int32_t>>();
    std::vector<int32_t> statuses;
    for (int32_t id : ids) {
        PlayerOnlineStatus status = PlayerOnlineStatus::STATUS_UNKNOWN;
        // The account check comes first because an empty seat is stored as player 0: without it,
        // asking about id 0 would match a viewer's own open game.
        if (m_Context.m_Storage.UserById(id) && MaySeePresence(user, id))
            status = m_Context.m_Connections.IsOnline(id) ? PlayerOnlineStatus::STATUS_ONLINE
                                                          : PlayerOnlineStatus::STATUS_OFFLINE;
        statuses.push_back(static_cast<int32_t>(status));
    }
    return { { "user_ids", ids }, { "statuses", statuses } };
}

nlohmann::json SocialService::Notifications(int32_t user)
{
    std::vector<int32_t> enabled;
    // The stored indexes are 0, 1 and 2, and one that was never set reads as off.
    for (int32_t index = 0; index < 3; ++index)
        enabled.push_back(m_Context.m_Storage.Notification(user, index) ? 1 : 0);
    // Each channel is a stored choice; delivering mail and mobile pushes is a deployment matter.
    return { { "available", { 1, 1, 1 } }, { "enabled", enabled } };
}

nlohmann::json SocialService::SetNotification(int32_t user, const nlohmann::json& body)
{
    m_Context.m_Storage.SetNotification(user, body["index"].get<int32_t>(), body["enabled"].get<bool>());
    return CodeReply(EActionResult::E_ACTION_OK);
}

// Ill-formed UTF-8 is refused before Storage is touched, so the id stored earlier stays in place.
nlohmann::json SocialService::DeviceId(int32_t user, const nlohmann::json& body)
{
    const std::string id = body["device"].get<std::string>();
    if (!TextRules::IsValidUtf8(id))
        return CodeReply(EActionResult::E_ACTION_REFUSED);
    m_Context.m_Storage.SetDeviceId(user, id);
    return CodeReply(EActionResult::E_ACTION_OK);
}

// The order of checks matters. A bad address or one already on record returns before the limiter,
// so it does not use up the user's allowance, and a token is made only for a mail that will go
// out.
nlohmann::json SocialService::Newsletter(int32_t user, const nlohmann::json& body)
{
    const std::string email = TextRules::LoweredEmail(body["email"].get<std::string>());
    if (!TextRules::IsValidEmail(email))
        return CodeReply(EActionResult::E_ACTION_REFUSED);
    // Asked before: the confirmation went then, and a second one would only flood the address.
    if (m_Context.m_Storage.NewsletterRequested(email))
        return CodeReply(EActionResult::E_ACTION_OK);
    if (!m_NewsletterByUser.Allow(std::to_string(user), m_Context.m_Now()))
        return CodeReply(EActionResult::E_ACTION_RATE_LIMITED);
    const std::string token = Credentials::NewToken();
    // The table gets only the token's hash and the mail carries the token itself. The row is
    // written first, so a link that arrives has something to confirm.
    m_Context.m_Storage.AddNewsletter(email, body["flags"].get<uint32_t>(), Credentials::TokenHash(token));
    m_Context.m_Outbox.Send(email, "Confirm your newsletter sign-up",
                            "Someone, hopefully you, asked to receive our newsletter at this address.\r\n"
                            "To confirm open:\r\n"
                                + m_Accounts.PageUrl("newsletter_confirm.php") + "?token=" + token
                                + "\r\nWithout confirmation nothing will be sent.");
    return CodeReply(EActionResult::E_ACTION_OK);
}

}
