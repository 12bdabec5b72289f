/*
 * Serves chat by sending, fetching and keeping read positions, each behind the same Access check,
 * whose nonzero code becomes the reply. A new message is stored first and then announced with just
 * its channel and index; clients get the text through Fetch. The reply to a fetch also carries the
 * last index and the user's position, from which unread messages can be told.
 */
#include "server/ChatService.h"

#include "server/TextRules.h"

#include "protocol/EActionResult.h"
#include "protocol/RecordText.h"

#include "engine/records/GameData.h"

#include <ctime>

namespace server {

using protocol::EActionResult;

namespace {

// Takes milliseconds since the Unix epoch and drops anything below a minute in the text: 61000
// gives "1970-01-01 00:01 UTC".
std::string TimeText(int64_t ms)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    char text[32] {};
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M UTC", &parts);
    return text;
}

}

ChatService::ChatService(ServerContext& context) : m_Context(context)
{ }

// Callers test the result as true or false, so E_ACTION_OK has to be zero. The lobby is settled
// first, as it has no game to look up.
int32_t ChatService::Access(int32_t user, uint32_t channel)
{
    if (channel == 0)
        return static_cast<int32_t>(EActionResult::E_ACTION_OK);
    const auto game = m_Context.m_Storage.GameById(static_cast<int32_t>(channel));
    if (!game)
        return static_cast<int32_t>(EActionResult::E_ACTION_MISSING);
    if (game->m_Players[0] != user && game->m_Players[1] != user)
        return static_cast<int32_t>(EActionResult::E_ACTION_NOT_YOURS);
    return static_cast<int32_t>(EActionResult::E_ACTION_OK);
}

nlohmann::json ChatService::Send(int32_t user, const nlohmann::json& body)
{
    const auto channel = body["channel"].get<uint32_t>();
    if (const int32_t code = Access(user, channel))
        return { { "code", code }, { "index", 0 } };
    Storage::ChatEntry entry;
    // Cleaning comes before the limiter, so a message with nothing left after it is refused
    // without using up the user's allowance.
    entry.m_Text = TextRules::CleanChat(body["text"].get<std::string>());
    if (entry.m_Text.empty())
        return { { "code", static_cast<int32_t>(EActionResult::E_ACTION_REFUSED) }, { "index", 0 } };
    if (!m_Limiter.Allow(std::to_string(user), m_Context.m_Now()))
        return { { "code", static_cast<int32_t>(EActionResult::E_ACTION_RATE_LIMITED) }, { "index", 0 } };
    const auto sender = m_Context.m_Storage.UserById(user);
    entry.m_User = user;
    entry.m_Name = sender ? sender->m_Name : std::string();
    entry.m_Time = m_Context.m_Now();
    const uint32_t index = m_Context.m_Storage.AddChat(channel, entry);
    const nlohmann::json push = { { "type", "chat_new" }, { "channel", channel }, { "last", index } };
    // The sender is among the receivers, so the user's other devices learn of the message too. In
    // a game, a player entry of 0 is nobody and is skipped.
    if (channel == 0)
        m_Context.m_Connections.SendToAllUsers(push);
    else if (const auto game = m_Context.m_Storage.GameById(static_cast<int32_t>(channel)))
        for (int32_t player : game->m_Players)
            if (player != 0)
                m_Context.m_Connections.SendToUser(player, push);
    return { { "code", 0 }, { "index", index } };
}

nlohmann::json ChatService::Fetch(int32_t user, const nlohmann::json& body)
{
    const auto channel = body["channel"].get<uint32_t>();
    if (const int32_t code = Access(user, channel))
        return { { "code", code }, { "last", 0 }, { "position", 0 }, { "entries", "" } };
    std::vector<engine::records::GameData::ChatChannelMessageEntry> entries;
    for (const Storage::ChatEntry& stored :
         m_Context.m_Storage.Chat(channel, body["first"].get<uint32_t>(), body["max"].get<uint32_t>())) {
        engine::records::GameData::ChatChannelMessageEntry entry;
        entry.chatMessageIndex = stored.m_Index;
        entry.chatUserID = static_cast<uint32_t>(stored.m_User);
        entry.chatUserDisplayName = stored.m_Name;
        entry.chatTimestamp = TimeText(stored.m_Time);
        entry.chatMessage = stored.m_Text;
        entries.push_back(entry);
    }
    return { { "code", 0 },
             { "last", m_Context.m_Storage.LastChatIndex(channel) },
             { "position", m_Context.m_Storage.ChatPosition(user, channel) },
             { "entries", protocol::EncodeRecords<engine::records::GameData::ChatChannelMessageEntry>(entries) } };
}

nlohmann::json ChatService::SetPosition(int32_t user, const nlohmann::json& body)
{
    const auto channel = body["channel"].get<uint32_t>();
    if (const int32_t code = Access(user, channel))
        return { { "code", code } };
    const uint32_t last = m_Context.m_Storage.LastChatIndex(channel);
    // The position cannot pass the newest message: with 12 as the last index, a request for 40
    // stores 12. A smaller index is taken as given, so the position can also move back.
    m_Context.m_Storage.SetChatPosition(user, channel, std::min(body["index"].get<uint32_t>(), last));
    return { { "code", 0 } };
}

}
