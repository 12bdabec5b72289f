/*
 * Sends match requests for logged-in users through the fixture and checks whether the server pairs
 * them at once or keeps them waiting. The reply tells the two apart: a positive request_id belongs
 * to a waiting request, while 0 means the request was paired on arrival. Match lists, active games
 * and pushes are then read back to confirm the outcome. Expiry is driven by advancing m_Now and
 * ticking the core.
 */
#include "tests/server/ServerFixture.h"

#include "protocol/RecordText.h"

#include "engine/records/ShortSaveStruct.h"

namespace server::test {
namespace {

using engine::records::ShortSaveStruct;
using Matchmaking = ServerFixture;

// In these tests sides 0 asks for the USSR, 2 accepts either side and 3 asks for a bid. A spread
// of 0 sets no rating limit, and wait is in seconds.
nlohmann::json Ask(int sides, int spread = 0, int seconds = 2700, int wait = 900, int scenario = 0)
{
    return {
        { "type", "request_match" }, { "seconds", seconds }, { "spread", spread }, { "wait", wait }, { "flags", 0 },
        { "scenario", scenario },    { "sides", sides },     { "influence", 0 }
    };
}

std::vector<ShortSaveStruct> Records(const nlohmann::json& reply, const char* field)
{
    return protocol::DecodeRecords<ShortSaveStruct>(reply[field].get<std::string>());
}

TEST_F(Matchmaking, CompatibleRequestsArePairedIntoALaunchedGame)
{
    int32_t annId = 0;
    const uint64_t ann = LoggedIn("ann", &annId);
    const uint64_t bob = LoggedIn("bob");
    const auto first = Request(ann, Ask(2));
    EXPECT_EQ(first["code"], 0);
    EXPECT_GT(first["request_id"].get<int>(), 0);
    const auto waiting = Records(Request(ann, { { "type", "match_list" } }), "requests");
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].gameID, first["request_id"]);
    // The list reuses the game record for requests: player1Timer carries the wait and updateTime
    // the seconds, here 900 and 2700.
    EXPECT_EQ(waiting[0].player1Timer, 900u);
    EXPECT_EQ(waiting[0].updateTime, 2700u);

    // Dropping earlier pushes makes the count below cover bob's request alone.
    m_Sent.clear();
    EXPECT_EQ(Request(bob, Ask(0))["code"], 0);
    EXPECT_EQ(TakePushes(ann, "match_list_changed") + 0, 1);
    EXPECT_TRUE(Records(Request(ann, { { "type", "match_list" } }), "requests").empty());
    const auto games = Records(Request(bob, { { "type", "game_lists" } }), "active");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].gameState, engine::records::ENetworkGameState::E_GAMESTATE_PLAYING);
    EXPECT_EQ(games[0].player1ID, annId) << "the older request takes seat 0";
    EXPECT_EQ(games[0].player1Side, engine::records::EPlayerSide::E_PLAYERSIDE_US) << "bob asked for the USSR";
}

TEST_F(Matchmaking, IncompatibleRequestsWait)
{
    const uint64_t ann = LoggedIn("ann");
    const uint64_t bob = LoggedIn("bob");
    const std::pair<const char*, std::pair<nlohmann::json, nlohmann::json>> cases[] = {
        { "same side", { Ask(0), Ask(0) } },
        { "other time", { Ask(2, 0, 2700), Ask(2, 0, 5400) } },
        { "other scenario", { Ask(2, 0, 2700, 900, 0), Ask(2, 0, 2700, 900, 1) } },
        { "bid with random", { Ask(3), Ask(2) } },
    };
    for (const auto& [what, pair] : cases) {
        EXPECT_EQ(Request(ann, pair.first)["code"], 0);
        EXPECT_GT(Request(bob, pair.second)["request_id"].get<int>(), 0) << what;
        // Both lists are emptied so that a request left from one case can't pair with one from the
        // next.
        for (const auto c : { ann, bob })
            for (const auto& r : Records(Request(c, { { "type", "match_list" } }), "requests"))
                Code(c, { { "type", "delete_match" }, { "request_id", r.gameID } });
    }
    EXPECT_TRUE(Records(Request(ann, { { "type", "game_lists" } }), "active").empty());
}

TEST_F(Matchmaking, RatingSpreadIsHonouredBothWays)
{
    const uint64_t ann = LoggedIn("ann");
    const uint64_t bob = LoggedIn("bob");
    // Ann beats bob once, so their ratings part by more than 100.
    const int32_t game = StartedGame(ann, bob);
    Code(bob, { { "type", "forfeit_game" }, { "game_id", game }, { "last_player", false } });

    EXPECT_GT(Request(ann, Ask(2, 100))["request_id"].get<int>(), 0);
    // Bob sets no limit of his own, so ann's 100 alone keeps them apart: one side's limit is
    // enough to block a pair.
    EXPECT_GT(Request(bob, Ask(2, 0))["request_id"].get<int>(), 0) << "ann's spread excludes bob";
    EXPECT_EQ(Request(LoggedIn("cat"), Ask(2, 0))["request_id"], 0)
        << "cat, at 1500, is outside ann's spread but pairs with bob";
    EXPECT_EQ(Records(Request(ann, { { "type", "match_list" } }), "requests").size(), 1u);
}

TEST_F(Matchmaking, RequestsExpireAndAreLimited)
{
    const uint64_t ann = LoggedIn("ann");
    for (int i = 0; i < Matchmaker::k_MaxRequestsPerUser; ++i)
        EXPECT_EQ(Request(ann, Ask(0, 0, 2700, 60 * (i + 1)))["code"], 0);
    EXPECT_EQ(Request(ann, Ask(0))["code"], 2);
    m_Sent.clear();
    // The waits run 60, 120, 180 seconds and so on, so 61,000 ms lets only the first request
    // lapse, and three are left below.
    m_Now += 61'000;
    m_Core->Tick();
    EXPECT_EQ(TakePushes(ann, "match_list_changed"), 1);
    EXPECT_EQ(Records(Request(ann, { { "type", "match_list" } }), "requests").size(), 3u);
    EXPECT_EQ(Code(LoggedIn("bob"), { { "type", "delete_match" }, { "request_id", 2 } }), 2) << "not bob's request";
}

}
}
