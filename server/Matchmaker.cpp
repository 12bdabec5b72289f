/*
 * Pairs quick-match requests held in storage and has GameService start a game for each couple.
 * RequestMatch builds a request from the message and tries it against the stored ones; on a fit it
 * deletes the waiting one and launches, otherwise it stores the new one. No list is cached here:
 * each operation reads the requests from storage. An expired request is passed over by matching
 * and listing even before Tick deletes it.
 */
#include "server/Matchmaker.h"

#include "server/Reply.h"

#include "protocol/EActionResult.h"
#include "protocol/MessageTypes.h"
#include "protocol/RecordText.h"

#include "engine/records/ECreateMatchmakingError.h"

#include <cstdlib>

namespace server {

using engine::records::EChooseSidesMethod;
using engine::records::ECreateMatchmakingError;

namespace {

// The request id is 0 when nothing was stored, which covers refusals and also a request matched at
// once.
nlohmann::json Reply(ECreateMatchmakingError code, int32_t request)
{
    return { { "code", static_cast<int32_t>(code) }, { "request_id", request } };
}

bool IsFixedSide(EChooseSidesMethod method)
{
    return method == EChooseSidesMethod::CREATORUSSR || method == EChooseSidesMethod::CREATORUS;
}

// How the game of a matched couple chooses sides, seen from seat 0 (the older request).
EChooseSidesMethod CombinedSides(EChooseSidesMethod older, EChooseSidesMethod newer)
{
    // The older request's fixed side can stand because SidesFit has already ruled out the same
    // wish from the newer one.
    if (IsFixedSide(older))
        return older;
    // The newer player gets seat 1, so their wish is turned round for seat 0: CREATORUSSR from
    // them becomes CREATORUS for the game.
    if (older == EChooseSidesMethod::RANDOM && IsFixedSide(newer))
        return newer == EChooseSidesMethod::CREATORUSSR ? EChooseSidesMethod::CREATORUS
                                                        : EChooseSidesMethod::CREATORUSSR;
    return older;
}

// BID goes only with BID. Two wishes for the same fixed side clash, while opposite sides, or a
// fixed side and RANDOM, fit.
bool SidesFit(EChooseSidesMethod a, EChooseSidesMethod b)
{
    if (a == EChooseSidesMethod::BID || b == EChooseSidesMethod::BID)
        return a == b;
    return !(IsFixedSide(a) && a == b);
}

}

Matchmaker::Matchmaker(ServerContext& context, GameService& games) : m_Context(context), m_Games(games)
{ }

bool Matchmaker::Fits(const Storage::MatchRequest& waiting, const Storage::MatchRequest& incoming)
{
    const auto& a = waiting.m_Parameters;
    const auto& b = incoming.m_Parameters;
    if (waiting.m_User == incoming.m_User || waiting.m_Seconds != incoming.m_Seconds
        || a.additionalCardFlags != b.additionalCardFlags || a.scenario != b.scenario
        || a.additionalInfluence != b.additionalInfluence || !SidesFit(a.chooseSidesMethod, b.chooseSidesMethod))
        return false;
    // The scenarios are equal by now, so a.scenario serves for both ratings.
    const int difference
        = std::abs(m_Games.RatingOf(waiting.m_User, a.scenario) - m_Games.RatingOf(incoming.m_User, a.scenario));
    // Both spreads must allow the difference. Ratings 1500 and 1620 with spreads 200 and 100 do
    // not fit, as 120 exceeds 100; with 200 and 0 they do.
    const auto within = [&](uint32_t spread) { return spread == 0 || difference <= static_cast<int>(spread); };
    return within(waiting.m_Spread) && within(incoming.m_Spread);
}

nlohmann::json Matchmaker::RequestMatch(int32_t user, const nlohmann::json& body)
{
    Storage::MatchRequest incoming;
    incoming.m_User = user;
    incoming.m_Seconds = body["seconds"].get<uint32_t>();
    incoming.m_Spread = body["spread"].get<uint32_t>();
    incoming.m_Parameters.additionalCardFlags
        = static_cast<engine::records::EAdditionalCardFlags>(body["flags"].get<int32_t>());
    incoming.m_Parameters.scenario = static_cast<engine::records::EScenario>(body["scenario"].get<int32_t>());
    incoming.m_Parameters.chooseSidesMethod = static_cast<EChooseSidesMethod>(body["sides"].get<int32_t>());
    // Under BID the influence is held at 0, so two bid requests naming different amounts still
    // agree in Fits.
    incoming.m_Parameters.additionalInfluence
        = incoming.m_Parameters.chooseSidesMethod == EChooseSidesMethod::BID ? 0 : body["influence"].get<int32_t>();
    const int64_t now = m_Context.m_Now();
    // The wait comes in seconds and the clock runs in milliseconds: a wait of 60 expires at now +
    // 60000.
    incoming.m_Expires = now + body["wait"].get<int64_t>() * 1000;
    if (!GameService::IsOfferedTime(incoming.m_Seconds))
        return Reply(ECreateMatchmakingError::NETMSG_MATCHMAKING_FAILED, 0);

    const auto requests = m_Context.m_Storage.MatchRequests();
    // Expired requests count until Tick deletes them. The limit comes before the matching, so a
    // user who has reached it is refused even if the new request would fit.
    int32_t own = 0;
    for (const auto& request : requests)
        own += request.m_User == user ? 1 : 0;
    if (own >= k_MaxRequestsPerUser)
        return Reply(ECreateMatchmakingError::NETMSG_MATCHMAKING_TOO_MANY_OPEN, 0);
    // The first fit wins, so the order in which storage returns the requests decides who is served
    // first.
    for (const auto& waiting : requests) {
        if (waiting.m_Expires <= now || !Fits(waiting, incoming))
            continue;
        // The waiting request is removed before the game starts, so no later request can be paired
        // with it.
        m_Context.m_Storage.DeleteMatchRequest(waiting.m_Id);
        engine::records::GameParameters parameters = waiting.m_Parameters;
        parameters.chooseSidesMethod
            = CombinedSides(waiting.m_Parameters.chooseSidesMethod, incoming.m_Parameters.chooseSidesMethod);
        // The waiting user must come first, because CombinedSides gives the sides as seen from
        // seat 0.
        m_Games.StartMatchedGame({ waiting.m_User, user }, parameters, incoming.m_Seconds);
        // Only the waiting user's list has changed, as the incoming request was never stored.
        m_Context.m_Connections.SendToUser(waiting.m_User, { { "type", "match_list_changed" } });
        return Reply(ECreateMatchmakingError::NETMSG_MATCHMAKING_SUCCESS, 0);
    }
    const int32_t id = m_Context.m_Storage.InsertMatchRequest(incoming);
    m_Context.m_Connections.SendToUser(user, { { "type", "match_list_changed" } });
    return Reply(ECreateMatchmakingError::NETMSG_MATCHMAKING_SUCCESS, id);
}

nlohmann::json Matchmaker::MatchList(int32_t user)
{
    const int64_t now = m_Context.m_Now();
    const auto owner = m_Context.m_Storage.UserById(user);
    std::vector<engine::records::ShortSaveStruct> headers;
    for (const auto& request : m_Context.m_Storage.MatchRequests()) {
        if (request.m_User != user || request.m_Expires <= now || headers.size() == protocol::k_MaxMatchRequests)
            continue;
        // A request travels in the record of a game list, with fields put to other uses: gameID
        // holds the request id, currentTurnPlayerIndex the spread, player1Timer the whole seconds
        // left and updateTime the time per player. With 2500 ms left, player1Timer is 2.
        engine::records::ShortSaveStruct h = GameService::BaseHeader(request.m_Parameters);
        h.gameID = request.m_Id;
        h.currentTurnPlayerIndex = static_cast<int32_t>(request.m_Spread);
        h.player1Timer = static_cast<uint32_t>((request.m_Expires - now) / 1000);
        h.updateTime = request.m_Seconds;
        h.player1ID = user;
        h.player1Name = owner ? owner->m_Name : std::string();
        h.player1Rating = m_Games.RatingOf(user, request.m_Parameters.scenario);
        h.packedPlayerCount = 1u | (2u << 16);
        headers.push_back(h);
    }
    return { { "requests", protocol::EncodeRecords<engine::records::ShortSaveStruct>(headers) } };
}

nlohmann::json Matchmaker::DeleteMatch(int32_t user, const nlohmann::json& body)
{
    const auto id = body["request_id"].get<int32_t>();
    // The search covers the requests of all users, so another user's id is answered differently
    // from one that is already matched, expired and swept, or withdrawn.
    for (const auto& request : m_Context.m_Storage.MatchRequests()) {
        if (request.m_Id != id)
            continue;
        if (request.m_User != user)
            return CodeReply(protocol::EActionResult::E_ACTION_NOT_YOURS);
        m_Context.m_Storage.DeleteMatchRequest(id);
        m_Context.m_Connections.SendToUser(user, { { "type", "match_list_changed" } });
        return CodeReply(protocol::EActionResult::E_ACTION_OK);
    }
    return CodeReply(protocol::EActionResult::E_ACTION_MISSING);
}

void Matchmaker::Tick()
{
    const int64_t now = m_Context.m_Now();
    for (const auto& request : m_Context.m_Storage.MatchRequests()) {
        // A request whose expiry equals now is over, the same bound that RequestMatch and
        // MatchList use.
        if (request.m_Expires > now)
            continue;
        m_Context.m_Storage.DeleteMatchRequest(request.m_Id);
        m_Context.m_Connections.SendToUser(request.m_User, { { "type", "match_list_changed" } });
    }
}

}
