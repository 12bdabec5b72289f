#pragma once

#include "engine/records/EUpdateFriendReply.h"
#include "engine/records/NetworkRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvorlib::net {

class ServerSession;

// The local user's friends, fetched page by page after each login and each change the server
// announces, and the requests that add or remove one; their answers come as friend request events.
class FriendList
{
public:
    explicit FriendList(ServerSession& session) : m_Session(session) { }

    const std::vector<engine::records::FriendInfo>& Entries() const { return m_Friends; }
    // 0 when the request went out; a refusal code when it is refused before that.
    int32_t Add(std::string_view userName);
    bool AddById(uint32_t userId);
    void AddByEmail(std::string_view email);
    bool Remove(uint32_t userId);

    // Restarts the paged fetch from the first friend.
    void Fetch() { FetchFrom(0); }
    void OnLogin(bool otherUser);
    void OnDrop() { ++m_Generation; }

private:
    void FetchFrom(int64_t first);
    // Sends a friend request whose answer comes as Event_FriendRequestReply; the list is fetched
    // again when the answer is refetchOn.
    bool RequestFriend(std::string_view type, nlohmann::json body, engine::records::EUpdateFriendReply refetchOn);
    // The answer to a request that could not go out.
    void PushFailed();

    ServerSession& m_Session;
    std::vector<engine::records::FriendInfo> m_Friends;
    std::vector<engine::records::FriendInfo> m_Incoming;
    // Bumped at each restart of the paged fetch, so pages of an older fetch are dropped.
    uint32_t m_Generation { 0 };
};

}
