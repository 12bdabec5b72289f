/*
 * Plays whole games through the server core, from creating and joining to results, ratings,
 * rematches and deletion, with CountingGameHost in place of the real rules. There the seats
 * alternate, seat 0 first, options 0 to 2 are worth 1 to 3 points, and six moves end the game.
 * Tests send requests for ann, bob and the outsider eve, then compare reply codes, decoded list
 * records and the pushes in m_Sent. Clocks follow m_Now and run out only when Tick is called.
 */
#include "tests/server/ServerFixture.h"

#include "protocol/Base64.h"
#include "protocol/RecordText.h"

#include "engine/records/ENetworkUserState.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkRecords.h"
#include "engine/records/ShortSaveStruct.h"

#include <functional>

namespace server::test {
namespace {

using engine::records::ShortSaveStruct;

// Two logged-in players and a game between them, ann (seat 0, USSR) against bob.
class Games : public ServerFixture
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        m_Ann = LoggedIn("ann", &m_AnnId);
        m_Bob = LoggedIn("bob", &m_BobId);
        m_Eve = LoggedIn("eve", &m_EveId);
    }

    // With the optional cards and two extra influence, so both reach the game's parameters.
    static NewGame Game(int32_t invite = 0, int32_t seconds = 2700)
    {
        return { .m_Invite = invite, .m_Seconds = seconds, .m_Flags = 1, .m_Influence = 2 };
    }

    int32_t Create(uint64_t connection, int32_t invite = 0, int32_t seconds = 2700)
    {
        return CreateGame(connection, Game(invite, seconds));
    }

    // Ann creates and so holds seat 0 and the first move; tests that alternate moves depend on it.
    int32_t Started() { return StartedGame(m_Ann, m_Bob, Game()); }

    int Move(uint64_t connection, int32_t game, int position)
    {
        return Code(connection, { { "type", "move" }, { "game_id", game }, { "position", position }, { "data", 0 } });
    }

    // A single reply carries several lists, and which names the one to decode, "active" or
    // "completed".
    std::vector<ShortSaveStruct> List(uint64_t connection, const char* which)
    {
        return protocol::DecodeRecords<ShortSaveStruct>(
            Request(connection, { { "type", "game_lists" } })[which].get<std::string>());
    }

    static nlohmann::json GameRequest(const char* type, int32_t game)
    {
        return { { "type", type }, { "game_id", game } };
    }

    uint64_t m_Ann { 0 };
    uint64_t m_Bob { 0 };
    uint64_t m_Eve { 0 };
    int32_t m_AnnId { 0 };
    int32_t m_BobId { 0 };
    int32_t m_EveId { 0 };
};

TEST_F(Games, StagingShowsInTheListsAndReachesBothPlayers)
{
    const int32_t game = Create(m_Ann);
    auto open = protocol::DecodeRecords<ShortSaveStruct>(
        Request(m_Bob, { { "type", "open_games" } })["games"].get<std::string>());
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].gameID, game);
    EXPECT_EQ(open[0].player1Name, "ann");
    EXPECT_NE(open[0].player1Timer, 0u) << "the creator is online";
    EXPECT_EQ(open[0].updateTime, 2700u);
    EXPECT_TRUE(protocol::DecodeRecords<ShortSaveStruct>(
                    Request(m_Ann, { { "type", "open_games" } })["games"].get<std::string>())
                    .empty())
        << "not one's own game";

    // Drops earlier pushes, so that the one counted below comes from bob's joining.
    m_Sent.clear();
    EXPECT_EQ(Code(m_Bob, GameRequest("join_game", game)), 0);
    EXPECT_EQ(TakePushes(m_Ann, "game_list_changed"), 1);
    const auto active = List(m_Ann, "active");
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].gameState, engine::records::ENetworkGameState::E_GAMESTATE_STAGING);
    // The second seat is filled by a player who joined on his own, so nothing is left to accept
    // and the game may start.
    EXPECT_TRUE(active[0].MayStart());
    EXPECT_EQ(active[0].player2Name, "bob");
    // The request asked for sides 0, which gives the creator the USSR. The influence of 2 comes
    // from Game() and shows that the option reaches the list.
    EXPECT_EQ(active[0].player1Side, engine::records::EPlayerSide::E_PLAYERSIDE_USSR);
    EXPECT_EQ(active[0].additionalInfluence, 2);
}

