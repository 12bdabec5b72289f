#pragma once

#include "server/RateLimiter.h"
#include "server/ServerContext.h"

#include <nlohmann/json.hpp>

namespace server {

// Chat channels: 0 is the lobby, open to every logged-in user; any other channel is the game of
// that id, open only to its two players. Messages are numbered from 1 per channel, cleaned (no
// markup, no control characters, at most 139 bytes) and rate limited per user; each user's read
// position is kept per channel.
class ChatService
{
public:
    static constexpr std::size_t k_MessagesPerWindow = 5;
    static constexpr int64_t k_WindowMs = 10'000;

    explicit ChatService(ServerContext& context);

    nlohmann::json Send(int32_t user, const nlohmann::json& body);
    nlohmann::json Fetch(int32_t user, const nlohmann::json& body);
    nlohmann::json SetPosition(int32_t user, const nlohmann::json& body);

private:
    // E_ACTION_OK when the user may use the channel.
    int32_t Access(int32_t user, uint32_t channel);

    ServerContext& m_Context;
    RateLimiter m_Limiter { k_MessagesPerWindow, k_WindowMs };
};

}
