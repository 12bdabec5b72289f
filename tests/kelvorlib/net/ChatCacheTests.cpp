/*
 * Checks which chat index the cache asks for next and which messages it lists, after batches are
 * stored together with the server's newest index.
 */
#include "kelvorlib/net/ChatCache.h"

#include <gtest/gtest.h>

namespace kelvorlib::net::test {
namespace {

std::vector<ChatCache::Entry> Entries(uint32_t first, uint32_t last)
{
    std::vector<ChatCache::Entry> entries;
    for (uint32_t i = first; i <= last; ++i) {
        ChatCache::Entry entry;
        entry.chatMessageIndex = i;
        entry.chatMessage = "m" + std::to_string(i);
        entries.push_back(entry);
    }
    return entries;
}

TEST(ChatCacheTest, AnEmptyChannelIsFetchedOnceThenKnownEmpty)
{
    ChatCache cache;
    EXPECT_EQ(cache.NextFetch(5), 1u);
    cache.Track(5);
    EXPECT_EQ(cache.NextFetch(5), 1u);
    // An empty batch with newest index 0 settles the channel as silent; Track alone leaves index 1
    // still due.
    cache.Store(5, {}, 0);
    EXPECT_FALSE(cache.NextFetch(5)) << "no refetch every frame for a silent channel";
    cache.Track(5).m_ServerLast = 1;
    EXPECT_EQ(cache.NextFetch(5), 1u);
}

TEST(ChatCacheTest, ListsFromTheFirstIndexWithoutGaps)
{
    ChatCache cache;
    cache.Store(0, Entries(1, 10), 10);
    const auto listed = cache.List(0, 4, 32);
    // Indices 4 to 10, both included, make seven.
    ASSERT_EQ(listed.size(), 7u);
    EXPECT_EQ(listed.front().chatMessageIndex, 4u);
    EXPECT_EQ(listed.back().chatMessageIndex, 10u);
    EXPECT_EQ(cache.List(0, 11, 32).size(), 0u);
    EXPECT_EQ(cache.List(0, 1, 3).size(), 3u);
    EXPECT_FALSE(cache.NextFetch(0));
}

TEST(ChatCacheTest, FarBehindJumpsToTheNewestWindow)
{
    ChatCache cache;
    cache.Store(0, Entries(1, 32), 1000);
    // 1000 - 64 + 1 = 937, the start of the next batch, so messages 33 to 936 are skipped and
    // never fetched.
    ASSERT_EQ(cache.NextFetch(0), 1000u - ChatCache::k_Window + 1);
    cache.Store(0, Entries(937, 968), 1000);
    const ChatCache::Channel* held = cache.Find(0);
    EXPECT_EQ(held->m_Held, 968u);
    EXPECT_EQ(cache.List(0, 1, 64).front().chatMessageIndex, 937u)
        << "the old window is gone, not listed as contiguous";
    EXPECT_EQ(cache.NextFetch(0), 969u);
    cache.Store(0, Entries(969, 1000), 1000);
    // 937 to 1000 is exactly one window of 64, although 100 were asked for.
    EXPECT_EQ(cache.List(0, 1, 100).size(), ChatCache::k_Window);
    EXPECT_FALSE(cache.NextFetch(0));
}

}
}
