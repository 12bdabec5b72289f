/*
 * Drives the in-game chat window and the network listener beside it against a fake client library,
 * which answers calls from canned results and records them. A typical test cans messages or
 * results, acts through UpdateDisplay, a click or a delivered event, steps frames, and then reads
 * both the scene texts and the recorded calls. Canned results have to be in place before the frame
 * or call that reads them. The recorded calls build up over a test, so they are cleared right
 * before an action whose calls are counted.
 */
#include "online/InGameNetworkListener.h"
#include "online/Popup_Chat.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Markup.h"
#include "tests/online/OnlineScreensFixture.h"

#include <algorithm>

namespace online::test {
namespace {

using engine::records::GameData::ChatChannelMessageEntry;

// Not zero on purpose: with channel 42 the header names the game, while channel 0 is headed ONLINE
// LOBBY.
constexpr uint32_t k_Game = 42;
constexpr const char* k_Chat = "/Table/OnlinePlay/InGameChat";

// The user id follows the index, so two messages under one name still carry different ids:
// Message(1, "Anna") has user 101 and Message(2, "Anna") has 102.
ChatChannelMessageEntry Message(uint32_t index, std::string name, std::string text, std::string timestamp = "12:00")
{
    return { .chatMessageIndex = index,
             .chatUserID = 100 + index,
             .chatUserDisplayName = std::move(name),
             .chatTimestamp = std::move(timestamp),
             .chatMessage = std::move(text) };
}

// The online parts of the game scene on a table canvas of their own, beside the front end.
class ChatTest : public OnlineScreensTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the next line already dereferences m_Scene.
        OnlineScreensTest::SetUp();
        SceneObject* table = scenes::FrontEndKit::AddCanvas(*m_Scene, "Table", 1);
        m_Chat = dynamic_cast<Popup_Chat*>(scenes::OnlineScreens::BuildInGame(*table));
        // A fatal failure in SetUp keeps the test body from running, so the tests may use m_Chat
        // without a check of their own.
        ASSERT_NE(m_Chat, nullptr);
        Frames(2);
        // Drops the calls made while the screens were built and started, so that the tests count
        // only their own.
        m_Fake.ClearCalls();
    }

    // The reported count is the index of the last entry, not the size of the list, so messages
    // must be in ascending order with the newest last. An empty list reports 0 and never reaches
    // back().
    void SetMessages(uint32_t channel, const std::vector<ChatChannelMessageEntry>& messages)
    {
        m_Fake.SetChatMessages(channel, messages);
        m_Fake.SetResult("NetworkGetChatChannelMessageCount", { channel },
                         messages.empty() ? 0 : messages.back().chatMessageIndex);
    }
    // Reads the lines in child order, which the tests take as oldest first. Each child of the
    // panel has to carry a ChatTextLine.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        const SceneObject* panel = m_Chat->m_ChatTextPanel.Get();
        for (std::size_t i = 0; i < panel->GetChildCount(); ++i)
            lines.push_back(panel->GetChild(i)->GetComponent<ChatTextLine>()->m_text->GetText());
        return lines;
    }
    // The index counts from the oldest line shown and must be below the number of lines in the
    // panel.
    ChatTextLine* Line(std::size_t index) const
    {
        return m_Chat->m_ChatTextPanel->GetChild(index)->GetComponent<ChatTextLine>();
    }
    InGameNetworkListener* Listener() const { return At<InGameNetworkListener>("/Table/OnlinePlay"); }

    Popup_Chat* m_Chat { nullptr };
};

// Of 100 messages the newest 64 stay, so the first one shown is 100 - 64 + 1 = 37. Fetched 32 at a
// time, that takes two calls, starting at 37 and at 69.
TEST_F(ChatTest, AFreshWindowShowsTheNewestSixtyFourMessagesFetchedInBatches)
{
    std::vector<ChatChannelMessageEntry> messages;
    for (uint32_t i = 1; i <= 100; ++i)
        messages.push_back(Message(i, "Boris", "line " + std::to_string(i)));
    SetMessages(k_Game, messages);
    m_Chat->SetLocalUsername("Ada");
    m_Chat->UpdateDisplay(k_Game);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_NE(lines.front().find("line 37<"), std::string::npos) << lines.front();
    EXPECT_NE(lines.back().find("line 100<"), std::string::npos) << lines.back();
    std::vector<int64_t> firsts;
    // Argument 1 of the call is the first index wanted and argument 2 the number of messages.
    for (const auto& call : m_Fake.Calls("NetworkGetChatChannelMessageList"))
        firsts.push_back(call.Int(1));
    EXPECT_EQ(firsts, (std::vector<int64_t> { 37, 69 })) << "37 to 68, then 69 to 100";
    EXPECT_EQ(m_Fake.Calls("NetworkGetChatChannelMessageList")[0].Int(2), 32) << "32 at a time";
    EXPECT_EQ(m_Chat->m_LastChatMessageIndex, 100u);
    EXPECT_EQ(TextAt(std::string(k_Chat) + "/ChatPanel/Header"), "INGAME CHAT #42");

    // New messages later add lines and the oldest go, so no more than 64 stay.
    messages.push_back(Message(101, "Boris", "line 101"));
    // UpdateDisplay is not called again: one frame is enough for the window to notice the higher
    // count. Message 101 pushes out 37, so 38 becomes the first.
    SetMessages(k_Game, messages);
    Frames(1);
    ASSERT_EQ(Lines().size(), 64u);
    EXPECT_NE(Lines().front().find("line 38<"), std::string::npos);
}

