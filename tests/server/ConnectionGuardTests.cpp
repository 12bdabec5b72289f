/*
 * Checks the small objects that limit what one peer can take from the server: read time, request
 * rate, open connections and the pause after a failed accept. The current time is passed in as a
 * number and addresses as text, so no socket or real clock is involved.
 */
#include "server/ConnectionLimits.h"
#include "server/ReadDeadline.h"
#include "server/RequestBudget.h"
#include "server/TlsServer.h"

#include <gtest/gtest.h>

namespace server::test {
namespace {

// Milliseconds: the first limit applies while no frame is under way, the second from the moment a
// frame begins.
constexpr int64_t k_Idle = 20'000;
constexpr int64_t k_Frame = 10'000;

// A frame header and then one byte every 15 s, as a peer holding connections open would send.
TEST(ReadDeadline, ATrickledFrameMustBeWholeInTime)
{
    ReadDeadline deadline(k_Idle, k_Frame);
    deadline.Start(0);
    EXPECT_EQ(deadline.Deadline(), k_Idle);
    // The arguments are the time, whether the read completed a frame, and how many bytes of an
    // unfinished one are held. This read starts a frame, so the deadline drops from 20,000 to
    // 11,000.
    deadline.OnRead(1'000, false, 4);
    EXPECT_EQ(deadline.Deadline(), 1'000 + k_Frame);
    // Six reads, from 16,000 to 91,000, with the held bytes growing from 5 to 10.
    for (int64_t at = 16'000; at < 100'000; at += 15'000) {
        deadline.OnRead(at, false, 4 + static_cast<std::size_t>(at / 15'000));
        EXPECT_EQ(deadline.Deadline(), 1'000 + k_Frame) << "a byte does not buy time, at " << at;
    }
}

TEST(ReadDeadline, WholeFramesKeepAConnectionAlive)
{
    ReadDeadline deadline(k_Idle, k_Frame);
    deadline.Start(0);
    deadline.OnRead(5'000, true, 0);
    EXPECT_EQ(deadline.Deadline(), 5'000 + k_Idle);
    deadline.OnRead(9'000, false, 3);
    deadline.OnRead(12'000, true, 0);
    EXPECT_EQ(deadline.Deadline(), 12'000 + k_Idle) << "the frame completed";
    // One read can end a frame and begin another. The leftover two bytes start the shorter limit,
    // 13,000 + 10,000 = 23,000, not a new idle period.
    deadline.OnRead(13'000, true, 2);
    EXPECT_EQ(deadline.Deadline(), 13'000 + k_Frame) << "the rest of the read began a new frame";
    deadline.OnRead(30'000, false, 2);
    EXPECT_EQ(deadline.Deadline(), 13'000 + k_Frame);
}

TEST(RequestBudget, AllowsABurstThenTheSteadyRate)
{
    RequestBudget budget(0, 20.0, 40.0);
    int taken = 0;
    while (budget.Take(0))
        ++taken;
    EXPECT_EQ(taken, 40);
    // At 20 requests a second one costs 50 ms, so 49 ms buy only 0.98 of a request. The refused
    // attempt at 49 must not use that up, or the one at 50 would fail.
    EXPECT_EQ(budget.WaitMs(0), 50);
    EXPECT_FALSE(budget.Take(49));
    EXPECT_TRUE(budget.Take(50));
    int second = 0;
    // 101 attempts over 1,000 ms, far more than the rate allows, yield just the 20 that this
    // second earns.
    for (int64_t now = 50; now <= 1'050; now += 10)
        second += budget.Take(now) ? 1 : 0;
    EXPECT_EQ(second, 20) << "a second buys 20 more";
    EXPECT_EQ(budget.WaitMs(1'000'000), 0) << "an idle connection has its burst back";
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(budget.Take(1'000'000));
    EXPECT_FALSE(budget.Take(1'000'000)) << "the burst does not grow past its size";
}

TEST(ConnectionLimits, CapsOverallAndPerAddress)
{
    ConnectionLimits limits(5, 2);
    EXPECT_TRUE(limits.Admit("10.0.0.1"));
    EXPECT_TRUE(limits.Admit("10.0.0.1"));
    EXPECT_FALSE(limits.Admit("10.0.0.1")) << "per address";
    // The refused attempt above must not count towards the total, or the fifth connection below
    // would already be turned away.
    EXPECT_TRUE(limits.Admit("10.0.0.2"));
    EXPECT_TRUE(limits.Admit("10.0.0.3"));
    EXPECT_TRUE(limits.Admit("10.0.0.4"));
    EXPECT_FALSE(limits.Admit("10.0.0.5")) << "overall";
    limits.Release("10.0.0.1");
    EXPECT_TRUE(limits.Admit("10.0.0.1"));
    limits.Release("10.9.9.9");
    EXPECT_EQ(limits.Open(), 5u) << "releasing an unknown address changes nothing";

    // A per-address limit of 0 means none, so only the total of 3 applies.
    ConnectionLimits loopback(3, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(loopback.Admit("127.0.0.1"));
    EXPECT_FALSE(loopback.Admit("127.0.0.1"));
}

TEST(TlsServer, AcceptPausesOnlyWhenResourcesRunOut)
{
    // Without free descriptors or memory another accept would fail at once and the loop would
    // spin, hence a delay. The last two errors say nothing about resources, so accepting goes on
    // immediately.
    const std::pair<asio::error_code, bool> cases[] = {
        { asio::error::no_descriptors, true },      { asio::error_code(ENFILE, asio::system_category()), true },
        { asio::error::no_buffer_space, true },     { asio::error::no_memory, true },
        { asio::error::connection_aborted, false }, { asio::error::would_block, false },
    };
    for (const auto& [error, pauses] : cases)
        EXPECT_EQ(TlsServer::AcceptRetryDelay(error).count() > 0, pauses) << error.message();
}

}
}