TEST_F(Games, JoinCodes)
{
    const int32_t game = Create(m_Ann);
    // Code 1 is for an id that does not exist; 2 covers each case where the game exists but this
    // user cannot take a seat.
    EXPECT_EQ(Code(m_Bob, GameRequest("join_game", game + 50)), 1);
    EXPECT_EQ(Code(m_Ann, GameRequest("join_game", game)), 2) << "one's own game";
    EXPECT_EQ(Code(m_Bob, GameRequest("join_game", game)), 0);
    EXPECT_EQ(Code(m_Eve, GameRequest("join_game", game)), 2) << "full";
}

TEST_F(Games, EveryActionChecksOwnershipAndSeat)
{
    const int32_t staged = Create(m_Ann);
    EXPECT_EQ(Code(m_Eve, GameRequest("launch_game", staged)), 2);
    EXPECT_EQ(Code(m_Eve, GameRequest("delete_game", staged)), 2);
    EXPECT_EQ(Code(m_Eve, GameRequest("accept_invite", staged)), 2);
    const int32_t game = Started();
    // The game exists and is running, so 2 here is about the sender, who has no seat in it, and
    // not about a missing game. A new request that names a game belongs in this table.
    const std::pair<const char*, nlohmann::json> foreign[] = {
        { "move", { { "type", "move" }, { "game_id", game }, { "position", 0 }, { "data", 0 } } },
        { "forfeit", { { "type", "forfeit_game" }, { "game_id", game }, { "last_player", false } } },
        { "resume", GameRequest("resume_game", game) },
        { "monitor", GameRequest("monitor_game", game) },
        { "timers", GameRequest("game_timers", game) },
        { "result", GameRequest("game_result", game) },
        { "rematch", GameRequest("rematch_game", game) },
    };
    for (const auto& [what, body] : foreign)
        EXPECT_EQ(Code(m_Eve, body), 2) << what;
    EXPECT_EQ(Code(m_Bob, GameRequest("launch_game", staged)), 2) << "only the owner launches";
}

TEST_F(Games, MovesFollowTheTurnAndTheEndSettlesRatings)
{
    const int32_t game = Started();
    // Neither refused move may count: ann's move below must still be the first, and bob's update
    // must hold one event, not more.
    EXPECT_EQ(Move(m_Bob, game, 0), 3) << "not bob's turn";
    EXPECT_EQ(Move(m_Ann, game, 7), 4) << "no such option";
    // Updates go to connections that watch the game, so without this bob would get none to check.
    ASSERT_EQ(Code(m_Bob, GameRequest("monitor_game", game)), 0);
    m_Sent.clear();
    EXPECT_EQ(Move(m_Ann, game, 2), 0);
    int updates = 0;
    for (const auto& body : m_Sent[m_Bob])
        if (body["type"] == "game_update") {
            // The update is made for bob's seat, 1, and names him as the next to decide. The host
            // adds one event per move, hence a single byte.
            ++updates;
            EXPECT_EQ(body["seat"], 1);
            EXPECT_EQ(body["decider"], 1);
            EXPECT_EQ(protocol::Base64Decode(body["events"].get<std::string>())->size(), 1u);
        }
    EXPECT_EQ(updates, 1);
    // With ann's first move this makes six, the whole game. Bob plays on even i and takes option 0
    // for 1 point, ann on odd i with option 2 for 3 points, so she wins by 9 to 3.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Move(i % 2 ? m_Ann : m_Bob, game, i % 2 ? 2 : 0), 0);

    const auto completed = List(m_Ann, "completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].gameState, engine::records::ENetworkGameState::E_GAMESTATE_COMPLETED);
    // The loser asks, yet gets the result of both seats; entry 0 is ann, as in the game itself.
    const auto reply = Request(m_Bob, GameRequest("game_result", game));
    ASSERT_EQ(reply["code"], 0);
    const auto result
        = protocol::DecodeRecords<engine::records::NetworkGameResultData>(reply["result"].get<std::string>());
    ASSERT_EQ(result.size(), 1u);
    const auto& annResult = result[0].result_player_data[0];
    const auto& bobResult = result[0].result_player_data[1];
    EXPECT_EQ(annResult.userID, static_cast<uint32_t>(m_AnnId));
    EXPECT_EQ(annResult.finishPosition, 1u);
    // Both players start at 1500, so any shift after a first game shows as above or below that
    // number.
    EXPECT_EQ(annResult.initialRating, 1500u);
    EXPECT_GT(annResult.updatedRating, 1500u);
    EXPECT_LT(bobResult.updatedRating, 1500u);
    EXPECT_EQ(Move(m_Ann, game, 0), 3) << "over";

    // Bob asks for ann's profile because part of it depends on the reader: wins_vs counts ann's
    // wins against whoever is asking.
    const auto profile = protocol::DecodeRecords<engine::records::NetworkPlayerProfileInfo>(
        Request(m_Bob, { { "type", "profile" }, { "user_id", m_AnnId } })["profile"].get<std::string>());
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0].userGameTypeStats_std.completedGames, 1u);
    EXPECT_EQ(profile[0].userGameTypeStats_std.wins_ussr, 1u);
    // The game is counted in one of the two sets of statistics only.
    EXPECT_EQ(profile[0].userGameTypeStats_alt.completedGames, 0u);
    EXPECT_EQ(profile[0].wins_vs, 1u) << "ann beat the asking user";
    // Profile and game result must agree on the new rating.
    EXPECT_EQ(profile[0].userGameTypeStats_std.userRating, annResult.updatedRating);
}

