/*
 * Checks the online client's login, heartbeat, loss detection, certificate checks, session resume
 * and presence updates over real sockets. Each test gives a ScriptedPeer its answers, often
 * Healthy with a rule that overrides one request type, and then connects a client and pumps its
 * events until the expected one arrives. Where an event must come once or not at all, Settle
 * gathers what still follows before the test counts. What the peer recorded shows which requests
 * really went out.
 */
#include "tests/kelvorlib/net/ScriptedPeer.h"

#include "protocol/MessageTypes.h"
#include "protocol/SeatViewMessage.h"

#include <gtest/gtest.h>

namespace kelvorlib::net::test {
namespace {

// A real TLS link to a peer thread: the tests wait for the socket's answers (an event-driven wait,
// bounded only against a hang), while every timing of the client runs on the stepped clock.

const std::string k_Token(protocol::k_SessionTokenChars, 'T');

// Answers hello and any login or resume as a healthy server would; everything else is left
// unanswered unless the test's own rule answers it first.
ScriptedPeer::Script Healthy(std::function<std::optional<std::vector<std::string>>(const nlohmann::json&)> rule = {})
{
    return [rule](const nlohmann::json& request) -> std::vector<std::string> {
        if (rule)
            if (auto answer = rule(request))
                return *answer;
        const std::string type = request["type"];
        if (type == "hello")
            return { ScriptedPeer::Reply(request, { { "code", 0 }, { "version", protocol::k_ProtocolVersion } }) };
        if (type == "login" || type == "resume_session")
            return { ScriptedPeer::Reply(
                request, { { "code", 0 }, { "user_id", 42 }, { "token", k_Token }, { "name", "Ada" } }) };
        // An empty list sends nothing and keeps the link open. A list holding an empty string
        // would close it.
        return {};
    };
}

class ScriptedServerTest : public ::testing::Test
{
protected:
    // The trust argument names the certificate the client accepts. The default is the peer's own;
    // another name makes the handshake fail.
    std::unique_ptr<OnlineClient> Client(const ScriptedPeer& peer, const std::string& trust = "server")
    {
        auto client = std::make_unique<OnlineClient>(LoopbackSettings(peer.Port(), m_Certs.Cert(trust), m_Clock));
        client->Session().SetLoginPassword("ada@example.test", "correct horse");
        return client;
    }

