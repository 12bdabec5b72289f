/*
 * Runs the online client against the real game server inside one process, over TLS on the loopback
 * address. The fixture builds storage, outbox, core and server, then lets the server work on a
 * thread of its own while the test thread drives the clients. A test calls one of a client's
 * parts, such as Session, Friends or Games, and pumps its updates until the answering event or
 * state arrives. Accounts are activated with the token from the mail the server wrote to its
 * outbox. Once the server thread runs, work on the core is posted to its io context.
 */
#include "tests/kelvorlib/net/NetTestSupport.h"

#include "tests/platform/store/TempFolder.h"
#include "tests/server/NewestMailToken.h"

#include "server/ServerCore.h"
#include "server/TlsServer.h"

#include "engine/records/EUpdateFriendReply.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

namespace kelvorlib::net::test {
namespace {

// A game that never needs a decision: these tests cover lists and seats, not play.
class IdleGame : public server::GameHost
{
public:
    int32_t DecisionSeats() const override { return 0; }
    bool Apply(int, int32_t, uint32_t) override { return false; }
    // The only way this game ends, since it asks for no decisions and refuses those it gets.
    void Forfeit(int seat) override { m_Forfeited = seat; }
    bool IsOver() const override { return m_Forfeited >= 0; }
    // -1 while the game runs; afterwards the other seat, so a forfeit by seat 0 gives 1 - 0 = 1.
    int WinnerSeat() const override { return m_Forfeited < 0 ? -1 : 1 - m_Forfeited; }
    engine::records::EPlayerSide SideOf(int seat) const override
    {
        return seat == 0 ? engine::records::EPlayerSide::E_PLAYERSIDE_USSR
                         : engine::records::EPlayerSide::E_PLAYERSIDE_US;
    }
    int32_t PackedRound() const override { return 1 << 4; }
    SeatView TakeView(int) override { return {}; }

private:
    int m_Forfeited { -1 };
};

class IdleGameFactory : public server::GameHostFactory
{
public:
    // Parameters, players and seed are ignored: each game starts out the same.
    std::unique_ptr<server::GameHost> Create(const engine::records::GameParameters&,
                                             const std::array<server::GameHost::Player, 2>&, uint32_t) override
    {
        return std::make_unique<IdleGame>();
    }
};

// Far above k_SocketBound, the 60 seconds a pump waits on a quiet link, so a stuck test ends on
// the client's side first.
constexpr std::chrono::hours k_NeverReached { 24 };

// The real game server on 127.0.0.1 with a fresh database and a certificate made for the test.
class OnlineClientTest : public ::testing::Test
{
protected:
    // Goes from the inside out: the core needs storage and outbox, and the server needs the core.
    // No handler runs until the thread at the end calls run, so the setup itself needs no locking.
    void SetUp() override
    {
        m_Storage = std::make_unique<server::Storage>((m_Certs.Dir() / "server.db").string());
        m_Outbox = std::make_unique<server::Outbox>(m_Certs.Dir() / "outbox");
        server::ServerConfig config;
        config.m_PasswordCost = server::Credentials::Minimal();
        config.m_bAddressLimits = false;
        // The server reads real time in milliseconds since the epoch, independent of the clock the
        // clients are given.
        m_Core = std::make_unique<server::ServerCore>(*m_Storage, *m_Outbox, m_Factory, config, [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        });
        server::TlsServer::Options options;
        options.m_CertFile = m_Certs.Cert("server");
        options.m_KeyFile = m_Certs.Key("server");
        // The client's clock stands still, so it sends no heartbeat; the server's own limits run on
        // real time and must not drop a client that a loaded machine has kept quiet for a while.
        // The read deadline's own tests cover those limits.
        options.m_Limits = { .m_Handshake = k_NeverReached, .m_Idle = k_NeverReached, .m_Frame = k_NeverReached };
        m_Server = std::make_unique<server::TlsServer>(m_Io, *m_Core, options);
        m_Server->Start();
        // From here on handlers run on this thread, so the test thread must post to m_Io to reach
        // the core.
        m_Thread = std::thread([this] { m_Io.run(); });
    }

    void TearDown() override
    {
        asio::post(m_Io, [this] { m_Server->Stop(); });
        m_Io.stop();
        // Must finish before the members go: the thread still uses m_Io and the server, and
        // destroying a joinable std::thread terminates the program.
        m_Thread.join();
    }

    // Returns a client that is not connected yet. Its settings refer to m_Clock, so it must not
    // outlive the fixture. It trusts the server's own certificate, which is self-signed.
    std::unique_ptr<OnlineClient> Client()
    {
        return std::make_unique<OnlineClient>(LoopbackSettings(m_Server->Port(), m_Certs.Cert("server"), m_Clock));
    }