TEST_F(Games, EveryConnectionWatchingASeatGetsTheSameUpdate)
{
    const int32_t game = Started();
    // A second login of the same user from another address; bob's first connection stays in use
    // next to it.
    const uint64_t bobsOtherDevice = Open("10.9.0.1");
    ASSERT_EQ(
        Request(bobsOtherDevice,
                { { "type", "login" }, { "email", "bob@example.test" }, { "password", "correct horse" } })["code"],
        0);
    for (uint64_t connection : { m_Bob, bobsOtherDevice })
        ASSERT_EQ(Code(connection, GameRequest("monitor_game", game)), 0);
    m_Sent.clear();
    ASSERT_EQ(Move(m_Ann, game, 1), 0);
    std::vector<nlohmann::json> updates;
    for (uint64_t connection : { m_Bob, bobsOtherDevice })
        for (const auto& body : m_Sent[connection])
            if (body["type"] == "game_update")
                updates.push_back(body);
    ASSERT_EQ(updates.size(), 2u);
    // The host hands out a seat's events once and then clears them. A view taken per connection
    // would leave the second device without the event, so the update has to be made once per seat
    // and sent to both.
    EXPECT_EQ(updates[0], updates[1]);
    EXPECT_EQ(protocol::Base64Decode(updates[1]["events"].get<std::string>())->size(), 1u)
        << "the second device gets the move's event too";
}

TEST_F(Games, AViewCarriesOnlyTheSeatsOwnSecret)
{
    const int32_t game = Started();
    const auto ann = Request(m_Ann, GameRequest("resume_game", game));
    const auto bob = Request(m_Bob, GameRequest("resume_game", game));
    ASSERT_EQ(ann["code"], 0);
    EXPECT_EQ(ann["seat"], 0);
    EXPECT_EQ(bob["seat"], 1);
    // Before the first move the scores and the move count are equal for both seats, so the views
    // can differ only by the secret. The host builds the two secrets so that they never match,
    // whatever the seed.
    EXPECT_NE(ann["view"], bob["view"]);
    // Options go only to the seat that decides: three of 64 bytes each for ann, none for bob.
    EXPECT_FALSE(protocol::Base64Decode(ann["options"].get<std::string>())->empty());
    EXPECT_TRUE(protocol::Base64Decode(bob["options"].get<std::string>())->empty()) << "bob has no decision";
}