    SteppedClock m_Clock;
    Certificates m_Certs { ::testing::UnitTest::GetInstance()->current_test_info()->name() };
};

TEST_F(ScriptedServerTest, AnOldVersionIsAnsweredWithTheMismatchCodeAndNoLoss)
{
    // Logging in and creating an account report the same refusal through different events, so both
    // are run.
    for (const bool createAccount : { false, true }) {
        ScriptedPeer peer(m_Certs, [](const nlohmann::json& request) -> std::vector<std::string> {
            if (request["type"] == "hello")
                return {
                    // The empty string closes the link right after the refusal. The client must
                    // count that close as part of the answer and not report a lost connection as
                    // well.
                    ScriptedPeer::Reply(request, { { "code", 1 }, { "version", protocol::k_ProtocolVersion + 1 } }), ""
                };
            return {};
        });
        auto client = Client(peer);
        // Replaces the login that Client() has set up.
        if (createAccount)
            client->Session().SetCreateAccount("ada@example.test", "correct horse", "Ada");
        client->Session().Connect();
        const EventType answer = createAccount ? EventType::Event_CreateAccountReply : EventType::Event_LoginError;
        auto events = PumpUntil(*client, Until(answer));
        // PumpUntil stops at the answer, so a connection loss reported just after it would go
        // unseen without this.
        const auto settle = Settle(*client, m_Clock);
        events.insert(events.end(), settle.begin(), settle.end());
        EXPECT_TRUE(std::find(events.begin(), events.end(), Event { answer, 1 }) != events.end()) << createAccount;
        EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 0) << createAccount;
        EXPECT_FALSE(client->Session().IsConnected());
        EXPECT_EQ(peer.Requests().front()["version"], protocol::k_ProtocolVersion);
        EXPECT_EQ(peer.Received("login") + peer.Received("create_account"), 0) << "nothing sent after the refusal";
    }
}

TEST_F(ScriptedServerTest, LoginCompletesWithTheUserIdAndKeepsTheLinkAliveByHeartbeat)
{
    ScriptedPeer peer(m_Certs, Healthy([](const nlohmann::json& request) -> std::optional<std::vector<std::string>> {
                          if (request["type"] == "heartbeat")
                              return std::vector { ScriptedPeer::Reply(request, nlohmann::json::object()) };
                          return std::nullopt;
                      }));
    auto client = Client(peer);
    client->Session().Connect();
    const auto events = PumpUntil(*client, Until(EventType::Event_LoginComplete));
    // The next two checks index the list, so a shorter one has to end the test here.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], (Event { EventType::Event_LoginInitiated, 0 }));
    EXPECT_EQ(events[1], (Event { EventType::Event_LoginComplete, 42 }));
    EXPECT_EQ(client->Session().LocalId(), 42u);
    EXPECT_EQ(client->Session().LocalName(), "Ada");

    // Twice the idle limit, a heartbeat interval at a time: each answered heartbeat keeps it up.
    int lost = 0;
    int steps = 0;
    for (auto passed = std::chrono::milliseconds::zero(); passed < 2 * k_LoopbackIdle;
         passed += k_LoopbackHeartbeat, ++steps) {
        m_Clock.Advance(k_LoopbackHeartbeat);
        // The stepped clock moves only in Advance, so LastHeard can equal Now only once something
        // has arrived in this step. Waiting for it keeps the client's time from running ahead of
        // the peer's thread.
        const auto later = PumpUntil(*client, [&](const auto& e) {
            return Has(e, EventType::Event_ConnectionLost) || client->Session().LastHeard() == m_Clock.Now();
        });
        lost += Count(later, EventType::Event_ConnectionLost);
    }
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(client->Session().IsConnected());
    // Guards the exact count below: with only a few steps it would say little about a link that
    // stays up.
    EXPECT_GE(peer.Received("heartbeat"), 5);
    EXPECT_EQ(peer.Received("heartbeat"), steps) << "one heartbeat per interval, none before the first";
}

TEST_F(ScriptedServerTest, ASilentServerIsReportedLostOnceWithinTheIdleLimit)
{
    ScriptedPeer peer(m_Certs, Healthy());
    auto client = Client(peer);
    client->Session().Connect();
    PumpUntil(*client, Until(EventType::Event_LoginComplete));

    // The login reply was the last the server said; heartbeats go out unanswered.
    std::vector<Event> events;
    auto silence = std::chrono::milliseconds::zero();
    // The second condition ends the loop even if the loss is never reported; the count after it
    // then fails.
    while (!Has(events, EventType::Event_ConnectionLost) && silence <= 2 * k_LoopbackIdle) {
        m_Clock.Advance(k_LoopbackHeartbeat);
        silence += k_LoopbackHeartbeat;
        // The predicate holds at once because a silent step may bring no event to wait for.
        const auto step = PumpUntil(*client, [](const auto&) { return true; });
        events.insert(events.end(), step.begin(), step.end());
    }
    const auto after = Settle(*client, m_Clock);
    events.insert(events.end(), after.begin(), after.end());

    EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 1);
    // The link is still up when the silence equals the limit and is lost one heartbeat later. With
    // a limit of 6 seconds and a step of 2, that would be at 8.
    EXPECT_EQ(silence, k_LoopbackIdle + k_LoopbackHeartbeat)
        << "lost at the first step past the idle limit, not before";
    EXPECT_FALSE(client->Session().IsConnected());
    // The client's writes reach the peer's thread with some delay, so the test waits for the
    // heartbeat instead of counting at once.
    EXPECT_TRUE(peer.AwaitReceived("heartbeat", 1)) << "the client kept sending heartbeats while it waited";
}

