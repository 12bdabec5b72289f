#pragma once

#include "engine/records/NetworkRecords.h"
#include "engine/records/PlayerOnlineStatus.h"

#include <cstdint>
#include <map>
#include <span>

namespace kelvorlib::net {

class ServerSession;

// What the client knows of other players, and of the local one: their presence and their
// profiles, each fetched on request and announced by an event when it arrives.
class PlayerDirectory
{
public:
    explicit PlayerDirectory(ServerSession& session) : m_Session(session) { }

    engine::records::PlayerOnlineStatus OnlineStatus(uint32_t userId) const;
    // At most the server's limit of users per ask; ids it could not know are left out.
    void RequestOnlineStatus(std::span<const uint32_t> users);
    // A presence that came with other news (a seat view); announced when it is new or changed.
    void NoteOnlineStatus(uint32_t userId, engine::records::PlayerOnlineStatus status);

    void RequestProfile(uint32_t userId);
    engine::records::NetworkPlayerProfileInfo Profile(uint32_t userId) const;
    uint32_t LocalAvatar() const;
    uint32_t LocalRating() const;
    void SendLocalAvatars(uint32_t avatar0, uint32_t avatar1);

    void OnLogin(bool otherUser);

private:
    ServerSession& m_Session;
    std::map<uint32_t, engine::records::PlayerOnlineStatus> m_Status;
    std::map<uint32_t, engine::records::NetworkPlayerProfileInfo> m_Profiles;
};

}