TEST_F(Games, ForfeitEndsTheGameForTheOther)
{
    const int32_t game = Started();
    // It is ann's turn, so this also shows that a forfeit, unlike a move, need not wait for one's
    // own turn.
    EXPECT_EQ(Code(m_Bob, { { "type", "forfeit_game" }, { "game_id", game }, { "last_player", false } }), 0);
    const auto completed = List(m_Ann, "completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].player2State,
              static_cast<uint16_t>(engine::records::ENetworkUserState::E_USERSTATE_FORFEIT));
    const auto profile = protocol::DecodeRecords<engine::records::NetworkPlayerProfileInfo>(
        Request(m_Ann, { { "type", "profile" }, { "user_id", m_BobId } })["profile"].get<std::string>());
    EXPECT_EQ(profile[0].userGameTypeStats_std.forfeits, 1u);
    // Bob sat on the US side, so the loss is booked there, besides counting as a forfeit.
    EXPECT_EQ(profile[0].userGameTypeStats_std.losses_us, 1u);
    // The game is already over, yet the winner's request gets 0; it must not be taken for a second
    // forfeit.
    EXPECT_EQ(Code(m_Ann, { { "type", "forfeit_game" }, { "game_id", game }, { "last_player", true } }), 0)
        << "the acknowledgement after the opponent's forfeit";
}

TEST_F(Games, AClockRunsOnlyForTheDeciderAndForfeitsAtZero)
{
    const int32_t game = Started();
    // 1,000 seconds pass while ann is to move, so they are taken from her clock alone.
    m_Now += 1000'000;
    EXPECT_EQ(Move(m_Ann, game, 0), 0);
    const auto timers = protocol::DecodeRecords<engine::records::GamePlayerTimer>(
        Request(m_Ann, GameRequest("game_timers", game))["timers"].get<std::string>());
    ASSERT_EQ(timers.size(), 2u);
    // Her 2,700 seconds shrink to 1,700, that is 28 minutes and 20 seconds. Bob's clock still
    // stands at the full 45 minutes and starts only now that he has to decide.
    EXPECT_EQ(timers[0].timerMinutes * 60 + timers[0].timerSeconds, 2700 - 1000);
    EXPECT_FALSE(timers[0].timerIsActive);
    EXPECT_TRUE(timers[1].timerIsActive);
    EXPECT_EQ(timers[1].timerMinutes, 45);

    // Bob has used 2,699 of his 2,700 seconds, so this Tick must not end the game.
    m_Now += 2699'000;
    m_Core->Tick();
    EXPECT_EQ(List(m_Bob, "active").size(), 1u) << "one second left";
    m_Now += 1000;
    // At zero the Tick alone ends the game, without a request from either player, and the forfeit
    // falls on the seat that was to decide.
    m_Core->Tick();
    const auto completed = List(m_Bob, "completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].player2State,
              static_cast<uint16_t>(engine::records::ENetworkUserState::E_USERSTATE_FORFEIT));
}

TEST_F(Games, ARestartContinuesFromTheLastCommittedMove)
{
    const int32_t game = Started();
    EXPECT_EQ(Move(m_Ann, game, 2), 0);
    EXPECT_EQ(Move(m_Bob, game, 0), 0);
    // Kept for comparison: it holds both scores, the move count and ann's secret. An equal view
    // after the restart thus needs the same seed as well as the same moves.
    const auto before = Request(m_Ann, GameRequest("resume_game", game))["view"];

    // Starts the server anew over the same storage. The old connections belong to the former core,
    // so ann has to connect and log in again.
    Start();
    // Read after the start and before the resume, so that the difference counts only the host that
    // the resume builds.
    const int hostsBefore = m_Factory.m_Created;
    const uint64_t ann = Open();
    ASSERT_EQ(
        Request(ann, { { "type", "login" }, { "email", "ann@example.test" }, { "password", "correct horse" } })["code"],
        0);
    EXPECT_EQ(Request(ann, GameRequest("resume_game", game))["view"], before);
    EXPECT_EQ(m_Factory.m_Created, hostsBefore + 1) << "rebuilt from seed and moves";
    // Two moves were played before, so it is ann's turn again; the rebuilt game goes on and is not
    // just shown.
    EXPECT_EQ(Move(ann, game, 1), 0);
}