TEST_F(ScriptedServerTest, AFaultyStreamClosesTheConnectionAndIsReportedOnce)
{
    // Each entry builds the raw bytes sent in answer to the login. The hello before it is answered
    // properly, so the fault meets a link that is already in use.
    const std::pair<const char*, std::function<std::string(const nlohmann::json&)>> faults[] = {
        { "malformed", [](const auto&) { return ScriptedPeer::Header(5) + "{oops"; } },
        { "oversize",
          [](const auto&) { return ScriptedPeer::Header(protocol::FrameCodec::k_MaxBodyBytes + 1) + "{}"; } },
        { "unknown push",
          [](const auto&) {
              // Framed without a "re" field, so it answers no request and has to be judged by its
              // type.
              return ScriptedPeer::Frame({ { "type", "teleport" } });
          } },
        { "out of range",
          [](const auto& login) {
              return ScriptedPeer::Reply(login, { { "code", 99 }, { "user_id", 42 } });
          } },
        { "extra field",
          [](const auto& login) {
              // Code 0 reports success, yet the login must not complete with a field the reply
              // does not define.
              return ScriptedPeer::Reply(login, { { "code", 0 }, { "user_id", 42 }, { "admin", true } });
          } },
    };
    for (const auto& [what, fault] : faults) {
        ScriptedPeer peer(m_Certs,
                          Healthy([&fault](const nlohmann::json& request) -> std::optional<std::vector<std::string>> {
                              if (request["type"] == "login")
                                  return std::vector { fault(request) };
                              return std::nullopt;
                          }));
        auto client = Client(peer);
        client->Session().Connect();
        auto events = PumpUntil(*client, Until(EventType::Event_ConnectionLost));
        const auto after = Settle(*client, m_Clock);
        events.insert(events.end(), after.begin(), after.end());
        EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 1) << what;
        EXPECT_EQ(Count(events, EventType::Event_LoginComplete), 0) << what;
        EXPECT_FALSE(client->Session().IsConnected()) << what;

        // The client is usable again: the next connect gets a fresh link.
        client->Session().Connect();
        // The rule still spoils the login, so the second attempt ends in a loss too. The second
        // hello is what shows that a new link was made.
        const auto again = PumpUntil(*client, Until(EventType::Event_ConnectionLost));
        EXPECT_EQ(peer.Received("hello"), 2) << what;
    }
}

TEST_F(ScriptedServerTest, AnUntrustedOrMisnamedCertificateIsRefused)
{
    // One peer serves both cases, since a failed handshake sends it back to accepting.
    ScriptedPeer peer(m_Certs, Healthy());
    const struct
    {
        const char* m_What;
        std::string m_Host;
        std::string m_Trust;
    } cases[] = {
        { "untrusted", "127.0.0.1", "stranger" },
        { "other name", "localhost", "server" },
    };
    // The first case uses the right address but trusts another certificate. The second trusts the
    // peer's certificate but reaches it under a different host name.
    for (const auto& c : cases) {
        NetSettings settings = LoopbackSettings(peer.Port(), m_Certs.Cert(c.m_Trust), m_Clock);
        settings.m_Host = c.m_Host;
        OnlineClient client(settings);
        client.Session().SetLoginPassword("ada@example.test", "correct horse");
        client.Session().Connect();
        auto events = PumpUntil(client, Until(EventType::Event_ConnectionLost));
        const auto after = Settle(client, m_Clock);
        events.insert(events.end(), after.begin(), after.end());
        EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 1) << c.m_What;
        EXPECT_EQ(Count(events, EventType::Event_LoginComplete), 0) << c.m_What;
    }
    // The peer records a request only after a completed handshake, so an empty list shows that
    // both attempts ended before one could be sent.
    EXPECT_TRUE(peer.Requests().empty()) << "not one byte of the login reached the peer";

    // A trust file that does not exist must surface as a lost connection after Connect, in the
    // same way as a refused certificate.
    OnlineClient unreadable(LoopbackSettings(peer.Port(), (m_Certs.Dir() / "missing.pem").string(), m_Clock));
    unreadable.Session().SetLoginPassword("ada@example.test", "correct horse");
    unreadable.Session().Connect();
    EXPECT_EQ(Count(PumpUntil(unreadable, Until(EventType::Event_ConnectionLost)), EventType::Event_ConnectionLost), 1);
}

