/*
 * Checks that draining the event queue into a byte buffer keeps the order, respects both the count
 * and the buffer's size, and leaves the remaining events queued.
 */
#include "kelvorlib/net/NetworkEventQueue.h"

#include <gtest/gtest.h>

namespace kelvorlib::net::test {
namespace {

using engine::records::NetworkEvent;
using EventType = NetworkEvent::EventType;

std::vector<NetworkEvent> Read(std::span<const std::byte> buffer, int32_t count)
{
    return engine::records::ReadRecords<NetworkEvent>(buffer, count);
}

TEST(NetworkEventQueueTest, HandsOutAtMostTheCountAndKeepsTheRestInOrder)
{
    NetworkEventQueue queue;
    for (int32_t i = 0; i < 40; ++i)
        queue.Push(EventType::Event_UpdatedOnlineStatus, i);
    std::vector<std::byte> buffer(32 * NetworkEvent::k_Size);

    // Of 40 events the first drain takes 0 to 31, the second the remaining eight from 32, and the
    // third finds nothing.
    const int32_t first = queue.Drain(buffer, 32);
    ASSERT_EQ(first, 32);
    const auto batch = Read(buffer, first);
    EXPECT_EQ(batch.front().data, 0);
    EXPECT_EQ(batch.back().data, 31);
    EXPECT_EQ(batch.back().type, EventType::Event_UpdatedOnlineStatus);

    const int32_t second = queue.Drain(buffer, 32);
    ASSERT_EQ(second, 8);
    EXPECT_EQ(Read(buffer, second).front().data, 32);
    EXPECT_EQ(queue.Drain(buffer, 32), 0);
}

TEST(NetworkEventQueueTest, NeverWritesPastTheBufferOrForANonPositiveCount)
{
    // The first row has room for three whole records and five spare bytes, so three are written
    // and no partial fourth.
    const struct
    {
        std::size_t m_Bytes;
        int32_t m_Max;
        int32_t m_Expected;
    } cases[] = {
        { 3 * NetworkEvent::k_Size + 5, 32, 3 },
        { 32 * NetworkEvent::k_Size, 0, 0 },
        { 32 * NetworkEvent::k_Size, -4, 0 },
        { 0, 32, 0 },
    };
    for (const auto& c : cases) {
        NetworkEventQueue queue;
        for (int i = 0; i < 10; ++i)
            queue.Push(EventType::Event_UpdatedGameList);
        // Eight marker bytes follow the part handed to Drain, so the check below has a byte to
        // read even when the span is empty or full.
        std::vector<std::byte> buffer(c.m_Bytes + 8, std::byte { 0xAB });
        EXPECT_EQ(queue.Drain(std::span(buffer).first(c.m_Bytes), c.m_Max), c.m_Expected)
            << c.m_Bytes << " " << c.m_Max;
        EXPECT_EQ(buffer[c.m_Expected * NetworkEvent::k_Size], std::byte { 0xAB })
            << "nothing past the records written";
        // Events that did not fit stay queued: 10 - 3 = 7 in the first row.
        EXPECT_EQ(queue.Size(), 10u - static_cast<std::size_t>(c.m_Expected));
    }
}

}
}