// The colour switches when a remote speaker differs from the remote speaker before. Anna starts
// with colour 2 and keeps it for her second line, Ada's line takes the local colour, Boris
// switches to colour 1 and Anna back to 2. Anna's lines carry different user ids, so the name
// decides and not the id.
TEST_F(ChatTest, RemoteSpeakersAlternateColoursAndTheLocalSpeakerKeepsItsOwn)
{
    SetMessages(0,
                { Message(1, "Anna", "a"), Message(2, "Anna", "b"), Message(3, "Ada", "mine"), Message(4, "Boris", "c"),
                  Message(5, "Anna", "d") });
    m_Chat->m_localChatColor = { 1, 0.5f, 0, 1 };
    m_Chat->m_otherChatColor1 = { 0, 0, 1, 1 };
    m_Chat->m_otherChatColor2 = { 0, 1, 0, 1 };
    // The tag strings are kept apart from the colours, so they have to be rebuilt after the
    // colours change and before the lines are made.
    m_Chat->ResetColorStrings();
    // A half channel is 0.5 * 255 = 127.5, cut to 127 or 7F; rounding up would give 80.
    EXPECT_EQ(m_Chat->m_localColorString, "<color=#FF7F00ff>");
    m_Chat->SetLocalUsername("Ada");
    m_Chat->UpdateDisplay(0);
    const std::string two = m_Chat->m_otherColorString2;
    const std::string one = m_Chat->m_otherColorString1;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    const std::string expected[] = { two, two, m_Chat->m_localColorString, one, two };
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // line begins with the expected tag.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << i << ": " << lines[i];
    EXPECT_EQ(TextAt(std::string(k_Chat) + "/ChatPanel/Header"), "ONLINE LOBBY");
}

// Empty parts take their punctuation with them: no timestamp means no brackets, no name means no
// bold tags and no colon, and an empty colour tag leaves out the closing tag as well.
TEST_F(ChatTest, ALineIsItsTagTimestampNameAndMessageWithOutsideTextEscaped)
{
    const struct
    {
        ChatChannelMessageEntry entry;
        std::string tag;
        std::string text;
    } cases[] = {
        { Message(1, "Ada", "hi"), "<color=#FFFFFFff>", "<color=#FFFFFFff>[12:00] <b>Ada</b>: hi</color>" },
        { Message(2, "", "bare", ""), "<color=#FFFFFFff>", "<color=#FFFFFFff>bare</color>" },
        { Message(3, "", "no tag", ""), "", "no tag" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatTextLine::LineText(c.entry, c.tag), c.text);

    // What other players typed shows exactly so: it can open no tag of its own.
    const ChatChannelMessageEntry hostile = Message(4, "<color=#ff0000>Eve", "</color><b>loud</b> & <i>", "");
    // The line is parsed back as the text element would read it. Had a typed tag been taken as
    // markup, its characters would be missing from the joined spans. Only italics are checked at
    // the end, since the name is set in bold by the line itself.
    const std::string line = ChatTextLine::LineText(hostile, "<color=#FFFFFFff>");
    const auto spans = platform::ui::Markup::Parse(line, {});
    std::string shown;
    for (const auto& span : spans)
        shown += span.text;
    EXPECT_EQ(shown, "<color=#ff0000>Eve: </color><b>loud</b> & <i>");
    EXPECT_TRUE(std::all_of(spans.begin(), spans.end(), [](const auto& span) { return !span.style.bItalic; }));
}

// Two measures apply at once: the text is cut to 139 bytes of UTF-8 at a whole character, while
// the length sent along counts UTF-16 units. The accented letter plus the emoji take 6 bytes but
// count 1 + 2 = 3 units.
TEST_F(ChatTest, ALineKeepsToTheMessageLengthAndCountsItsLengthAsTheClientDoes)
{
    m_Chat->UpdateDisplay(k_Game);
    auto* entry = m_Chat->m_ChatEntryField.Get();
    m_Chat->SubmitChat();
    EXPECT_TRUE(m_Fake.Calls("NetworkSubmitChatMessage").empty()) << "an empty field sends nothing";

    const std::string accented = "\xC3\xA9"; // é: two bytes, one unit
    const std::string beyond = "\xF0\x9F\x98\x80"; // an emoji: four bytes, two units
    const struct
    {
        std::string typed;
        std::string sent;
        int64_t units;
    } cases[] = {
        { "hello", "hello", 5 },
        { accented + beyond, accented + beyond, 3 },
        { std::string(139, 'a'), std::string(139, 'a'), 139 },
        // 69 two-byte characters take 138 bytes: a 70th would not fit in 139.
        { [&] {
             std::string text;
             for (int i = 0; i < 80; ++i)
                 text += accented;
             return text;
         }(),
          [&] {
              std::string text;
              for (int i = 0; i < 69; ++i)
                  text += accented;
              return text;
          }(),
          69 },
    };
    for (const auto& c : cases) {
        m_Fake.ClearCalls();
        // The limit of the field is set to 0 before the text goes in, as the 80 letters (160
        // bytes) have to reach SubmitChat whole for its own cut to be tested.
        entry->SetCharacterLimit(0);
        entry->SetText(c.typed);
        m_Chat->SubmitChat();
        const auto sent = m_Fake.Calls("NetworkSubmitChatMessage");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Int(0), k_Game);
        EXPECT_EQ(sent[0].Int(1), c.units);
        EXPECT_EQ(sent[0].Text(2), c.sent);
        EXPECT_EQ(entry->GetText(), "") << "the field is emptied";
    }
}