    // The activation link followed, as the account's owner would in a browser.
    void Activate()
    {
        std::promise<engine::records::EServerError> done;
        // Takes the newest mail, so call this before another account is created and sends its own.
        const std::string token = server::test::NewestMailToken(m_Certs.Dir() / "outbox", "activate.php");
        // The handler refers to locals of this function; that holds because the wait on the future
        // below does not return until the handler has set the result.
        asio::post(m_Io, [&] { done.set_value(m_Core->Accounts().Activate(token)); });
        EXPECT_EQ(done.get_future().get(), engine::records::EServerError::E_NO_ERROR);
    }

    // Returns the code of the server's reply, or -100 from LastOf when the link gave up without
    // one. The password is the default one of Login, so tests can log in without naming it.
    int32_t CreateAccount(OnlineClient& client, const std::string& name, const std::string& email)
    {
        client.Session().SetCreateAccount(email, "correct horse", name);
        client.Session().Connect();
        const auto events = PumpUntil(client, Until(EventType::Event_CreateAccountReply));
        return LastOf(events, EventType::Event_CreateAccountReply).m_Data;
    }

    // Returns all events taken on the way, not just the outcome: an update that brings the login
    // can already bring lists, and a caller waiting for those must pass the events on to its next
    // pump.
    std::vector<Event> Login(OnlineClient& client, const std::string& email,
                             const std::string& password = "correct horse")
    {
        client.Session().SetLoginPassword(email, password);
        client.Session().Connect();
        // Stops on an error as well, so a refused login does not sit out the socket bound.
        return PumpUntil(client, [](const auto& events) {
            return Has(events, EventType::Event_LoginComplete) || Has(events, EventType::Event_LoginError);
        });
    }

    // A fresh activated account, logged in, with its first lists in.
    std::unique_ptr<OnlineClient> Account(const std::string& name)
    {
        auto client = Client();
        EXPECT_EQ(CreateAccount(*client, name, name + "@example.test"), 9);
        Activate();
        // Login runs first, as an argument, and its events seed the pump. If the friends list came
        // in the same update as the login, waiting for another would never end well.
        PumpUntil(*client, Until(EventType::Event_UpdatedFriendsList), Login(*client, name + "@example.test"));
        EXPECT_TRUE(client->Session().IsConnected()) << name;
        return client;
    }

