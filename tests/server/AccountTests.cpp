/*
 * Checks accounts, logins and sessions by sending JSON requests to a server core and comparing the
 * numeric codes in the replies. The plain tests get each reply within the call; HashingAside
 * instead moves password hashing to a worker it holds back, so a test decides when results reach
 * the loop. Time is the fixture's m_Now, in milliseconds, which tests advance by hand to get past
 * rate limits and token lifetimes. A last table covers the user name rules without a server.
 */
#include "tests/server/ServerFixture.h"

#include "server/TextRules.h"
#include "server/WorkerPool.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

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
    // The address is created in mixed case, then used in two other spellings below, so the logins
    // pass only if addresses are compared without regard to case. Code 9 means created but waiting
    // for the mailed token.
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
    // The token from the login reply must work on a second connection that never sent a password,
    // and must lead to the same user.
    const auto resumed = Request(other, { { "type", "resume_session" }, { "token", reply["token"] } });
    EXPECT_EQ(resumed["code"], 0);
    EXPECT_EQ(resumed["user_id"], reply["user_id"]);
}

TEST_F(Accounts, DuplicatesAndBadFieldsGetTheirCodes)
{
    const uint64_t c = Open();
    ASSERT_EQ(CreateAccount(c, "ann@example.test", "Ann"), 9);
    // Both clashes differ from the stored account only in letter case: the address gives 2, the
    // name gives 3. The name is tried with an unused address, so that only the name can collide.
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
    // Each reply echoes its request's id in "re", so that field alone may differ. Copying it over
    // lets the whole bodies be compared, and any extra field that told a known address from an
    // unknown one would fail the test.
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
    // 61 seconds on, the five failures no longer count and the same password is accepted.
    m_Now += 61'000;
    EXPECT_EQ(Code(c, Login("ann@example.test", "correct horse")), 0);
}

TEST_F(Accounts, GuessesElsewhereDoNotLockTheOwnerOutOfTheirUsualAddress)
{
    const uint64_t owner = LoggedIn("ann");
    // The peer ann logged in from is read back from her connection, so that the later login comes
    // from an address already known for her account.
    const std::string usual = m_Core->Connections().Find(owner)->m_Peer;
    LoggedIn("bob");
    const uint64_t guesser = Open("198.51.100.9");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Code(guesser, Login("ann@example.test", "guess " + std::to_string(i))), 7);
    // This login succeeds although five guesses have just failed against the account. It also runs
    // before the next check on purpose: a success from the usual address must not lift the wait
    // for other addresses.
    EXPECT_EQ(Code(Open(usual), Login("ann@example.test", "correct horse")), 0) << "the owner's usual address";
    EXPECT_EQ(Code(Open("203.0.113.5"), Login("ann@example.test", "correct horse")), 5) << "a new address waits";
    // Bob's account has its own tally, so five more guesses still get 7 rather than 5. They bring
    // the guessing address to ten failures in all.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Code(guesser, Login("bob@example.test", "guess " + std::to_string(i))), 7);
    // No guess was made against cy before, so the refusal can only come from the ten failures
    // counted for the address itself.
    EXPECT_EQ(Code(guesser, Login("cy@example.test", "guess")), 5) << "the guessing address itself is slowed";
    m_Now += 61'000;
    EXPECT_EQ(Code(Open("203.0.113.5"), Login("ann@example.test", "correct horse")), 0);
}

TEST_F(Accounts, CreationIsRateLimitedPerPeer)
{
    const uint64_t c = Open("192.0.2.7");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CreateAccount(c, "u" + std::to_string(i) + "@example.test", "u" + std::to_string(i)), 9);
    // The refusal uses 4, the code bad fields get as well. Sending the same fields from another
    // peer right after shows that the fields were not the reason.
    EXPECT_EQ(CreateAccount(c, "u9@example.test", "u9"), 4);
    EXPECT_EQ(CreateAccount(Open("192.0.2.8"), "u9@example.test", "u9"), 9) << "another address is not limited";
}

TEST_F(Accounts, AddressLimitsCanBeSwitchedOffForLoadTests)
{
    ServerConfig config;
    config.m_PasswordCost = Credentials::Minimal();
    config.m_bAddressLimits = false;
    // Limits are part of the config given at construction, so the fixture's core is replaced by a
    // new one over the same storage, outbox and clock.
    m_Core = std::make_unique<ServerCore>(*m_Storage, *m_Outbox, m_Factory, config, [this] { return m_Now; });
    // The new core has its own connections, so the send hook must be set again or no reply would
    // reach m_Sent.
    m_Core->Connections().OnSend = [this](uint64_t id, const nlohmann::json& body) { m_Sent[id].push_back(body); };
    const uint64_t c = Open("127.0.0.1");
    // Eight is past the five creations a single peer gets when limits are on.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CreateAccount(c, "u" + std::to_string(i) + "@example.test", "u" + std::to_string(i)), 9);
}

