#pragma once

#include "kelvorlib/net/ChatCache.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvorlib::net {

class ServerSession;

// The chat channels the front end reads: a channel is tracked from its first read on and kept up
// to date by fetches, after each new message the server announces and after each login; the
// messages themselves are held by the cache.
class ChatChannels
{
public:
    explicit ChatChannels(ServerSession& session) : m_Session(session) { }

    uint32_t Count(uint32_t channel);
    std::vector<ChatCache::Entry> List(uint32_t channel, uint32_t firstIndex, uint32_t maxCount);
    // length16 counts 16-bit text units, as the front end's strings do.
    void Submit(uint32_t channel, uint32_t length16, std::string_view text);
    void SubmitPosition(uint32_t channel, uint32_t index);
    uint32_t Position(uint32_t channel) const;
    uint32_t LastIndex(uint32_t channel);

    // A chat_new push: the channel's newest index.
    void OnNew(uint32_t channel, uint32_t last);
    // The lobby channel is always tracked.
    void OnLogin(bool otherUser);
    void OnDrop();

private:
    void Track(uint32_t channel);
    void Fetch(uint32_t channel);

    ServerSession& m_Session;
    ChatCache m_Cache;
};

}