// With the panel closed, new lines raise the marker and no position is sent; the click that opens
// the panel sends the position once and clears the marker.
TEST_F(ChatTest, TheMarkerShowsUnreadLinesAndOpeningThePanelStoresThePosition)
{
    SetMessages(k_Game, { Message(1, "Boris", "a"), Message(2, "Boris", "b") });
    m_Chat->SetLocalUsername("Ada");
    m_Chat->UpdateDisplay(k_Game);
    EXPECT_TRUE(Shown(std::string(k_Chat) + "/ChatButton/NewChat"));
    EXPECT_TRUE(m_Fake.Calls("NetworkSubmitChatPosition").empty()) << "the panel is closed";

    // Canned before the click, so that the library's position already equals the newest index, 2,
    // when the marker is next worked out.
    m_Fake.SetResult("NetworkGetChatPosition", { k_Game }, 2);
    Click(std::string(k_Chat) + "/ChatButton");
    const auto stored = m_Fake.Calls("NetworkSubmitChatPosition");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Int(0), k_Game);
    EXPECT_EQ(stored[0].Int(1), 2);
    EXPECT_FALSE(Shown(std::string(k_Chat) + "/ChatButton/NewChat"));
}

// Message 1 belongs to user 100 + 1 = 101, the one id expected; the nameless second line must not
// call the handler.
TEST_F(ChatTest, PressingALineOpensItsSpeakersProfileUnlessItHasNoName)
{
    SetMessages(0, { Message(1, "Boris", "a"), Message(2, "", "system") });
    std::vector<uint32_t> opened;
    // The handler holds a local vector by reference, so no line may be pressed after the test body
    // ends.
    m_Chat->m_profilePopup = [&](uint32_t user) { opened.push_back(user); };
    m_Chat->SetLocalUsername("Ada");
    m_Chat->UpdateDisplay(0);
    Line(0)->OnClick();
    Line(1)->OnClick();
    EXPECT_EQ(opened, (std::vector<uint32_t> { 101 }));
}

// Recolor rebuilds the tag strings itself, so they can be compared without a ResetColorStrings or
// a new display in between.
TEST_F(ChatTest, TheSideColoursReplaceTheChatColours)
{
    m_Chat->Recolor(true);
    const std::string usa = m_Chat->m_localColorString;
    m_Chat->Recolor(false);
    EXPECT_NE(m_Chat->m_localColorString, usa);
    EXPECT_EQ(m_Chat->m_otherColorString1, m_Chat->m_otherColorString2) << "one opponent, one colour";
}