    // Never stepped: no heartbeat and no idle limit interferes with a test, whatever the machine's speed.
    SteppedClock m_Clock;
    // Declared before storage, outbox and server, so it is destroyed after them: its folder holds
    // the database and the mails as well as the certificates.
    Certificates m_Certs { ::testing::UnitTest::GetInstance()->current_test_info()->name() };
    IdleGameFactory m_Factory;
    std::unique_ptr<server::Storage> m_Storage;
    std::unique_ptr<server::Outbox> m_Outbox;
    std::unique_ptr<server::ServerCore> m_Core;
    asio::io_context m_Io;
    // Declared after the core and the io context it works with, so it is destroyed before them.
    std::unique_ptr<server::TlsServer> m_Server;
    std::thread m_Thread;
};

TEST_F(OnlineClientTest, AccountCreationAndLoginAnswerWithTheirCodes)
{
    auto client = Client();
    ASSERT_EQ(CreateAccount(*client, "Ada", "ada@example.test"), 9) << "pending: the activation mail went out";
    EXPECT_FALSE(client->Session().IsCreatingAccount());
    // The name is taken, which gives 3; below, a new name with a used address gives 2.
    EXPECT_EQ(CreateAccount(*client, "Ada", "other@example.test"), 3);
    EXPECT_EQ(CreateAccount(*client, "Other", "ada@example.test"), 2);

    // The password is right, so 6 stands for the missing activation alone.
    EXPECT_EQ(LastOf(Login(*client, "ada@example.test"), EventType::Event_LoginError).m_Data, 6) << "not activated yet";
    Activate();
    EXPECT_EQ(LastOf(Login(*client, "ada@example.test", "wrong horse"), EventType::Event_LoginError).m_Data, 7);
    // An unknown address gets the code of a wrong password, so the reply does not tell whether an
    // account exists.
    EXPECT_EQ(LastOf(Login(*client, "nobody@example.test"), EventType::Event_LoginError).m_Data, 7)
        << "the same answer";
    EXPECT_FALSE(client->Session().IsConnected());

    const auto loggedIn = Login(*client, "ada@example.test");
    const Event login = LastOf(loggedIn, EventType::Event_LoginComplete);
    ASSERT_GT(login.m_Data, 0);
    // The login event carries the user id as its data.
    EXPECT_EQ(client->Session().LocalId(), static_cast<uint32_t>(login.m_Data));
    EXPECT_EQ(client->Session().LocalName(), "Ada");
    // Seeded with the login's events, because any of the three lists may have arrived along with
    // it.
    const auto lists = PumpUntil(
        *client,
        [](const auto& e) {
            return Has(e, EventType::Event_UpdatedGameList) && Has(e, EventType::Event_UpdatedMatchmakingList)
                && Has(e, EventType::Event_UpdatedFriendsList);
        },
        loggedIn);
    EXPECT_TRUE(Has(lists, EventType::Event_UpdatedFriendsList));
    EXPECT_TRUE(client->Games().Active().empty());

    // The session resumes by token after a disconnect.
    client->Session().Disconnect();
    client->Session().Connect();
    // No credentials are set again before this connect. Comparing whole events also checks that
    // the same user id comes back.
    EXPECT_EQ(LastOf(PumpUntil(*client, Until(EventType::Event_LoginComplete)), EventType::Event_LoginComplete), login);
}

// A remembered login of an earlier run: the token is in the data folder, the password nowhere.
TEST_F(OnlineClientTest, ALaterRunResumesByTheSavedTokenAndForgetsARefusedOne)
{
    const std::filesystem::path sessionFile = m_Certs.Dir() / SessionTokenFile::k_FileName;
    // Lives outside the block below, whose end destroys the first client as the end of a run
    // would.
    int32_t userId = 0;
    {
        auto first = Client();
        // Set before the login, so that the token the login brings has a file to go to.
        first->Session().UseSessionFile(sessionFile);
        ASSERT_EQ(CreateAccount(*first, "Ada", "ada@example.test"), 9);
        Activate();
        userId = LastOf(Login(*first, "ada@example.test"), EventType::Event_LoginComplete).m_Data;
        ASSERT_GT(userId, 0);
    }
    const std::string saved = platform::test::ReadFile(sessionFile);
    EXPECT_EQ(saved.find("correct horse"), std::string::npos) << "no password is kept";
    // Readable and writable by the owner only, since the token alone is enough to log in.
    EXPECT_EQ(platform::test::ModeOf(sessionFile), 0600u);

    // A later run names the file in its settings, as the app does through KELVOR_SESSION_FILE.
    NetSettings settings = LoopbackSettings(m_Server->Port(), m_Certs.Cert("server"), m_Clock);
    settings.m_SessionFile = sessionFile.string();
    auto later = std::make_unique<OnlineClient>(settings);
    // No password is given, so only the saved token can carry this login.
    EXPECT_EQ(LastOf(Login(*later, "ada@example.test", ""), EventType::Event_LoginComplete).m_Data, userId);

    // The server no longer knows the token (an expired session): the login fails without a
    // password, and the next run is not offered the token again.
    std::ofstream(sessionFile, std::ios::trunc) << "KelvorSession1\nada@example.test\n" << std::string(64, 'f') << "\n";
    auto expired = Client();
    expired->Session().UseSessionFile(sessionFile);
    // The file now holds a well-formed token that the server never issued.
    EXPECT_EQ(LastOf(Login(*expired, "ada@example.test", ""), EventType::Event_LoginError).m_Data,
              static_cast<int32_t>(engine::records::EServerError::E_NETWORK_ACCOUNT_ERROR));
    // Deleting the file is what keeps the next run from offering the refused token again.
    EXPECT_FALSE(std::filesystem::exists(sessionFile));
}

TEST_F(OnlineClientTest, FriendsProfilesStatusAndChat)
{
    auto ada = Account("Ada");
    auto bob = Account("Bob");
    const uint32_t bobId = bob->Session().LocalId();
    using engine::records::EUpdateFriendReply;

    EXPECT_EQ(ada->Friends().Add("Bob"), 0) << "the answer follows as an event";
    auto events = PumpUntil(*ada, Until(EventType::Event_UpdatedFriendsList));
    // The reply may stand anywhere among the events taken up to the list update, so the whole
    // batch is searched.
    EXPECT_TRUE(std::find(events.begin(), events.end(), Event { EventType::Event_FriendRequestReply, 1 })
                != events.end());
    ASSERT_EQ(ada->Friends().Entries().size(), 1u);
    EXPECT_EQ(ada->Friends().Entries()[0].userID, bobId);
    EXPECT_EQ(ada->Friends().Entries()[0].displayName, "Bob");
    // Bob is already in Ada's list, so this answer comes straight from the call; an unknown name
    // below still returns 0 and is answered by an event.
    EXPECT_EQ(ada->Friends().Add("Bob"), static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_DUPLICATE));
    EXPECT_EQ(ada->Friends().Add("Nobody"), 0);
    EXPECT_EQ(
        LastOf(PumpUntil(*ada, Until(EventType::Event_FriendRequestReply)), EventType::Event_FriendRequestReply).m_Data,
        static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_NOT_FOUND));

