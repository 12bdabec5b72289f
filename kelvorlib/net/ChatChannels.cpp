/*
 * Keeps a local copy of each tracked chat channel in step with the server through a loop of
 * fetches: a reply's entries go into the cache and the next fetch follows, until a reply has no
 * entries or the cache names nothing more to fetch. Count, List and LastIndex answer at once from
 * the cache and start tracking the channel, so a first read may come back empty. Pushes and
 * accepted sends only raise the channel's known last index; the same loop then brings the message.
 */
#include "kelvorlib/net/ChatChannels.h"

#include "kelvorlib/net/MessageFields.h"
#include "kelvorlib/net/ServerSession.h"

#include "engine/records/RecordIo.h"
#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace kelvorlib::net {

namespace msg = protocol::msg;

namespace {

// The longest prefix of text that the front end counted as length16 16-bit units.
std::string_view CutUtf16Units(std::string_view text, uint32_t length16)
{
    std::size_t at = 0;
    uint32_t units = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of the UTF-8 sequence; a stray continuation byte counts
        // as one.
        const std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A four-byte sequence is a surrogate pair in UTF-16. With length16 3, a letter, an emoji
        // and a letter cost 1 + 2 + 1, so the cut falls after the emoji, at byte 5.
        const uint32_t cost = bytes == 4 ? 2 : 1;
        if (units + cost > length16 || at + bytes > text.size())
            break;
        units += cost;
        at += bytes;
    }
    return text.substr(0, at);
}

}

void ChatChannels::OnLogin(bool otherUser)
{
    if (otherUser)
        m_Cache.Clear();
    Track(0);
    for (uint32_t channel : m_Cache.Channels())
        Fetch(channel);
}

void ChatChannels::OnDrop()
{
    // A fetch whose reply never came would otherwise leave its flag set, and Fetch would turn back
    // for this channel from then on.
    for (uint32_t channel : m_Cache.Channels())
        m_Cache.Track(channel).m_bFetching = false;
}

void ChatChannels::OnNew(uint32_t channel, uint32_t last)
{
    if (!m_Cache.IsTracked(channel))
        return;
    auto& held = m_Cache.Track(channel);
    held.m_ServerLast = std::max(held.m_ServerLast, last);
    Fetch(channel);
}

void ChatChannels::Track(uint32_t channel)
{
    if (m_Cache.IsTracked(channel))
        return;
    m_Cache.Track(channel);
    Fetch(channel);
}

void ChatChannels::Fetch(uint32_t channel)
{
    ChatCache::Channel& held = m_Cache.Track(channel);
    const auto first = m_Cache.NextFetch(channel);
    if (held.m_bFetching || !first)
        return;
    held.m_bFetching = m_Session.Request(
        msg::k_ChatFetch, { { "channel", channel }, { "first", *first }, { "max", protocol::k_MaxChatFetch } },
        [this, channel](const nlohmann::json& reply) {
            // Looked up again by number, since a login as another user may have cleared the cache
            // while the request was out.
            ChatCache::Channel& answered = m_Cache.Track(channel);
            answered.m_bFetching = false;
            if (ReplyCode(reply) != 0)
                return platform::log::Warning("KelvorLib: chat channel {} refused with code {}", channel,
                                              ReplyCode(reply));
            const auto entries = ReplyRecords<ChatCache::Entry>(reply, "entries");
            m_Cache.Store(channel, entries, reply["last"].get<uint32_t>());
            // The larger value wins, so a position submitted while this fetch ran is not set back
            // by an older one.
            answered.m_Position = std::max(answered.m_Position, reply["position"].get<uint32_t>());
            // An empty page ends the loop, even when the server's last index is still ahead of
            // what is held.
            if (!entries.empty())
                Fetch(channel);
        });
}

uint32_t ChatChannels::Count(uint32_t channel)
{
    Track(channel);
    return m_Cache.Track(channel).m_Held;
}

std::vector<ChatCache::Entry> ChatChannels::List(uint32_t channel, uint32_t firstIndex, uint32_t maxCount)
{
    Track(channel);
    return m_Cache.List(channel, firstIndex, maxCount);
}

void ChatChannels::Submit(uint32_t channel, uint32_t length16, std::string_view text)
{
    // Cut first to the caller's unit count, then to the protocol's byte limit.
    const std::string_view cut = engine::records::CutUtf8(CutUtf16Units(text, length16),
                                                          static_cast<std::size_t>(protocol::k_MaxChatInputBytes));
    if (cut.empty() || channel > static_cast<uint32_t>(INT32_MAX))
        return;
    Track(channel);
    m_Session.Request(
        msg::k_ChatSend, { { "channel", channel }, { "text", cut } }, [this, channel](const nlohmann::json& reply) {
            if (ReplyCode(reply) != 0)
                return platform::log::Warning("KelvorLib: chat message refused with code {}", ReplyCode(reply));
            auto& held = m_Cache.Track(channel);
            // The sent text is not stored here; the raised index lets Fetch bring it back as the
            // server recorded it.
            held.m_ServerLast = std::max(held.m_ServerLast, reply["index"].get<uint32_t>());
            Fetch(channel);
        });
}

void ChatChannels::SubmitPosition(uint32_t channel, uint32_t index)
{
    if (channel > static_cast<uint32_t>(INT32_MAX))
        return;
    m_Cache.Track(channel).m_Position = index;
    m_Session.Request(msg::k_ChatPosition, { { "channel", channel }, { "index", index } });
}

uint32_t ChatChannels::Position(uint32_t channel) const
{
    const ChatCache::Channel* held = m_Cache.Find(channel);
    return held == nullptr ? 0 : held->m_Position;
}

uint32_t ChatChannels::LastIndex(uint32_t channel)
{
    Track(channel);
    return m_Cache.Track(channel).m_ServerLast;
}

}
