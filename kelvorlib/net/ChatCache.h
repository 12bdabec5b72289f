#pragma once

#include "engine/records/GameData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace kelvorlib::net {

// The chat messages the client holds, per channel: a window of the newest messages without gaps,
// so the count it reports is always an index it can list. When the server is far ahead the
// window jumps to the newest k_Window messages instead of fetching the whole history.
class ChatCache
{
public:
    using Entry = engine::records::GameData::ChatChannelMessageEntry;

    static constexpr uint32_t k_Window = 64;

    struct Channel
    {
        // Entries from m_First to m_Held, ascending, no gaps.
        std::map<uint32_t, Entry> m_Entries;
        uint32_t m_Held { 0 };
        // The newest index the server reported.
        uint32_t m_ServerLast { 0 };
        uint32_t m_Position { 0 };
        bool m_bFetching { false };
        // At least one fetch answered, so an empty channel is known to be empty.
        bool m_bSynced { false };
    };

    bool IsTracked(uint32_t channel) const { return m_Channels.contains(channel); }
    Channel& Track(uint32_t channel) { return m_Channels[channel]; }
    const Channel* Find(uint32_t channel) const;

    // The first index a fetch should ask for, or nothing when the channel is up to date.
    std::optional<uint32_t> NextFetch(uint32_t channel) const;
    // Takes a fetch reply's entries and the server's newest index.
    void Store(uint32_t channel, std::span<const Entry> entries, uint32_t serverLast);

    // Held entries from firstIndex on, ascending, at most maxCount.
    std::vector<Entry> List(uint32_t channel, uint32_t firstIndex, uint32_t maxCount) const;
    void Clear() { m_Channels.clear(); }
    std::vector<uint32_t> Channels() const;

private:
    std::map<uint32_t, Channel> m_Channels;
};

}
