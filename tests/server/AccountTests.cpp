#include "tests/server/ServerFixture.h"

#include "server/TextRules.h"

namespace server::test {
namespace {

using Accounts = ServerFixture;

nlohmann::json Login(const std::string& email, const std::string& password)
{
    return { { "type", "login" }, { "email", email }, { "password", password } };
}

TEST_F(Accounts, CreationWaitsForActivationByMailThenLogsIn)
{
    const uint64_t c = Open();
    EXPECT_EQ(CreateAccount(c, "Ann@Example.test", "Ann"), 9);
    EXPECT_EQ(Code(c, Login("ann@example.test", "correct horse")), 6) << "not activated yet";
    const std::string token = LastMailToken("https://example.test/account/activate.php");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Code(c, { { "type", "activate" }, { "token", token } }), 0);
    EXPECT_EQ(Code(c, { { "type", "activate" }, { "token", token } }), 5) << "single use";
    const auto reply = Request(c, Login("ANN@example.test", "correct horse"));
    EXPECT_EQ(reply["code"], 0);
    EXPECT_GT(reply["user_id"].get<int>(), 0);
    EXPECT_EQ(reply["name"], "Ann");

    const uint64_t other = Open();
    const auto resumed = Request(other, { { "type", "resume_session" }, { "token", reply["token"] } });
    EXPECT_EQ(resumed["code"], 0);
    EXPECT_EQ(resumed["user_id"], reply["user_id"]);
}

TEST_F(Accounts, DuplicatesAndBadFieldsGetTheirCodes)
{
    const uint64_t c = Open();
    ASSERT_EQ(CreateAccount(c, "ann@example.test", "Ann"), 9);
    EXPECT_EQ(CreateAccount(c, "ANN@example.test", "Other"), 2);
    EXPECT_EQ(CreateAccount(c, "bob@example.test", "aNN"), 3);
    EXPECT_EQ(CreateAccount(c, "not-an-address", "Bob"), 4);
    EXPECT_EQ(CreateAccount(c, "bob@example.test", "Bob", "short"), 4);
}

TEST_F(Accounts, WrongPasswordAndUnknownAddressGetTheSameAnswer)
{
    LoggedIn("ann");
    const uint64_t c = Open();
    const auto wrong = Request(c, Login("ann@example.test", "wrong password"));
    const auto unknown = Request(c, Login("nobody@example.test", "correct horse"));
    EXPECT_EQ(wrong["code"], 7);
    nlohmann::json same = wrong;
    same["re"] = unknown["re"];
    EXPECT_EQ(unknown, same);
    EXPECT_FALSE(wrong.contains("token"));
}

TEST_F(Accounts, LoginAttemptsAreRateLimitedPerAddress)
{
    LoggedIn("ann");
    const uint64_t c = Open();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Code(c, Login("ann@example.test", "wrong password")), 7);
    EXPECT_EQ(Code(c, Login("ann@example.test", "correct horse")), 5) << "locked out even with the right password";
    m_Now += 61'000;
    EXPECT_EQ(Code(c, Login("ann@example.test", "correct horse")), 0);
}

TEST_F(Accounts, CreationIsRateLimitedPerPeer)
{
    const uint64_t c = Open("192.0.2.7");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CreateAccount(c, "u" + std::to_string(i) + "@example.test", "u" + std::to_string(i)), 9);
    EXPECT_EQ(CreateAccount(c, "u9@example.test", "u9"), 4);
    EXPECT_EQ(CreateAccount(Open("192.0.2.8"), "u9@example.test", "u9"), 9) << "another address is not limited";
}

TEST_F(Accounts, AddressLimitsCanBeSwitchedOffForLoadTests)
{
    ServerConfig config;
    config.m_PasswordCost = Credentials::Minimal();
    config.m_bAddressLimits = false;
    m_Core = std::make_unique<ServerCore>(*m_Storage, *m_Outbox, m_Factory, config, [this] { return m_Now; });
    m_Core->Connections().OnSend = [this](uint64_t id, const nlohmann::json& body) { m_Sent[id].push_back(body); };
    const uint64_t c = Open("127.0.0.1");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CreateAccount(c, "u" + std::to_string(i) + "@example.test", "u" + std::to_string(i)), 9);
}

TEST_F(Accounts, TokensExpire)
{
    const uint64_t c = Open();
    ASSERT_EQ(CreateAccount(c, "ann@example.test", "Ann"), 9);
    const std::string activation = LastMailToken("activate.php");
    m_Now += 49LL * 3600 * 1000;
    EXPECT_EQ(Code(c, { { "type", "activate" }, { "token", activation } }), 5);
}

TEST_F(Accounts, ResetByMailReplacesThePasswordOnceAndEndsSessions)
{
    const uint64_t ann = LoggedIn("ann");
    (void)ann;
    const uint64_t c = Open();
    const auto session = Request(c, Login("ann@example.test", "correct horse"))["token"];
    EXPECT_EQ(Code(c, { { "type", "request_reset" }, { "email", "ann@example.test" }, { "lang", "de" } }), 0);
    EXPECT_EQ(Code(c, { { "type", "request_reset" }, { "email", "nobody@example.test" }, { "lang", "de" } }), 0);
    const std::string token = LastMailToken("reset_password.php");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Code(c, { { "type", "reset_password" }, { "token", token }, { "password", "new secret word" } }), 0);
    EXPECT_EQ(Code(c, { { "type", "reset_password" }, { "token", token }, { "password", "third secret" } }), 5);
    EXPECT_EQ(Code(c, Login("ann@example.test", "correct horse")), 7);
    EXPECT_EQ(Code(c, Login("ann@example.test", "new secret word")), 0);
    EXPECT_EQ(Code(Open(), { { "type", "resume_session" }, { "token", session } }), 5);
}

TEST_F(Accounts, OrderOfTheSessionIsEnforced)
{
    const uint64_t fresh = ++m_NextConnection;
    m_Core->Connect(fresh, "10.9.9.9");
    Request(fresh, { { "type", "heartbeat" } });
    EXPECT_TRUE(m_Closed.contains(fresh)) << "nothing before hello";

    const uint64_t old = ++m_NextConnection;
    m_Core->Connect(old, "10.9.9.9");
    EXPECT_EQ(Code(old, { { "type", "hello" }, { "version", 0 } }), 1);
    EXPECT_TRUE(m_Closed.contains(old));

    const uint64_t c = Open();
    EXPECT_FALSE(m_Closed.contains(c));
    Request(c, { { "type", "game_lists" } });
    EXPECT_TRUE(m_Closed.contains(c)) << "needs a login";
}

TEST(TextRules, UserNames)
{
    const std::pair<std::string, bool> cases[] = {
        { "Ann", true }, { "Анна Каренина", true }, { std::string(31, 'a'), true }, { std::string(32, 'a'), false },
        { std::string(15, 'a') + "\xC3\xA9" + std::string(14, 'a'), true }, { "", false }, { " Ann", false },
        { "Ann ", false }, { "<b>Ann</b>", false }, { "Ann\tB", false }, { "Ann\x7F", false }, { "\xC3\x28", false },
        { "A\xC2\x85" "B", false },
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(TextRules::IsValidUserName(name), valid) << name;
}

}
}