TEST_F(Games, InvitationsAreAcceptedByTheInvitedOnly)
{
    const int32_t game = Create(m_Ann, m_BobId);
    // Code 3 says that the game is not in the right state for the request, while 2 refuses the
    // person. Accepting a second time gets 3 as well.
    EXPECT_EQ(Code(m_Ann, GameRequest("launch_game", game)), 3) << "bob has not accepted";
    EXPECT_EQ(Code(m_Eve, GameRequest("join_game", game)), 2) << "the seat is taken by the invitation";
    EXPECT_EQ(Code(m_Bob, GameRequest("accept_invite", game)), 0);
    EXPECT_EQ(Code(m_Bob, GameRequest("accept_invite", game)), 3);
    EXPECT_EQ(Code(m_Ann, GameRequest("launch_game", game)), 0);
    EXPECT_EQ(List(m_Bob, "active")[0].gameState, engine::records::ENetworkGameState::E_GAMESTATE_PLAYING);
}

TEST_F(Games, WithdrawDeleteAndRematch)
{
    const int32_t staged = Create(m_Ann);
    ASSERT_EQ(Code(m_Bob, GameRequest("join_game", staged)), 0);
    // Withdrawing frees the seat without ending the game, so that eve can take it next.
    EXPECT_EQ(Code(m_Bob, GameRequest("withdraw_game", staged)), 0);
    EXPECT_EQ(Code(m_Eve, GameRequest("join_game", staged)), 0) << "the seat is open again";
    EXPECT_EQ(Code(m_Eve, GameRequest("delete_game", staged)), 2);
    m_Sent.clear();
    EXPECT_EQ(Code(m_Ann, GameRequest("delete_game", staged)), 0);
    // Eve sits in the game but did not delete it, so she has to be told by a push.
    EXPECT_EQ(TakePushes(m_Eve, "game_deleted"), 1);
    EXPECT_TRUE(List(m_Eve, "active").empty());

    const int32_t game = Started();
    EXPECT_EQ(Code(m_Ann, GameRequest("delete_game", game)), 3) << "a running game is forfeited, not deleted";
    ASSERT_EQ(Code(m_Ann, { { "type", "forfeit_game" }, { "game_id", game }, { "last_player", false } }), 0);
    // The one who asks for the rematch becomes the creator and takes seat 0; the other is invited
    // and still has to accept.
    const auto rematch = Request(m_Bob, GameRequest("rematch_game", game));
    ASSERT_EQ(rematch["code"], 0);
    const auto active = List(m_Ann, "active");
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].gameID, rematch["game_id"]);
    EXPECT_EQ(active[0].player1ID, m_BobId);
    EXPECT_EQ(active[0].player2State, static_cast<uint16_t>(engine::records::ENetworkUserState::E_USERSTATE_INVITED));
    // Deleting a finished game removes it only from the list of the player who asks; the opponent
    // keeps the entry.
    EXPECT_EQ(Code(m_Ann, GameRequest("delete_game", game)), 0);
    EXPECT_TRUE(List(m_Ann, "completed").empty());
    EXPECT_EQ(List(m_Bob, "completed").size(), 1u) << "still in bob's list";
}

TEST_F(Games, CreationLimitsAndWaitingGames)
{
    EXPECT_EQ(Code(m_Ann, CreateGameBody({ .m_Seconds = 2701 })), 1) << "not an offered time";
    // Eve uses up her own allowance. Ann can still create a game below, so the limit counts per
    // user.
    for (int i = 0; i < GameService::k_MaxStagedGames; ++i)
        Create(m_Eve);
    EXPECT_EQ(Code(m_Eve, CreateGameBody()), 2);

    const int32_t game = Started();
    // Each bit of scenario_flags admits one scenario. 0xFFFFFFFE clears the lowest, which belongs
    // to scenario 0, the one these games use.
    const auto next = [&](uint64_t c, uint32_t scenarios) {
        return Request(c, { { "type", "next_game" }, { "scenario_flags", scenarios }, { "card_flags", 0xFFFFFFFFu } });
    };
    EXPECT_EQ(next(m_Ann, 0xFFFFFFFFu)["game_id"], game);
    // Only games in which the asking player has to decide are counted: one for ann, who moves
    // first, none for bob.
    EXPECT_EQ(next(m_Ann, 0xFFFFFFFFu)["waiting"], 1);
    EXPECT_EQ(next(m_Ann, 0xFFFFFFFEu)["game_id"], 0) << "the standard scenario excluded";
    EXPECT_EQ(next(m_Bob, 0xFFFFFFFFu)["waiting"], 0);
}

