/*
 * Checks that replies and pushes leave the server only once the writes they depend on are on disk.
 * SlowDisk keeps each sync's callback until a test calls Finish, so a test can look at what was
 * stored, what was sent and what is still held back between two syncs. Connections pass their
 * output through the gate, which keeps the order across all of them, not just within one.
 */
#include "tests/server/ServerFixture.h"

#include "server/DurabilityGate.h"

namespace server::test {
namespace {

// Syncs only when the test says so, like a disk that takes its time.
class SlowDisk : public DurabilityGate::Flusher
{
public:
    void Flush(std::function<void()> done) override { m_Waiting.push_back(std::move(done)); }

    // Ends the syncs started so far.
    void Finish()
    {
        // The list is moved out first because a callback may start the next sync and add to
        // m_Waiting during the loop. That sync then waits for the next Finish. The clear gives the
        // moved-from vector a known state.
        auto waiting = std::move(m_Waiting);
        m_Waiting.clear();
        for (auto& done : waiting)
            done();
    }

    std::vector<std::function<void()>> m_Waiting;
};

// A running game between ann (seat 0, to move) and bob, both watching it, and eve idle; replies
// pass the gate over a slow disk from then on.
class Durability : public ServerFixture
{
protected:
    // Logins and the game's start happen before the gate is set, so their replies need no sync.
    // What they sent is then dropped, and the tests see only their own traffic.
    void SetUp() override
    {
        ServerFixture::SetUp();
        m_Ann = LoggedIn("ann");
        m_Bob = LoggedIn("bob");
        m_Eve = LoggedIn("eve");
        m_Game = StartedGame(m_Ann, m_Bob, { .m_Flags = 1, .m_Influence = 2 });
        for (uint64_t player : { m_Ann, m_Bob })
            EXPECT_EQ(Code(player, { { "type", "resume_game" }, { "game_id", m_Game } }), 0);
        m_Gate = std::make_unique<DurabilityGate>(*m_Storage, m_Disk);
        m_Core->Connections().SetGate(m_Gate.get());
        m_Sent.clear();
    }

    void TearDown() override
    {
        // The connections hold a plain pointer to the gate, which this fixture owns and which is
        // destroyed before the base's members, so it is taken back first.
        m_Core->Connections().SetGate(nullptr);
        ServerFixture::TearDown();
    }

    // Does not look for a reply, since the gate may hold it until Finish.
    void Send(uint64_t connection, nlohmann::json body)
    {
        body["id"] = ++m_NextRequest;
        m_Core->Receive(connection, body);
    }

    void SendMove(uint64_t connection, int position)
    {
        Send(connection, { { "type", "move" }, { "game_id", m_Game }, { "position", position }, { "data", 0 } });
    }

    // The types a connection received, forgetting them.
    std::vector<std::string> Take(uint64_t connection)
    {
        std::vector<std::string> types;
        for (const auto& body : m_Sent[connection])
            types.push_back(body["type"].get<std::string>());
        m_Sent[connection].clear();
        return types;
    }

    SlowDisk m_Disk;
    std::unique_ptr<DurabilityGate> m_Gate;
    uint64_t m_Ann { 0 };
    uint64_t m_Bob { 0 };
    uint64_t m_Eve { 0 };
    int32_t m_Game { 0 };
};

using Types = std::vector<std::string>;

TEST_F(Durability, AMoveIsAnsweredAndShownOnlyOnceItsCommitIsOnDisk)
{
    SendMove(m_Ann, 1);
    EXPECT_EQ(m_Storage->Moves(m_Game).size(), 1u) << "committed at once";
    EXPECT_TRUE(Take(m_Ann).empty()) << "no reply before the sync";
    EXPECT_TRUE(Take(m_Bob).empty()) << "no update before the sync";
    // One sync covers everything the move caused: the list changes, both updates and the reply.
    ASSERT_EQ(m_Disk.m_Waiting.size(), 1u);

    m_Disk.Finish();
    // The mover's own reply comes after the pushes that the move set off.
    EXPECT_EQ(Take(m_Ann), (Types { "game_list_changed", "game_update", "move_reply" }));
    EXPECT_EQ(Take(m_Bob), (Types { "game_list_changed", "game_update" }));
    EXPECT_TRUE(m_Disk.m_Waiting.empty()) << "nothing left to sync";
}

TEST_F(Durability, WritesDuringASyncWaitForTheNextOneAndRepliesKeepTheirOrder)
{
    SendMove(m_Ann, 1);
    // Bob answers before he hears of ann's move: his move rides on the next sync.
    SendMove(m_Bob, 2);
    Send(m_Eve, { { "type", "heartbeat" } });
    EXPECT_EQ(m_Storage->Moves(m_Game).size(), 2u);
    ASSERT_EQ(m_Disk.m_Waiting.size(), 1u) << "one sync at a time";

    // Only what the first sync covered goes out. Ending it starts the second from within the
    // callback, and that one covers bob's move.
    m_Disk.Finish();
    EXPECT_EQ(Take(m_Ann), (Types { "game_list_changed", "game_update", "move_reply" }));
    EXPECT_EQ(Take(m_Bob), (Types { "game_list_changed", "game_update" })) << "bob's own move is not on disk yet";
    // A heartbeat writes nothing, but it was answered after bob's move and so waits behind it.
    EXPECT_TRUE(Take(m_Eve).empty()) << "a later reply does not overtake an earlier one";
    ASSERT_EQ(m_Disk.m_Waiting.size(), 1u) << "the second sync starts at once";

    m_Disk.Finish();
    EXPECT_EQ(Take(m_Bob), (Types { "game_list_changed", "game_update", "move_reply" }));
    EXPECT_EQ(Take(m_Ann), (Types { "game_list_changed", "game_update" }));
    EXPECT_EQ(Take(m_Eve), (Types { "heartbeat_reply" }));
}

TEST_F(Durability, WithNothingUnsyncedRepliesGoAtOnce)
{
    Send(m_Eve, { { "type", "heartbeat" } });
    Send(m_Ann, { { "type", "game_lists" } });
    EXPECT_EQ(Take(m_Eve), (Types { "heartbeat_reply" }));
    EXPECT_EQ(Take(m_Ann), (Types { "game_lists_reply" }));
    EXPECT_TRUE(m_Disk.m_Waiting.empty());

    SendMove(m_Ann, 0);
    m_Disk.Finish();
    // Drops the move's messages; only the heartbeat that follows matters here.
    Take(m_Ann);
    Send(m_Eve, { { "type", "heartbeat" } });
    EXPECT_EQ(Take(m_Eve), (Types { "heartbeat_reply" })) << "once synced, the gate is open again";
}

TEST_F(Durability, ARefusalClosesOnlyAfterItsMessageLeft)
{
    SendMove(m_Ann, 1);
    // An unknown request type is answered with an error and then a close. Both queue behind ann's
    // move although eve has no part in it.
    Send(m_Eve, { { "type", "no_such_request" } });
    EXPECT_FALSE(m_Closed.contains(m_Eve)) << "the close waits behind the unsynced move";
    m_Disk.Finish();
    EXPECT_EQ(Take(m_Eve), (Types { "error" }));
    EXPECT_TRUE(m_Closed.contains(m_Eve));
}

}
}