    // By user id and by e-mail address, each answered as an event.
    EXPECT_TRUE(bob->Friends().AddById(ada->Session().LocalId()));
    // Waits for the list but reads the reply, which must therefore arrive no later than the list.
    EXPECT_EQ(
        LastOf(PumpUntil(*bob, Until(EventType::Event_UpdatedFriendsList)), EventType::Event_FriendRequestReply).m_Data,
        static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED));
    // An id of 0 is refused by the return value and still produces a reply event, so a caller that
    // listens only to events learns of it too.
    EXPECT_FALSE(bob->Friends().AddById(0));
    EXPECT_EQ(
        LastOf(PumpUntil(*bob, Until(EventType::Event_FriendRequestReply)), EventType::Event_FriendRequestReply).m_Data,
        static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_FAILED));
    // An address is answered alike whether or not it is already a friend's, so the answer tells nobody whose it is.
    bob->Friends().AddByEmail("Ada@example.test");
    EXPECT_EQ(
        LastOf(PumpUntil(*bob, Until(EventType::Event_FriendRequestReply)), EventType::Event_FriendRequestReply).m_Data,
        static_cast<int32_t>(EUpdateFriendReply::E_UPDATE_FRIEND_ADDED));

    ada->Players().RequestProfile(bobId);
    EXPECT_EQ(
        LastOf(PumpUntil(*ada, Until(EventType::Event_UpdatedPlayerProfile)), EventType::Event_UpdatedPlayerProfile),
        (Event { EventType::Event_UpdatedPlayerProfile, static_cast<int32_t>(bobId) }));
    EXPECT_EQ(ada->Players().Profile(bobId).displayName, "Bob");

    const uint32_t ids[] = { bobId };
    ada->Players().RequestOnlineStatus(ids);
    PumpUntil(*ada, Until(EventType::Event_UpdatedOnlineStatus));
    EXPECT_EQ(ada->Players().OnlineStatus(bobId), engine::records::PlayerOnlineStatus::STATUS_ONLINE);

    EXPECT_EQ(bob->Chat().Count(0), 0u);
    // The limit of 2 counts text units, not bytes: "h" and the accented letter are two units but
    // three bytes, so a cut after two bytes would split the letter.
    ada->Chat().Submit(0, 2, "h\xC3\xA9llo");
    // Once the server has answered Ada, it has told Bob too.
    ASSERT_TRUE(PumpUntilState(*ada, [&] { return ada->Chat().LastIndex(0) == 1; }));
    // Bob has a link of his own, so his client must be pumped too before it can show the message.
    ASSERT_TRUE(PumpUntilState(*bob, [&] { return bob->Chat().Count(0) == 1; }));
    const auto listed = bob->Chat().List(0, 1, 32);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].chatMessageIndex, 1u);
    EXPECT_EQ(listed[0].chatUserID, ada->Session().LocalId());
    EXPECT_EQ(listed[0].chatMessage, "h\xC3\xA9") << "cut to the two text units the front end counted";
    EXPECT_TRUE(bob->Chat().List(0, 2, 32).empty());
    bob->Chat().SubmitPosition(0, 1);
    // Read back without a pump in between, so the client's own copy changes at once.
    EXPECT_EQ(bob->Chat().Position(0), 1u);
}

