#include "tests/kelvorlib/net/ScriptedPeer.h"

#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

namespace kelvorlib::net::test {
namespace {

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
            return { ScriptedPeer::Reply(request, { { "code", 0 }, { "user_id", 42 }, { "token", k_Token }, { "name", "Ada" } }) };
        return {};
    };
}

class ScriptedServerTest : public ::testing::Test
{
protected:
    std::unique_ptr<OnlineClient> Client(const ScriptedPeer& peer, const std::string& trust = "server")
    {
        auto client = std::make_unique<OnlineClient>(LoopbackSettings(peer.Port(), m_Certs.Cert(trust)));
        client->SetLoginPassword("ada@example.test", "correct horse");
        return client;
    }

    Certificates m_Certs { ::testing::UnitTest::GetInstance()->current_test_info()->name() };
};

TEST_F(ScriptedServerTest, AnOldVersionIsAnsweredWithTheMismatchCodeAndNoLoss)
{
    for (const bool createAccount : { false, true })
    {
        ScriptedPeer peer(m_Certs, [](const nlohmann::json& request) -> std::vector<std::string> {
            if (request["type"] == "hello")
                return { ScriptedPeer::Reply(request, { { "code", 1 }, { "version", protocol::k_ProtocolVersion + 1 } }), "" };
            return {};
        });
        auto client = Client(peer);
        if (createAccount)
            client->SetCreateAccount("ada@example.test", "correct horse", "Ada");
        client->Connect();
        const EventType answer = createAccount ? EventType::Event_CreateAccountReply : EventType::Event_LoginError;
        auto events = PumpUntil(*client, Until(answer));
        const auto settle = PumpUntil(*client, [](const auto&) { return false; }, std::chrono::milliseconds(200));
        events.insert(events.end(), settle.begin(), settle.end());
        EXPECT_TRUE(std::find(events.begin(), events.end(), Event { answer, 1 }) != events.end()) << createAccount;
        EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 0) << createAccount;
        EXPECT_FALSE(client->IsConnected());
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
    client->Connect();
    const auto events = PumpUntil(*client, Until(EventType::Event_LoginComplete));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], (Event { EventType::Event_LoginInitiated, 0 }));
    EXPECT_EQ(events[1], (Event { EventType::Event_LoginComplete, 42 }));
    EXPECT_EQ(client->LocalId(), 42u);
    EXPECT_EQ(client->LocalName(), "Ada");

    // Twice the idle limit: answered heartbeats keep it up.
    const auto later = PumpUntil(*client, Until(EventType::Event_ConnectionLost), std::chrono::milliseconds(1200));
    EXPECT_EQ(Count(later, EventType::Event_ConnectionLost), 0);
    EXPECT_TRUE(client->IsConnected());
    EXPECT_GE(peer.Received("heartbeat"), 5);
}

TEST_F(ScriptedServerTest, ASilentServerIsReportedLostOnceWithinTheIdleLimit)
{
    ScriptedPeer peer(m_Certs, Healthy());
    auto client = Client(peer);
    client->Connect();
    PumpUntil(*client, Until(EventType::Event_LoginComplete));
    const auto since = std::chrono::steady_clock::now();
    auto events = PumpUntil(*client, Until(EventType::Event_ConnectionLost));
    const auto took = std::chrono::steady_clock::now() - since;
    const auto after = PumpUntil(*client, [](const auto&) { return false; }, std::chrono::milliseconds(300));
    events.insert(events.end(), after.begin(), after.end());

    EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 1);
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_GE(peer.Received("heartbeat"), 1) << "the client kept sending heartbeats while it waited";
}

