/*
 * Caches presence and profiles by user id. The request methods only send; their handlers later
 * fill the two maps and push an event carrying the user id, after which the const getters return
 * the new values. The getters never ask the server themselves, so an id not fetched yet reads as
 * unknown or as a default record.
 */
#include "kelvorlib/net/PlayerDirectory.h"

#include "kelvorlib/net/MessageFields.h"
#include "kelvorlib/net/ServerSession.h"

#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <vector>

namespace kelvorlib::net {

namespace msg = protocol::msg;
using EventType = ServerSession::EventType;

void PlayerDirectory::OnLogin(bool otherUser)
{
    // The same account coming back after a drop keeps its cache; another account starts with empty
    // maps.
    if (!otherUser)
        return;
    m_Status.clear();
    m_Profiles.clear();
}

engine::records::PlayerOnlineStatus PlayerDirectory::OnlineStatus(uint32_t userId) const
{
    const auto it = m_Status.find(userId);
    return it == m_Status.end() ? engine::records::PlayerOnlineStatus::STATUS_UNKNOWN : it->second;
}

void PlayerDirectory::RequestOnlineStatus(std::span<const uint32_t> users)
{
    std::vector<uint32_t> ids;
    // Skipped ids do not count towards the limit; once it is reached, the remaining users are left
    // out rather than sent in a second request.
    for (uint32_t id : users)
        if (IsServerId(id) && ids.size() < static_cast<std::size_t>(protocol::k_MaxStatusUsers))
            ids.push_back(id);
    if (ids.empty())
        return;
    m_Session.Request(msg::k_OnlineStatus, { { "user_ids", ids } }, [this](const nlohmann::json& reply) {
        const auto& answered = reply["user_ids"];
        const auto& statuses = reply["statuses"];
        // Entries are paired by position, and the loop ends with the shorter list.
        for (std::size_t i = 0; i < answered.size() && i < statuses.size(); ++i) {
            const auto id = answered[i].get<uint32_t>();
            m_Status[id] = static_cast<engine::records::PlayerOnlineStatus>(statuses[i].get<int32_t>());
            // Announced even when the status is unchanged, unlike in NoteOnlineStatus, so whoever
            // asked gets an event for each user answered.
            m_Session.Push(EventType::Event_UpdatedOnlineStatus, static_cast<int32_t>(id));
        }
    });
}

void PlayerDirectory::NoteOnlineStatus(uint32_t userId, engine::records::PlayerOnlineStatus status)
{
    // A new user is stored by try_emplace itself, so the stored value already equals status; only
    // the added flag tells that case from a known user with nothing new to announce.
    const auto [known, added] = m_Status.try_emplace(userId, status);
    if (!added && known->second == status)
        return;
    known->second = status;
    m_Session.Push(EventType::Event_UpdatedOnlineStatus, static_cast<int32_t>(userId));
}

void PlayerDirectory::RequestProfile(uint32_t userId)
{
    if (!IsServerId(userId))
        return;
    m_Session.Request(msg::k_Profile, { { "user_id", userId } }, [this, userId](const nlohmann::json& reply) {
        // A reply without the field decodes to an empty list, so a refusal that carries no profile
        // can pass through here before its code is checked.
        const auto profile = ReplyRecords<engine::records::NetworkPlayerProfileInfo>(reply, "profile");
        if (ReplyCode(reply) != 0 || profile.empty())
            return platform::log::Warning("KelvorLib: no profile for user {} (code {})", userId, ReplyCode(reply));
        m_Profiles[userId] = profile.front();
        m_Session.Push(EventType::Event_UpdatedPlayerProfile, static_cast<int32_t>(userId));
    });
}

engine::records::NetworkPlayerProfileInfo PlayerDirectory::Profile(uint32_t userId) const
{
    const auto it = m_Profiles.find(userId);
    return it == m_Profiles.end() ? engine::records::NetworkPlayerProfileInfo {} : it->second;
}

uint32_t PlayerDirectory::LocalAvatar() const
{
    // Before the first login LocalId is 0, and RequestProfile refuses that id, so this reads a
    // default record; the same holds until the local profile has been fetched.
    return Profile(m_Session.LocalId()).userAvatar0;
}

uint32_t PlayerDirectory::LocalRating() const
{
    return Profile(m_Session.LocalId()).userGameTypeStats_std.userRating;
}

void PlayerDirectory::SendLocalAvatars(uint32_t avatar0, uint32_t avatar1)
{
    // Clamped before the cast: 70000 becomes 65535, where the cast alone would wrap it to 4464.
    const auto a0 = static_cast<uint16_t>(std::min<uint32_t>(avatar0, 65535));
    const auto a1 = static_cast<uint16_t>(std::min<uint32_t>(avatar1, 65535));
    if (!m_Session.Request(msg::k_SetAvatars, { { "avatar0", a0 }, { "avatar1", a1 } }))
        return;
    // Only a profile already held is changed. Adding an entry here would make Profile return a
    // record with nothing but avatars in it.
    if (const auto it = m_Profiles.find(m_Session.LocalId()); it != m_Profiles.end()) {
        it->second.userAvatar0 = a0;
        it->second.userAvatar1 = a1;
    }
}

}