TEST_F(ScriptedServerTest, AReconnectResumesTheSessionByTokenWithoutThePassword)
{
    ScriptedPeer peer(m_Certs, Healthy());
    auto client = Client(peer);
    client->Session().Connect();
    PumpUntil(*client, Until(EventType::Event_LoginComplete));
    client->Session().Disconnect();
    EXPECT_EQ(Count(Settle(*client, m_Clock), EventType::Event_ConnectionLost), 0) << "leaving on purpose is no loss";

    client->Session().Connect();
    EXPECT_TRUE(Has(PumpUntil(*client, Until(EventType::Event_LoginComplete)), EventType::Event_LoginComplete));
    // Requests() returns a copy, so it is taken once; begin and end from two calls would belong to
    // different vectors.
    const auto requests = peer.Requests();
    const auto resume
        = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r["type"] == "resume_session"; });
    ASSERT_NE(resume, requests.end());
    EXPECT_EQ((*resume)["token"], k_Token);
    // The peer keeps its records across connections, so this covers both the first link and the
    // resumed one.
    EXPECT_EQ(peer.Received("login"), 1) << "the password went out once, with the first login only";

    // Another account logs in by password, not by the old token.
    client->Session().Disconnect();
    // Setting new credentials must put the stored token aside, or the next connect would resume
    // the first account.
    client->Session().SetLoginPassword("bob@example.test", "hunter22");
    client->Session().Connect();
    PumpUntil(*client, Until(EventType::Event_LoginComplete));
    // One login for each account, and still only the one resume from before.
    EXPECT_EQ(peer.Received("login"), 2);
    EXPECT_EQ(peer.Received("resume_session"), 1);
}

TEST_F(ScriptedServerTest, AnOpponentsPresenceInGameViewsIsAnnouncedWhenNewOrChanged)
{
    using engine::records::PlayerOnlineStatus;
    // Five views with three changes: online when first seen, then away, then offline. The second
    // and fourth repeat the status before them.
    const std::vector<PlayerOnlineStatus> pushed
        = { PlayerOnlineStatus::STATUS_ONLINE, PlayerOnlineStatus::STATUS_ONLINE, PlayerOnlineStatus::STATUS_AWAY,
            PlayerOnlineStatus::STATUS_AWAY, PlayerOnlineStatus::STATUS_OFFLINE };
    constexpr int32_t k_Opponent = 7;
    ScriptedPeer peer(m_Certs, Healthy([&](const nlohmann::json& request) -> std::optional<std::vector<std::string>> {
                          if (request["type"] != "login")
                              return std::nullopt;
                          // The views follow the login reply within the same answer, so the client
                          // reads them right after it has logged in.
                          std::vector answer { ScriptedPeer::Reply(
                              request, { { "code", 0 }, { "user_id", 42 }, { "token", k_Token }, { "name", "Ada" } }) };
                          for (const PlayerOnlineStatus status : pushed) {
                              protocol::SeatViewMessage view;
                              view.m_GameId = 5;
                              view.m_Opponent = k_Opponent;
                              view.m_OpponentStatus = static_cast<int32_t>(status);
                              nlohmann::json body = view.ToJson();
                              // The message's own fields do not make it a push; the type is added
                              // here, and Frame sends it without a "re" field.
                              body["type"] = "game_update";
                              answer.push_back(ScriptedPeer::Frame(body));
                          }
                          return answer;
                      }));
    auto client = Client(peer);
    std::vector<PlayerOnlineStatus> known;
    // Set before Connect, because the views arrive directly behind the login reply.
    client->Monitor().OnSeatView = [&](const protocol::SeatViewMessage& view, bool whole) {
        EXPECT_FALSE(whole);
        EXPECT_EQ(view.m_Opponent, k_Opponent);
        // The status is read inside the callback, which proves that it was stored before the view
        // was handed on. A check after the pump would see only the last status.
        known.push_back(client->Players().OnlineStatus(k_Opponent));
    };
    client->Session().Connect();
    // Waits for the number of views and not for an event, since the repeated ones announce
    // nothing.
    const auto events = PumpUntil(*client, [&](const auto&) { return known.size() == pushed.size(); });

    EXPECT_EQ(known, pushed) << "each view's presence is known by the time the view is handed on";
    std::vector<Event> announced;
    std::copy_if(events.begin(), events.end(), std::back_inserter(announced),
                 [](const Event& e) { return e.m_Type == EventType::Event_UpdatedOnlineStatus; });
    EXPECT_EQ(announced, std::vector<Event>(3, Event { EventType::Event_UpdatedOnlineStatus, k_Opponent }))
        << "announced when first seen and at each change, not at the repeats";
}