TEST_F(Accounts, TokensExpire)
{
    const uint64_t c = Open();
    ASSERT_EQ(CreateAccount(c, "ann@example.test", "Ann"), 9);
    const std::string activation = LastMailToken("activate.php");
    // 49 hours are 49 * 3600 * 1000 = 176,400,000 ms. An expired token gets the same 5 as a used
    // one.
    m_Now += 49LL * 3600 * 1000;
    EXPECT_EQ(Code(c, { { "type", "activate" }, { "token", activation } }), 5);
}

TEST_F(Accounts, ResetByMailReplacesThePasswordOnceAndEndsSessions)
{
    const uint64_t ann = LoggedIn("ann");
    (void)ann;
    const uint64_t c = Open();
    // This session is opened before the reset, so that the last check can show the reset ended it.
    const auto session = Request(c, Login("ann@example.test", "correct horse"))["token"];
    EXPECT_EQ(Code(c, { { "type", "request_reset" }, { "email", "ann@example.test" }, { "lang", "de" } }), 0);
    // An unknown address is answered with 0 too, so the reply does not tell whether an account
    // exists.
    EXPECT_EQ(Code(c, { { "type", "request_reset" }, { "email", "nobody@example.test" }, { "lang", "de" } }), 0);
    const std::string token = LastMailToken("reset_password.php");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Code(c, { { "type", "reset_password" }, { "token", token }, { "password", "new secret word" } }), 0);
    // The second use must also leave the password alone: the login with "new secret word" below
    // would fail if "third secret" had been stored.
    EXPECT_EQ(Code(c, { { "type", "reset_password" }, { "token", token }, { "password", "third secret" } }), 5);
    EXPECT_EQ(Code(c, Login("ann@example.test", "correct horse")), 7);
    EXPECT_EQ(Code(c, Login("ann@example.test", "new secret word")), 0);
    EXPECT_EQ(Code(Open(), { { "type", "resume_session" }, { "token", session } }), 5);
}