TEST_F(OnlineClientTest, GamesAndMatchRequestsWithTheirReplyCodes)
{
    auto ada = Account("Ada");
    auto bob = Account("Bob");
    engine::records::GameParameters parameters;

    EXPECT_TRUE(ada->Games().Create(0, 5400, parameters));
    // Nothing is pumped between the two calls, so the first request is still unanswered when the
    // second is made.
    EXPECT_FALSE(ada->Games().Create(0, 5400, parameters)) << "one at a time";
    // Waits for both replies: the refusal, made while the first request was open, comes first with
    // -1, and the server's answer follows with 0.
    auto events = PumpUntil(*ada, [](const auto& e) {
        return Count(e, EventType::Event_CreateGameReply) == 2 && Has(e, EventType::Event_UpdatedGameList);
    });
    ASSERT_EQ(Count(events, EventType::Event_CreateGameReply), 2);
    const auto first = std::find_if(events.begin(), events.end(),
                                    [](const Event& e) { return e.m_Type == EventType::Event_CreateGameReply; });
    EXPECT_EQ(first->m_Data, -1) << "the second request answers pending";
    // Starting after the first match is valid because exactly two replies were asserted above.
    EXPECT_EQ(std::find_if(first + 1, events.end(),
                           [](const Event& e) { return e.m_Type == EventType::Event_CreateGameReply; })
                  ->m_Data,
              0);
    // Waits on the state, not on an event, since a list update may arrive before the new game is
    // in it.
    ASSERT_TRUE(PumpUntilState(*ada, [&] { return ada->Games().Active().size() == 1; }));
    const uint32_t gameId = static_cast<uint32_t>(ada->Games().Active()[0].gameID);
    EXPECT_EQ(ada->Games().StartingSeconds(gameId), 5400);

    bob->Games().RefreshAvailable();
    EXPECT_TRUE(bob->Games().IsRefreshingAvailable());
    PumpUntil(*bob, Until(EventType::Event_AvailableGamesRefreshed));
    ASSERT_EQ(bob->Games().Available().size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(bob->Games().Available()[0].gameID), gameId);

    // The open game answers 0; an id that no game has and the id 0 both answer 1.
    const struct
    {
        int32_t m_Game;
        int32_t m_Code;
    } joins[] = { { static_cast<int32_t>(gameId), 0 }, { 999999, 1 }, { 0, 1 } };
    for (const auto& join : joins) {
        bob->Games().Join(join.m_Game);
        EXPECT_EQ(LastOf(PumpUntil(*bob, Until(EventType::Event_JoinGameReply)), EventType::Event_JoinGameReply).m_Data,
                  join.m_Code)
            << join.m_Game;
    }
    // This client never connects, so the reply is produced locally and must be there at the first
    // update.
    auto offline = Client();
    offline->Games().Join(static_cast<int32_t>(gameId));
    EXPECT_EQ(LastOf(PumpUntil(*offline, Until(EventType::Event_JoinGameReply)), EventType::Event_JoinGameReply).m_Data,
              3)
        << "disconnected";

    parameters.scenario = engine::records::EScenario::LATEWAR;
    EXPECT_TRUE(bob->Matches().Request(5400, 0, 3600, parameters));
    EXPECT_EQ(
        LastOf(PumpUntil(*bob, Until(EventType::Event_MatchmakingReply)), EventType::Event_MatchmakingReply).m_Data, 0);
    ASSERT_TRUE(PumpUntilState(*bob, [&] { return bob->Matches().Requests().size() == 1; }));
    // The request leaves the list only when a later update says so, hence the pump after the call.
    EXPECT_TRUE(bob->Matches().Delete(static_cast<uint32_t>(bob->Matches().Requests()[0].gameID)));
    EXPECT_TRUE(PumpUntilState(*bob, [&] { return bob->Matches().Requests().empty(); }));

    engine::records::GameParameters outOfRange;
    outOfRange.additionalInfluence = 51;
    // The parameters are checked in the client, so the call fails at once, yet it still queues a
    // reply event with code 1.
    EXPECT_FALSE(ada->Games().Create(0, 5400, outOfRange));
    EXPECT_EQ(LastOf(PumpUntil(*ada, Until(EventType::Event_CreateGameReply)), EventType::Event_CreateGameReply).m_Data,
              1)
        << "refused before it is sent";
    EXPECT_TRUE(ada->Session().IsConnected()) << "so the server had nothing to drop the connection for";
}

TEST_F(OnlineClientTest, NotificationSettingsAreServedAndChanged)
{
    auto ada = Account("Ada");
    // The settings arrive from the server after the login, so the test waits until setting 0 is
    // marked available before changing it.
    ASSERT_TRUE(PumpUntilState(*ada, [&] { return ada->Notifications().Setting(0).available != 0; }));
    EXPECT_TRUE(ada->Notifications().Set(0, true));
    // The new value shows without another pump.
    EXPECT_EQ(ada->Notifications().Setting(0).enabled, 1);
    EXPECT_FALSE(ada->Notifications().Set(3, true));
    // An index without a setting reads as unavailable, so callers can ask before they offer a
    // switch.
    EXPECT_EQ(ada->Notifications().Setting(7).available, 0);

    auto again = Client();
    Login(*again, "ada@example.test");
    EXPECT_TRUE(PumpUntilState(*again, [&] { return again->Notifications().Setting(0).enabled == 1; }))
        << "kept by the server";
}

}
}