// The pushes a connection received as text, forgetting them.
std::vector<std::string> Dumps(std::vector<nlohmann::json>& sent)
{
    std::vector<std::string> dumps;
    // Whole bodies are turned into text, so that a search finds hidden data in whatever field it
    // might turn up.
    for (const auto& body : sent)
        dumps.push_back(body.dump());
    sent.clear();
    return dumps;
}

// Eve once watched a game she no longer sits in; ann and bob then play a game. No push that eve
// receives may carry a seat's view, hand, prompt or options, whichever way she lost her seat.
TEST_F(Games, AStaleMonitorNeverReceivesASeatsView)
{
    // Each entry makes eve's watch stale in its own way and returns a running game of ann and bob.
    // The functions are called in the loop below, so the second case is set up only after the
    // first game is over.
    const std::pair<const char*, std::function<int32_t()>> stale[] = {
        { "her game was deleted",
          [&] {
              // Here the stale watch is on another game than the one played afterwards; in the
              // second case it is on the very same id, which is the harder one.
              const int32_t own = Create(m_Eve);
              EXPECT_EQ(Code(m_Eve, GameRequest("monitor_game", own)), 0);
              EXPECT_EQ(Code(m_Eve, GameRequest("delete_game", own)), 0);
              return Started();
          } },
        { "she withdrew from the game",
          [&] {
              const int32_t game = Create(m_Ann);
              EXPECT_EQ(Code(m_Eve, GameRequest("join_game", game)), 0);
              EXPECT_EQ(Code(m_Eve, GameRequest("monitor_game", game)), 0);
              EXPECT_EQ(Code(m_Eve, GameRequest("withdraw_game", game)), 0);
              EXPECT_EQ(Code(m_Bob, GameRequest("join_game", game)), 0);
              EXPECT_EQ(Code(m_Ann, GameRequest("launch_game", game)), 0);
              return game;
          } },
    };
    for (const auto& [how, play] : stale) {
        const int32_t game = play();
        for (uint64_t player : { m_Ann, m_Bob })
            ASSERT_EQ(Code(player, GameRequest("monitor_game", game)), 0) << how;
        m_Sent.clear();
        std::vector<std::string> seated;
        // Option 1 is always valid, so six moves play the game to its end, with an update checked
        // after each.
        for (int i = 0; i < CountingGameHost::k_Moves; ++i) {
            ASSERT_EQ(Move(i % 2 ? m_Bob : m_Ann, game, 1), 0) << how;
            for (uint64_t player : { m_Ann, m_Bob })
                for (const auto& body : m_Sent[player])
                    if (body["type"] == "game_update")
                        for (const char* field : { "view", "options" })
                            if (!protocol::Base64Decode(body[field].get<std::string>())->empty())
                                seated.push_back(body[field].get<std::string>());
            // Only the players' messages are cleared after each move, so none is collected twice.
            // Eve's pile up over the whole game and are searched at the end.
            m_Sent[m_Ann].clear();
            m_Sent[m_Bob].clear();
        }
        // Without anything collected the search below would pass without proving anything. Empty
        // fields were left out above because an empty string is found in every text.
        ASSERT_FALSE(seated.empty()) << how << ": the seats saw their views";
        // Eve may still get other pushes, such as changes to the open games, so each one is
        // searched instead of expecting none.
        for (const std::string& push : Dumps(m_Sent[m_Eve])) {
            EXPECT_EQ(push.find("game_update"), std::string::npos) << how << ": " << push;
            for (const std::string& hidden : seated)
                EXPECT_EQ(push.find(hidden), std::string::npos) << how << ": " << push;
        }
    }
}