TEST_F(ScriptedServerTest, AFaultyStreamClosesTheConnectionAndIsReportedOnce)
{
    const std::pair<const char*, std::function<std::string(const nlohmann::json&)>> faults[] = {
        { "malformed", [](const auto&) { return ScriptedPeer::Header(5) + "{oops"; } },
        { "oversize", [](const auto&) { return ScriptedPeer::Header(protocol::FrameCodec::k_MaxBodyBytes + 1) + "{}"; } },
        { "unknown push", [](const auto&) { return ScriptedPeer::Frame({ { "type", "teleport" } }); } },
        { "out of range", [](const auto& login) {
             return ScriptedPeer::Reply(login, { { "code", 99 }, { "user_id", 42 } });
         } },
        { "extra field", [](const auto& login) {
             return ScriptedPeer::Reply(login, { { "code", 0 }, { "user_id", 42 }, { "admin", true } });
         } },
    };
    for (const auto& [what, fault] : faults)
    {
        ScriptedPeer peer(m_Certs, Healthy([&fault](const nlohmann::json& request) -> std::optional<std::vector<std::string>> {
            if (request["type"] == "login")
                return std::vector { fault(request) };
            return std::nullopt;
        }));
        auto client = Client(peer);
        client->Connect();
        auto events = PumpUntil(*client, Until(EventType::Event_ConnectionLost));
        const auto after = PumpUntil(*client, [](const auto&) { return false; }, std::chrono::milliseconds(200));
        events.insert(events.end(), after.begin(), after.end());
        EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 1) << what;
        EXPECT_EQ(Count(events, EventType::Event_LoginComplete), 0) << what;
        EXPECT_FALSE(client->IsConnected()) << what;

        // The client is usable again: the next connect gets a fresh link.
        client->Connect();
        const auto again = PumpUntil(*client, Until(EventType::Event_ConnectionLost));
        EXPECT_EQ(peer.Received("hello"), 2) << what;
    }
}

TEST_F(ScriptedServerTest, AnUntrustedOrMisnamedCertificateIsRefused)
{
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
    for (const auto& c : cases)
    {
        NetSettings settings = LoopbackSettings(peer.Port(), m_Certs.Cert(c.m_Trust));
        settings.m_Host = c.m_Host;
        OnlineClient client(settings);
        client.SetLoginPassword("ada@example.test", "correct horse");
        client.Connect();
        auto events = PumpUntil(client, Until(EventType::Event_ConnectionLost));
        const auto after = PumpUntil(client, [](const auto&) { return false; }, std::chrono::milliseconds(100));
        events.insert(events.end(), after.begin(), after.end());
        EXPECT_EQ(Count(events, EventType::Event_ConnectionLost), 1) << c.m_What;
        EXPECT_EQ(Count(events, EventType::Event_LoginComplete), 0) << c.m_What;
    }
    EXPECT_TRUE(peer.Requests().empty()) << "not one byte of the login reached the peer";

    OnlineClient unreadable(LoopbackSettings(peer.Port(), (m_Certs.Dir() / "missing.pem").string()));
    unreadable.SetLoginPassword("ada@example.test", "correct horse");
    unreadable.Connect();
    EXPECT_EQ(Count(PumpUntil(unreadable, Until(EventType::Event_ConnectionLost)), EventType::Event_ConnectionLost), 1);
}

TEST_F(ScriptedServerTest, AReconnectResumesTheSessionByTokenWithoutThePassword)
{
    ScriptedPeer peer(m_Certs, Healthy());
    auto client = Client(peer);
    client->Connect();
    PumpUntil(*client, Until(EventType::Event_LoginComplete));
    client->Disconnect();
    EXPECT_EQ(Count(PumpUntil(*client, [](const auto&) { return false; }, std::chrono::milliseconds(100)),
                    EventType::Event_ConnectionLost),
              0)
        << "leaving on purpose is no loss";

    client->Connect();
    EXPECT_TRUE(Has(PumpUntil(*client, Until(EventType::Event_LoginComplete)), EventType::Event_LoginComplete));
    const auto requests = peer.Requests();
    const auto resume = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r["type"] == "resume_session"; });
    ASSERT_NE(resume, requests.end());
    EXPECT_EQ((*resume)["token"], k_Token);
    EXPECT_EQ(peer.Received("login"), 1) << "the password went out once, with the first login only";

    // Another account logs in by password, not by the old token.
    client->Disconnect();
    client->SetLoginPassword("bob@example.test", "hunter22");
    client->Connect();
    PumpUntil(*client, Until(EventType::Event_LoginComplete));
    EXPECT_EQ(peer.Received("login"), 2);
    EXPECT_EQ(peer.Received("resume_session"), 1);
}

}
}
