#pragma once

#include "server/GameService.h"
#include "server/ServerContext.h"

#include <nlohmann/json.hpp>

namespace server {

// Quick-match requests: each names a time per player, a rating spread, a longest wait and the
// game's settings. A new request is paired at once with the oldest waiting request it fits; two
// fit when their time and settings agree, their side wishes do not clash and each rating lies
// within the other's spread (0 = any). A paired couple gets a launched game; an unpaired request
// waits until it expires or its owner withdraws it.
class Matchmaker
{
public:
    static constexpr int32_t k_MaxRequestsPerUser = 4;

    Matchmaker(ServerContext& context, GameService& games);

    nlohmann::json RequestMatch(int32_t user, const nlohmann::json& body);
    nlohmann::json MatchList(int32_t user);
    nlohmann::json DeleteMatch(int32_t user, const nlohmann::json& body);
    void Tick();

private:
    bool Fits(const Storage::MatchRequest& waiting, const Storage::MatchRequest& incoming);

    ServerContext& m_Context;
    GameService& m_Games;
};

}