TEST_F(Games, DeletedGameIdsAreNeverReusedEvenAfterARestart)
{
    const int32_t first = Create(m_Ann);
    ASSERT_EQ(Code(m_Ann, GameRequest("delete_game", first)), 0);
    // The first game is gone by now, so an id taken as one above the highest existing game would
    // repeat it.
    const int32_t second = Create(m_Ann);
    EXPECT_GT(second, first);
    ASSERT_EQ(Code(m_Ann, GameRequest("delete_game", second)), 0);
    // Both games are deleted before the restart, so no stored game tells how far the ids had got.
    // The next one must still be higher, since chat and watches are keyed by it.
    Start();
    const uint64_t ann = Open();
    ASSERT_EQ(Code(ann, { { "type", "login" }, { "email", "ann@example.test" }, { "password", "correct horse" } }), 0);
    EXPECT_GT(Create(ann), second);
}

TEST_F(Games, ARematchCountsAgainstTheStagedGameLimit)
{
    const int32_t game = Started();
    ASSERT_EQ(Code(m_Ann, { { "type", "forfeit_game" }, { "game_id", game }, { "last_player", false } }), 0);
    // The same finished game can be asked for a rematch again and again, and each request adds one
    // staged game to bob's count.
    for (int i = 0; i < GameService::k_MaxStagedGames; ++i)
        ASSERT_EQ(Code(m_Bob, GameRequest("rematch_game", game)), 0) << i;
    const auto refused = Request(m_Bob, GameRequest("rematch_game", game));
    EXPECT_EQ(refused["code"], 2) << "too many staged games";
    EXPECT_EQ(refused["game_id"], 0);
    // Ann is invited to each of these games, so her list shows that the refused request left none
    // behind.
    EXPECT_EQ(List(m_Ann, "active").size(), static_cast<std::size_t>(GameService::k_MaxStagedGames));
}

TEST_F(Games, AFinishedGamesRulesAreReleasedAndRebuiltOnlyToBeShown)
{
    const int32_t game = Started();
    EXPECT_EQ(Move(m_Ann, game, 0), 0);
    // m_Live counts the hosts that exist at this moment, unlike m_Created, which only grows.
    EXPECT_EQ(m_Factory.m_Live, 1);
    ASSERT_EQ(Code(m_Ann, { { "type", "forfeit_game" }, { "game_id", game }, { "last_player", false } }), 0);
    EXPECT_EQ(m_Factory.m_Live, 0) << "released once over";
    // Showing the end needs the rules once more, so a host is built for this reply and dropped
    // right after it.
    const auto view = Request(m_Bob, GameRequest("resume_game", game));
    EXPECT_EQ(view["code"], 0);
    EXPECT_TRUE(view["over"].get<bool>());
    EXPECT_EQ(m_Factory.m_Live, 0) << "a late resume does not keep it";
}

TEST_F(Games, TheOpenListShowsEachCreatorsNameRatingAndAvatars)
{
    ASSERT_EQ(Code(m_Eve, { { "type", "set_avatars" }, { "avatar0", 7 }, { "avatar1", 9 } }), 0);
    const int32_t played = Started();
    // Bob's forfeit gives ann a win and moves her rating off 1500. Eve, who has not played, keeps
    // it, so a rating put on the wrong row would show.
    ASSERT_EQ(Code(m_Bob, { { "type", "forfeit_game" }, { "game_id", played }, { "last_player", false } }), 0);
    const int32_t byAnn = Create(m_Ann);
    const int32_t byEve = Create(m_Eve);
    // Bob's own game must not appear in the list he asks for, so two of the three open games
    // remain, in the order they were created.
    Create(m_Bob);
    const auto open = protocol::DecodeRecords<ShortSaveStruct>(
        Request(m_Bob, { { "type", "open_games" } })["games"].get<std::string>());
    ASSERT_EQ(open.size(), 2u) << "not bob's own";
    EXPECT_EQ(open[0].gameID, byAnn);
    EXPECT_EQ(open[0].player1Name, "ann");
    EXPECT_GT(open[0].player1Rating, 1500) << "ann won her game";
    EXPECT_EQ(open[1].gameID, byEve);
    EXPECT_EQ(open[1].player1Rating, 1500);
    EXPECT_EQ(open[1].player1Avatar0, 7);
    EXPECT_EQ(open[1].player1Avatar1, 9);
    // An open seat is listed with an empty name.
    EXPECT_EQ(open[1].player2Name, "");
}

}
}
