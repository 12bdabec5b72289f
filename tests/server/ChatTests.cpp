/*
 * Checks chat from the cleaning of a single line up to messages travelling between players.
 * Requests go through the server core, and the entries that come back are decoded from record
 * text. Channel 0 is the lobby, and a game's channel has the game's id as its number, so access to
 * a game's chat follows its seats and its messages go when the game is deleted.
 */
#include "tests/server/ServerFixture.h"

#include "server/TextRules.h"

#include "protocol/RecordText.h"

#include "engine/records/GameData.h"

namespace server::test {
namespace {

using Chat = ServerFixture;
using Entry = engine::records::GameData::ChatChannelMessageEntry;

nlohmann::json Say(uint32_t channel, const std::string& text)
{
    return { { "type", "chat_send" }, { "channel", channel }, { "text", text } };
}

// The reply carries its entries as one string of encoded records, not as JSON objects, so they
// have to be decoded before they can be compared.
std::vector<Entry> Fetch(const nlohmann::json& reply)
{
    return protocol::DecodeRecords<Entry>(reply["entries"].get<std::string>());
}

TEST(ChatText, CleaningAndCutting)
{
    // The limit is 139 bytes and a cut never splits a character: 138 letters plus a two-byte one
    // would make 140, so that character goes entirely, while 137 + 2 = 139 just fits. Only the
    // angle brackets of a tag are removed, not its words. A dropped byte leaves the spaces on both
    // sides of it.
    const std::pair<std::string, std::string> cases[] = {
        { "hello", "hello" },
        { "<color=red>hi</color>", "color=redhi/color" },
        { "a\nb\tc\x1B", "abc" },
        { "bad \xFF byte", "bad  byte" },
        { std::string(200, 'x'), std::string(139, 'x') },
        { std::string(138, 'x') + "\xC3\xA9", std::string(138, 'x') },
        { std::string(137, 'x') + "\xC3\xA9", std::string(137, 'x') + "\xC3\xA9" },
        { "\x01\x02", "" },
        { "evil\xE2\x80\xAEtxt.exe", "eviltxt.exe" },
        { "a\xE2\x81\xA6"
          "b\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C",
          "ab" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(TextRules::CleanChat(input), expected) << input;
}

TEST_F(Chat, LobbyMessagesAreNumberedFromOneAndFetchedInOrder)
{
    const uint64_t ann = LoggedIn("ann");
    const uint64_t bob = LoggedIn("bob");
    EXPECT_EQ(Request(ann, Say(0, "first"))["index"], 1);
    // Forgets what the first message and the logins pushed, so that the count below covers bob's
    // message alone.
    m_Sent.clear();
    EXPECT_EQ(Request(bob, Say(0, "second <b>bold</b>"))["index"], 2);
    EXPECT_EQ(TakePushes(ann, "chat_new"), 1) << "bob's message reaches ann";

    const auto all = Request(ann, { { "type", "chat_fetch" }, { "channel", 0 }, { "first", 1 }, { "max", 32 } });
    EXPECT_EQ(all["last"], 2);
    const auto entries = Fetch(all);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].chatMessageIndex, 1u);
    EXPECT_EQ(entries[1].chatMessage, "second bbold/b");
    EXPECT_EQ(entries[1].chatUserDisplayName, "bob");
    EXPECT_FALSE(entries[1].chatTimestamp.empty());

    // The first index is inclusive: with two messages, starting at 2 yields one entry and starting
    // at 3, past the end, yields none rather than an error.
    EXPECT_EQ(Fetch(Request(ann, { { "type", "chat_fetch" }, { "channel", 0 }, { "first", 2 }, { "max", 32 } })).size(),
              1u);
    EXPECT_TRUE(
        Fetch(Request(ann, { { "type", "chat_fetch" }, { "channel", 0 }, { "first", 3 }, { "max", 32 } })).empty());
}

TEST_F(Chat, ReadPositionsAreKeptPerUserAndChannel)
{
    const uint64_t ann = LoggedIn("ann");
    Request(ann, Say(0, "one"));
    Request(ann, Say(0, "two"));
    EXPECT_EQ(Code(ann, { { "type", "chat_position" }, { "channel", 0 }, { "index", 1 } }), 0);
    const uint64_t bob = LoggedIn("bob");
    // Ann and bob send the same request, so a different position in the reply can only come from
    // who is asking. Two messages exist, but a max of 1 returns one.
    const auto fetch = nlohmann::json { { "type", "chat_fetch" }, { "channel", 0 }, { "first", 1 }, { "max", 1 } };
    EXPECT_EQ(Request(ann, fetch)["position"], 1);
    EXPECT_EQ(Request(bob, fetch)["position"], 0);
    EXPECT_EQ(Fetch(Request(bob, fetch)).size(), 1u) << "max limits the entries";
}

TEST_F(Chat, AGameChannelIsOnlyForItsPlayers)
{
    const uint64_t ann = LoggedIn("ann");
    const uint64_t bob = LoggedIn("bob");
    const uint64_t eve = LoggedIn("eve");
    const auto game = static_cast<uint32_t>(CreateGame(ann));
    ASSERT_EQ(Code(bob, { { "type", "join_game" }, { "game_id", game } }), 0);
    m_Sent.clear();
    // Numbering starts at 1 in each channel.
    EXPECT_EQ(Request(bob, Say(game, "gl hf"))["index"], 1);
    EXPECT_EQ(TakePushes(ann, "chat_new"), 1);
    EXPECT_EQ(TakePushes(eve, "chat_new"), 0);
    // Code 2 refuses someone without a seat, for sending and fetching alike, while 1 below stands
    // for a game that does not exist.
    EXPECT_EQ(Code(eve, Say(game, "let me in")), 2);
    EXPECT_EQ(Code(eve, { { "type", "chat_fetch" }, { "channel", game }, { "first", 1 }, { "max", 32 } }), 2);
    EXPECT_EQ(Code(eve, Say(game + 100, "no such game")), 1);
}

TEST_F(Chat, DeletingAGameDeletesItsChat)
{
    const uint64_t ann = LoggedIn("ann");
    const auto game = static_cast<uint32_t>(CreateGame(ann));
    ASSERT_EQ(Request(ann, Say(game, "our plan: Cuba"))["index"], 1);
    ASSERT_EQ(Code(ann, { { "type", "chat_position" }, { "channel", game }, { "index", 1 } }), 0);
    ASSERT_EQ(Code(ann, { { "type", "delete_game" }, { "game_id", game } }), 0);
    // Storage is asked directly, since a refused request would not show whether the messages are
    // really gone.
    EXPECT_TRUE(m_Storage->Chat(game, 1, 32).empty());
    EXPECT_EQ(m_Storage->ChatPosition(1, game), 0u);

    const uint64_t eve = LoggedIn("eve");
    // A game created after the deletion must start with an empty channel, with nothing of the old
    // plan showing through.
    const auto next = static_cast<uint32_t>(CreateGame(eve));
    const auto fetched = Request(eve, { { "type", "chat_fetch" }, { "channel", next }, { "first", 1 }, { "max", 32 } });
    EXPECT_EQ(fetched["last"], 0);
    EXPECT_TRUE(Fetch(fetched).empty());
}

TEST_F(Chat, SendingIsRateLimitedAndEmptyLinesRefused)
{
    const uint64_t ann = LoggedIn("ann");
    // Cleaning leaves nothing of this text, so the line is refused as empty with 4, not stored as
    // a blank message.
    EXPECT_EQ(Code(ann, Say(0, "\x01")), 4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Code(ann, Say(0, "spam")), 0);
    EXPECT_EQ(Code(ann, Say(0, "spam")), 5);
    // Just over ten seconds later there is room for another message.
    m_Now += 10'001;
    EXPECT_EQ(Code(ann, Say(0, "later")), 0);
}

}
}