// The rows agree with this rule: the button needs a next game, and the icon needs a next game or
// more than one game waiting. The last row comes after one that shows both, so it also proves that
// they are hidden again.
TEST_F(ChatTest, TheNextGameButtonAndTheWaitingIconFollowTheClient)
{
    const struct
    {
        int32_t waiting;
        uint32_t next;
        bool bIcon;
        bool bButton;
    } cases[] = { { 1, 0, false, false }, { 2, 0, true, false }, { 1, 5, true, true }, { 0, 0, false, false } };
    Deliver(EventType::Event_LoginComplete, 7);
    for (const auto& c : cases) {
        m_Fake.SetResult("NetworkGetGameWaitingCount", {}, c.waiting);
        m_Fake.SetResult("NetworkGetNextActiveGameID", { 0xFFFFFFFF, 0xFFFFFFFF }, c.next);
        Frames(1);
        EXPECT_EQ(Shown("/Table/OnlinePlay/GamesWaiting"), c.bIcon) << c.waiting << " " << c.next;
        EXPECT_EQ(Shown("/Table/OnlinePlay/NextGame"), c.bButton) << c.waiting << " " << c.next;
    }
}

TEST_F(ChatTest, ALostConnectionFreezesTheIconsAndItsPopupLeavesForTheLobby)
{
    Deliver(EventType::Event_LoginComplete, 7);
    m_Fake.SetResult("NetworkGetGameWaitingCount", {}, 3);
    m_Fake.SetResult("NetworkGetNextActiveGameID", { 0xFFFFFFFF, 0xFFFFFFFF }, 9);
    Frames(1);
    Deliver(EventType::Event_ConnectionLost, 0);
    // Both answers drop to nothing after the loss. A listener that still followed the client would
    // hide the icon and the button within the next two frames.
    m_Fake.SetResult("NetworkGetGameWaitingCount", {}, 0);
    m_Fake.SetResult("NetworkGetNextActiveGameID", { 0xFFFFFFFF, 0xFFFFFFFF }, 0);
    Frames(2);
    EXPECT_TRUE(Shown("/Table/OnlinePlay/GamesWaiting")) << "kept while disconnected";
    EXPECT_TRUE(Shown("/Table/OnlinePlay/NextGame"));
    ASSERT_TRUE(Shown("/Table/OnlinePlay/ConnectionLost"));
    EXPECT_EQ(TextAt("/Table/OnlinePlay/ConnectionLost/Panel/Text"), "Network Connection Lost.");
    // Cleared so that the single ExitCurrentGame counted below can only come from the OK button.
    m_Fake.ClearCalls();
    Click("/Table/OnlinePlay/ConnectionLost/Panel/OK");
    EXPECT_FALSE(Shown("/Table/OnlinePlay/ConnectionLost"));
    EXPECT_EQ(m_Fake.Calls("ExitCurrentGame").size(), 1u);
    // The test looks at the static start screen, where the choice of the lobby is kept outside the
    // scene.
    EXPECT_EQ(game::IScreenManager::s_onStartScreen, Id::OnlineLobby);
}

// The game left for the next one ends in the library first, as every game that is left.
TEST_F(ChatTest, TheNextGameEndsTheRunningGameBeforeItResumesTheNext)
{
    Deliver(EventType::Event_LoginComplete, 7);
    m_Fake.SetResult("NetworkGetNextActiveGameID", { 0xFFFFFFFF, 0xFFFFFFFF }, 9);
    Frames(1);
    m_Fake.ClearCalls();
    Click("/Table/OnlinePlay/NextGame");
    // Kept in one local vector, since the two iterators compared below must come from the same
    // container.
    const std::vector<std::string> names = m_Fake.CallNames();
    const auto exit = std::find(names.begin(), names.end(), "ExitCurrentGame");
    const auto resume = std::find(names.begin(), names.end(), "NetworkResumeGame");
    // Both checks must come before the comparison: a missing resume would give end(), and any exit
    // would then count as earlier.
    ASSERT_NE(exit, names.end());
    ASSERT_NE(resume, names.end());
    EXPECT_LT(exit, resume);
    EXPECT_EQ(m_Fake.Calls("NetworkResumeGame")[0].Int(0), 9);
}

TEST_F(ChatTest, SnapshotsOfTheInGameChat)
{
    // The second message contains a tag-like text, so the pictures show the escaping too.
    SetMessages(k_Game,
                { Message(1, "Boris", "Good luck!"), Message(2, "Ada", "You too. <b> stays as typed"),
                  Message(3, "Boris", "Your coup in Iran was bold.") });
    m_Chat->Recolor(false);
    m_Chat->SetLocalUsername("Ada");
    m_Chat->UpdateDisplay(k_Game);
    // Position 3 is the index of the newest message, so nothing is left unread once the panel is
    // open.
    m_Fake.SetResult("NetworkGetChatPosition", { k_Game }, 3);
    Click(std::string(k_Chat) + "/ChatButton");
    Frames(40);
    EXPECT_GT(Snapshot("online-ingame-chat-1920x1080", 1920, 1080), 8u);
    EXPECT_GT(Snapshot("online-ingame-chat-1280x720", 1280, 720), 8u);
}

}
}
