/*
 * Checks how a send queue hands its bytes to a writer. Frames go in with Add, Pending offers the
 * next run of joined bytes, and Written reports how many of them were taken. A writer therefore
 * asks Pending first and never reports more than it was offered. Drain plays such a writer for the
 * partial-write cases.
 */
#include "server/OutgoingFrames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace server::test {
namespace {

// Writes whatever the frames offer, at most `step` bytes a time, as a socket under pressure would;
// frames are added between the writes as the event loop would add them. Returns every byte written.
std::string Drain(OutgoingFrames& frames, std::size_t step, std::vector<std::string> later = {})
{
    std::string written;
    while (true) {
        const std::string_view pending = frames.Pending();
        if (pending.empty())
            return written;
        // The last write of a batch is usually shorter than the step, and reporting the full step
        // would claim bytes that were not offered.
        const std::size_t count = std::min(step, pending.size());
        written.append(pending.substr(0, count));
        frames.Written(count);
        // One later frame goes in after each write, so it often arrives while a batch is only
        // partly written.
        if (!later.empty()) {
            frames.Add(later.front());
            later.erase(later.begin());
        }
    }
}

TEST(OutgoingFrames, EverythingQueuedBeforeAWriteLeavesInOneBatch)
{
    OutgoingFrames frames;
    for (const char* frame : { "reply", "game_update", "game_list_changed" })
        frames.Add(frame);
    // 5 + 11 + 17 bytes, with no separator between the frames.
    EXPECT_EQ(frames.Bytes(), 33u);
    EXPECT_EQ(frames.Pending(), "replygame_updategame_list_changed");
    frames.Written(33);
    EXPECT_TRUE(frames.Pending().empty());
    EXPECT_EQ(frames.Bytes(), 0u);
}

TEST(OutgoingFrames, PartialWritesDeliverEveryByteOnceAndInOrder)
{
    struct Case
    {
        std::size_t m_Step;
        std::vector<std::string> m_First;
        std::vector<std::string> m_Later;
    };
    const std::string big(40000, 'v');
    // In the third case the first 40004 bytes leave as 16384, 16384 and 7236, and the second big
    // frame is queued after the first of these writes.
    const std::vector<Case> cases {
        { 1, { "ab", "cd" }, { "ef", "g" } },
        { 3, { "abcdefgh" }, { "ij", "kl", "mn" } },
        { 16384, { big, "tail" }, { big } },
        { 7, { "x" }, {} },
    };
    for (const Case& c : cases) {
        OutgoingFrames frames;
        std::string expected;
        for (const std::string& frame : c.m_First) {
            frames.Add(frame);
            expected += frame;
        }
        for (const std::string& frame : c.m_Later)
            expected += frame;
        EXPECT_EQ(Drain(frames, c.m_Step, c.m_Later), expected) << "step " << c.m_Step;
        EXPECT_EQ(frames.Bytes(), 0u);
    }
}

TEST(OutgoingFrames, ABatchInFlightStaysPutWhileMoreIsQueued)
{
    OutgoingFrames frames;
    frames.Add("first batch");
    const std::string_view inFlight = frames.Pending();
    const char* const data = inFlight.data();
    // Enough is added that a buffer shared with the batch would have to grow and move.
    for (int i = 0; i < 1000; ++i)
        frames.Add(std::string(100, 'q'));
    EXPECT_EQ(frames.Bytes(), 11u + 100000u);
    // The write in flight still points at the bytes it was given.
    EXPECT_EQ(std::string_view(data, inFlight.size()), "first batch");
    frames.Written(5);
    EXPECT_EQ(frames.Pending(), " batch");
    frames.Written(6);
    EXPECT_EQ(frames.Pending().size(), 100000u);
}

TEST(OutgoingFrames, WritingMoreThanWasOfferedIsRefused)
{
    OutgoingFrames frames;
    frames.Add("abc");
    ASSERT_EQ(frames.Pending(), "abc");
    EXPECT_THROW(frames.Written(4), std::logic_error);
}

}
}