TEST_F(ScriptedServerTest, TheMonitoredOpponentsPresenceIsAskedForAtEachRefreshInterval)
{
    constexpr int32_t k_Game = 5;
    constexpr int32_t k_Opponent = 7;
    ScriptedPeer peer(m_Certs, Healthy([](const nlohmann::json& request) -> std::optional<std::vector<std::string>> {
                          // The whole view starts the opponent as online, so that the away status
                          // sent later can only come from a refresh.
                          if (request["type"] == "resume_game") {
                              protocol::SeatViewMessage view;
                              view.m_GameId = k_Game;
                              view.m_Opponent = k_Opponent;
                              view.m_OpponentStatus
                                  = static_cast<int32_t>(engine::records::PlayerOnlineStatus::STATUS_ONLINE);
                              nlohmann::json body = view.ToJson();
                              body["code"] = 0;
                              return std::vector { ScriptedPeer::Reply(request, body) };
                          }
                          // The status sent back here, 2, is the one the test later expects to
                          // read as STATUS_AWAY.
                          if (request["type"] == "online_status")
                              return std::vector { ScriptedPeer::Reply(
                                  request, { { "user_ids", request["user_ids"] }, { "statuses", { 2 } } }) };
                          return std::nullopt;
                      }));
    NetSettings settings = LoopbackSettings(peer.Port(), m_Certs.Cert("server"), m_Clock);
    // No heartbeat in between, so each request the peer counts is a presence refresh.
    settings.m_HeartbeatInterval = 4 * GameMonitor::k_StatusRefresh;
    // The two rounds below move the clock by two refresh intervals in all, short of the heartbeat
    // at four and of the idle limit at eight.
    settings.m_IdleTimeout = 8 * GameMonitor::k_StatusRefresh;
    OnlineClient client(settings);
    client.Session().SetLoginPassword("ada@example.test", "correct horse");
    client.Session().Connect();
    PumpUntil(client, Until(EventType::Event_LoginComplete));
    int views = 0;
    // Only whole views count, so the wait below ends with the answer to Resume.
    client.Monitor().OnSeatView = [&](const protocol::SeatViewMessage&, bool whole) { views += whole ? 1 : 0; };
    ASSERT_TRUE(client.Monitor().Resume(k_Game));
    ASSERT_TRUE(PumpUntilState(client, [&] { return views == 1; }));
    EXPECT_EQ(client.Players().OnlineStatus(k_Opponent), engine::records::PlayerOnlineStatus::STATUS_ONLINE);

    // The second round gets the same status as the first and still expects the event, so an
    // answered refresh is announced even without a change, unlike a repeat in pushed views.
    for (int asked = 1; asked <= 2; ++asked) {
        // Stops one millisecond short of the interval and pumps, which gives a request sent too
        // early the chance to go out. The next millisecond makes the refresh due.
        m_Clock.Advance(GameMonitor::k_StatusRefresh - std::chrono::milliseconds(1));
        PumpUntil(client, [](const auto&) { return true; });
        m_Clock.Advance(std::chrono::milliseconds(1));
        const auto events = PumpUntil(client, Until(EventType::Event_UpdatedOnlineStatus));
        EXPECT_EQ(LastOf(events, EventType::Event_UpdatedOnlineStatus).m_Data, k_Opponent) << asked;
        // Requests are answered in order: by this reply, one sent a step earlier would be counted.
        EXPECT_EQ(peer.Received("online_status"), asked) << "asked once the interval is over, not before";
        EXPECT_EQ(client.Players().OnlineStatus(k_Opponent), engine::records::PlayerOnlineStatus::STATUS_AWAY);
    }
}

}
}