TEST_F(Accounts, OrderOfTheSessionIsEnforced)
{
    // These connections are made by hand because Open() yields one that is already past the
    // greeting, as the last part of the test relies on.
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

// Hashing on one worker whose results come back only when the test hands them to the loop; the
// worker starts out held by a job of the test's own, so no hash can finish early.
class HashingAside : public ServerFixture
{
protected:
    // Ann logs in before the workers are put to use: afterwards her password check would wait
    // behind the held worker and the login could not finish here.
    void SetUp() override
    {
        ServerFixture::SetUp();
        m_Ann = LoggedIn("ann");
        // The pool passes each finished job's follow-up to this callback. It only queues it under
        // the lock; FinishJobs runs it later on the test's thread, which stands in for the loop.
        m_Workers = std::make_unique<WorkerPool>(1, [this](std::function<void()> done) {
            const std::lock_guard lock(m_Mutex);
            m_Done.push_back(std::move(done));
            m_Arrived.notify_one();
        });
        m_Core->UseWorkers(*m_Workers);
        // The first job occupies the only worker until Release. A shared future is used because it
        // can be copied along with the lambda, which a plain future cannot. Its follow-up does
        // nothing but still arrives in m_Done and has to be counted.
        m_Workers->Run([held = m_Release.get_future().share()] { held.wait(); }, [] {});
    }

    // Releasing comes first, or a test that ended early would leave the worker waiting for good.
    // The pool is then destroyed while the mutex, condition and queue its callback uses still
    // exist; member destruction alone would take those first, as they are declared after it.
    void TearDown() override
    {
        Release();
        m_Workers.reset();
        ServerFixture::TearDown();
    }

    // FinishJobs and TearDown both call this, and setting a promise twice throws, hence the flag.
    void Release()
    {
        if (!m_bReleased)
            m_Release.set_value();
        m_bReleased = true;
    }

    // Lets the worker go and runs on the loop the results of count jobs (the holding one too).
    void FinishJobs(std::size_t count)
    {
        Release();
        std::vector<std::function<void()>> done;
        {
            std::unique_lock lock(m_Mutex);
            // The time limit turns a lost job into a failure instead of a hang. One login needs a
            // count of 2: the holding job and its hash.
            ASSERT_TRUE(m_Arrived.wait_for(lock, std::chrono::seconds(30), [&] { return m_Done.size() >= count; }));
            // The results are taken under the lock but run without it, so the worker can deliver
            // more meanwhile; those stay for the next call.
            done.swap(m_Done);
        }
        for (auto& step : done)
            step();
    }

    // Finds the reply by the echoed id, skipping pushes, which carry no such id. Null means not
    // answered yet, which the tests check for as a result of its own.
    nlohmann::json ReplyTo(uint64_t connection, int64_t request)
    {
        for (const auto& sent : m_Sent[connection])
            if (sent.contains("re") && sent["re"] == request)
                return sent;
        return nullptr;
    }

    // Sends without expecting an answer and returns the id, so that ReplyTo can look for the reply
    // once the hash is done.
    int64_t Send(uint64_t connection, nlohmann::json body)
    {
        body["id"] = ++m_NextRequest;
        m_Core->Receive(connection, body);
        return m_NextRequest;
    }

    uint64_t m_Ann { 0 };
    std::unique_ptr<WorkerPool> m_Workers;
    std::promise<void> m_Release;
    bool m_bReleased { false };
    std::mutex m_Mutex;
    std::condition_variable m_Arrived;
    // Filled by the pool's callback and emptied by FinishJobs, both under m_Mutex.
    std::vector<std::function<void()>> m_Done;
};

TEST_F(HashingAside, ALoginBeingCheckedHoldsNoOtherConnection)
{
    const uint64_t c = Open();
    const int64_t login = Send(c, Login("ann@example.test", "correct horse"));
    EXPECT_TRUE(ReplyTo(c, login).is_null()) << "answered only once the hash is checked";

    const int64_t heartbeat = Send(m_Ann, { { "type", "heartbeat" } });
    const int64_t lists = Send(m_Ann, { { "type", "game_lists" } });
    EXPECT_EQ(ReplyTo(m_Ann, heartbeat)["type"], "heartbeat_reply");
    EXPECT_EQ(ReplyTo(m_Ann, lists)["type"], "game_lists_reply");
    EXPECT_TRUE(ReplyTo(c, login).is_null());

    FinishJobs(2);
    const auto reply = ReplyTo(c, login);
    ASSERT_FALSE(reply.is_null());
    EXPECT_EQ(reply["code"], 0);
    // Before a login this request would close the connection, so a normal reply shows that the
    // late result changed the connection's state.
    EXPECT_EQ(Request(c, { { "type", "game_lists" } })["type"], "game_lists_reply") << "logged in";
}

TEST_F(HashingAside, CheckedLoginsAndCreationsGetTheirCodes)
{
    const uint64_t c = Open();
    const int64_t wrong = Send(c, Login("ann@example.test", "wrong password"));
    const int64_t nobody = Send(c, Login("nobody@example.test", "correct horse"));
    // Both pass the first duplicate check; the second finds the name taken once its hash is done.
    const auto create = [&](const std::string& email) {
        return Send(c,
                    { { "type", "create_account" },
                      { "email", email },
                      { "password", "correct horse" },
                      { "username", "Cy" } });
    };
    const int64_t first = create("cy@example.test");
    const int64_t second = create("cy2@example.test");
    // Five results: the holding job, two logins and two creations. The unknown address is among
    // them, so it costs a hash like a known one. The codes below rely on the first creation
    // finishing before the second.
    FinishJobs(5);
    EXPECT_EQ(ReplyTo(c, wrong)["code"], 7);
    EXPECT_EQ(ReplyTo(c, nobody)["code"], 7);
    EXPECT_EQ(ReplyTo(c, first)["code"], 9);
    EXPECT_EQ(ReplyTo(c, second)["code"], 3);
}

TEST_F(HashingAside, LoginsStillBeingCheckedCountAgainstTheFailureLimit)
{
    const uint64_t c = Open();
    std::vector<int64_t> guesses;
    for (int i = 0; i < 5; ++i)
        guesses.push_back(Send(c, Login("ann@example.test", "wrong password")));
    const int64_t sixth = Send(c, Login("ann@example.test", "wrong password"));
    EXPECT_EQ(ReplyTo(c, sixth)["code"], 5) << "refused before any of the five is answered";

    // Only six results are due, the holding job and five hashes, because the sixth login was
    // refused without hashing.
    FinishJobs(6);
    for (const int64_t guess : guesses)
        EXPECT_EQ(ReplyTo(c, guess)["code"], 7);
    // The reply comes without another FinishJobs, so this login too is refused before any hash is
    // made.
    EXPECT_EQ(Code(c, Login("ann@example.test", "correct horse")), 5) << "locked out even with the right password";
}

TEST(TextRules, UserNames)
{
    // The length cases put the limit at 31: 31 letters pass and 32 fail, and 15 + 2 + 14 = 31
    // bytes with a two-byte letter in the middle pass. Some literals are split because a hex
    // escape would otherwise swallow a following A or B as one more digit.
    const std::pair<std::string, bool> cases[] = {
        { "Ann", true },
        { "Анна Каренина", true },
        { std::string(31, 'a'), true },
        { std::string(32, 'a'), false },
        { std::string(15, 'a') + "\xC3\xA9" + std::string(14, 'a'), true },
        { "", false },
        { " Ann", false },
        { "Ann ", false },
        { "<b>Ann</b>", false },
        { "Ann\tB", false },
        { "Ann\x7F", false },
        { "\xC3\x28", false },
        { "A\xC2\x85"
          "B",
          false },
        { "nnA\xE2\x80\xAE", false },
        { "\xE2\x80\x8F"
          "Ann",
          false },
        { "A\xE2\x81\xA7nn", false },
        { "A\xD8\x9Cnn", false },
        { "A\xE2\x80\xAAnn", false },
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(TextRules::IsValidUserName(name), valid) << name;
}

}
}
