/*
 * Keeps a gap-free run of recent messages per channel. NextFetch picks where the next request
 * starts, Store merges the reply, and List reads the entries back, all working from the same
 * Channel record.
 */
#include "kelvorlib/net/ChatCache.h"

namespace kelvorlib::net {

const ChatCache::Channel* ChatCache::Find(uint32_t channel) const
{
    const auto it = m_Channels.find(channel);
    return it == m_Channels.end() ? nullptr : &it->second;
}

std::vector<uint32_t> ChatCache::Channels() const
{
    std::vector<uint32_t> channels;
    for (const auto& [channel, held] : m_Channels)
        channels.push_back(channel);
    return channels;
}

std::optional<uint32_t> ChatCache::NextFetch(uint32_t channel) const
{
    const Channel* held = Find(channel);
    if (held == nullptr)
        return 1;
    if (held->m_bSynced && held->m_Held >= held->m_ServerLast)
        return std::nullopt;
    // With 200 on the server and 10 held, 74 is below 200, so fetching starts at 137 and covers
    // the newest 64. With 140 held it continues at 141.
    if (held->m_ServerLast > k_Window && held->m_Held + k_Window < held->m_ServerLast)
        return held->m_ServerLast - k_Window + 1;
    return held->m_Held + 1;
}

void ChatCache::Store(uint32_t channel, std::span<const Entry> entries, uint32_t serverLast)
{
    Channel& held = m_Channels[channel];
    held.m_bSynced = true;
    held.m_ServerLast = std::max(held.m_ServerLast, serverLast);
    for (const Entry& entry : entries) {
        // Entries need to come in ascending order: once m_Held has moved on, a lower index is
        // skipped as already held.
        if (entry.chatMessageIndex <= held.m_Held || entry.chatMessageIndex > held.m_ServerLast)
            continue;
        // A jump past a gap starts a fresh window: nothing older may be listed as if contiguous.
        if (entry.chatMessageIndex != held.m_Held + 1)
            held.m_Entries.clear();
        held.m_Entries[entry.chatMessageIndex] = entry;
        held.m_Held = entry.chatMessageIndex;
    }
    // Map keys ascend, so begin() is the oldest message.
    while (held.m_Entries.size() > k_Window)
        held.m_Entries.erase(held.m_Entries.begin());
}

std::vector<ChatCache::Entry> ChatCache::List(uint32_t channel, uint32_t firstIndex, uint32_t maxCount) const
{
    std::vector<Entry> out;
    const Channel* held = Find(channel);
    if (held == nullptr)
        return out;
    for (auto it = held->m_Entries.lower_bound(firstIndex); it != held->m_Entries.end() && out.size() < maxCount; ++it)
        out.push_back(it->second);
    return out;
}

}
