/*
 * Drives the online lobby and the screens around it in a scripted scene: a fake network layer
 * answers with prepared game lists, clicks and events go in, and texts, visibility and recorded
 * network calls are checked. A test fills the fake's lists first and then opens the lobby, because
 * a change to those lists shows only once the lobby is opened or a list event is delivered. Games
 * are built from one template in which Ada, the local player, has the USSR and Boris the US, and
 * tests change the fields they care about. A derived fixture adds the details and find-game
 * screens, so that the same presses can be followed across scenes.
 */
#include "online/Popup_Chat.h"
#include "online/UIP_OnlineGameSlot.h"
#include "online/UI_OnlineFindGame.h"
#include "online/UI_OnlineJoinViewGame.h"
#include "online/UI_OnlineLobby.h"
#include "platform/ui/Markup.h"
#include "platform/ui/ScrollView.h"
#include "shell/AutoType.h"
#include "tests/online/OnlineScreensFixture.h"

namespace online::test {
namespace {

using engine::records::EChooseSidesMethod;
using engine::records::ENetworkGameState;
using engine::records::ENetworkUserState;
using engine::records::EPlayerSide;
using engine::records::ShortSaveStruct;
using ClickEventType = UIP_OnlineGameSlot::ClickEventType;

// Id of the local player in the whole file. Boris is written as a literal 8, also where a fake
// answer is keyed by user, so the two must stay different.
constexpr int32_t k_Me = 7;
constexpr const char* k_Lobby = "/FrontEnd/OnlineLobby";

// A game between the local player (7) and Boris (8) as the client lists it.
ShortSaveStruct Game(int32_t id, ENetworkGameState state)
{
    ShortSaveStruct game;
    game.gameID = id;
    game.gameState = state;
    game.player1ID = k_Me;
    game.player1Name = "Ada";
    game.player1Side = EPlayerSide::E_PLAYERSIDE_USSR;
    game.player1Rating = 1500;
    game.player2ID = 8;
    game.player2Name = "Boris";
    game.player2Side = EPlayerSide::E_PLAYERSIDE_US;
    game.player2Rating = 1430;
    // Two 16-bit halves, both 2 for a full game. A game with an open seat keeps the high half and
    // has 1 in the low half, so the low half must follow the number of seated players.
    game.packedPlayerCount = (2u << 16) | 2u;
    game.updateTime = 86400;
    return game;
}

// Boris's game to which he invited the local player.
ShortSaveStruct Invitation(int32_t id)
{
    // Only ids, names and the invited state change. Sides and ratings belong to the seat, so Boris
    // as player 1 now has the USSR and 1500, and Ada the US and 1430.
    ShortSaveStruct game = Game(id, ENetworkGameState::E_GAMESTATE_STAGING);
    game.player1ID = 8;
    game.player1Name = "Boris";
    game.player2ID = k_Me;
    game.player2Name = "Ada";
    game.player2State = static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_INVITED);
    return game;
}

class LobbyTest : public OnlineScreensTest
{
protected:
    void SetUp() override
    {
        // The base comes first. The fake must also know the local id before the login event goes
        // out, so that whatever asks for it during login gets 7.
        OnlineScreensTest::SetUp();
        m_Fake.SetResult("NetworkGetLocalID", {}, k_Me);
        Deliver(EventType::Event_LoginComplete, k_Me);
        engine::records::NetworkPlayerProfileInfo profile;
        profile.userID = k_Me;
        profile.displayName = "Ada";
        profile.userGameTypeStats_std.userRating = 1512;
        profile.userAvatar0 = 1;
        profile.userAvatar1 = 2;
        // The profile goes to two places: the fake, for code that asks the network, and the static
        // fields of UI_NetworkBase, for code that reads those directly.
        m_Fake.SetRecord("NetworkLocalPlayerProfile", {}, profile);
        UI_NetworkBase::m_localUserID = k_Me;
        UI_NetworkBase::m_localPlayerProfile = profile;
    }
    void TearDown() override
    {
        // These statics outlive the fixture object, so without the reset Ada's profile and id
        // would still be there when the next test starts.
        UI_NetworkBase::m_localPlayerProfile = {};
        UI_NetworkBase::m_localUserID = 0;
        OnlineScreensTest::TearDown();
    }

    // Replaces all three lists at once, so an argument left out empties its list. This changes
    // just what the fake will answer; a lobby already open needs Event_UpdatedGameList or a
    // reopening to show it.
    void SetGames(const std::vector<ShortSaveStruct>& active, const std::vector<ShortSaveStruct>& requests = {},
                  const std::vector<ShortSaveStruct>& completed = {})
    {
        m_Fake.SetRecordList("NetworkGetActiveGames", {}, active);
        m_Fake.SetRecordList("NetworkGetMatchmakingGames", {}, requests);
        m_Fake.SetRecordList("NetworkGetCompletedGames", {}, completed);
    }
    UI_OnlineLobby* Lobby() const { return At<UI_OnlineLobby>(k_Lobby); }
    // Collects the entries whose handle still gives an object, in list order. The pointers are
    // good until the list is rebuilt, so call this again after an event, a tab change or a
    // removal.
    std::vector<UIP_OnlineGameSlot*> Entries() const
    {
        std::vector<UIP_OnlineGameSlot*> entries;
        for (const auto& entry : Lobby()->m_onlineGameList.Entries())
            if (UIP_OnlineGameSlot* alive = entry.Get())
                entries.push_back(alive);
        return entries;
    }
    std::string Status(const UIP_OnlineGameSlot& entry) const { return entry.m_gameIDText->GetText(); }
    // Full scene path of an object below the lobby, as Shown, TextAt and Click expect it.
    std::string Lobbyed(const std::string& part) const { return std::string(k_Lobby) + "/" + part; }
};

TEST_F(LobbyTest, WithoutAConnectionTheLobbyOpensTheConnectingScreen)
{
    // SetUp has logged in, so the connection must be dropped first. The calls are cleared after
    // that, which leaves only those made by opening the lobby to be counted.
    Deliver(EventType::Event_ConnectionLost, 0);
    m_Fake.ClearCalls();
    m_Screens->PushScene(Id::OnlineLobby);
    EXPECT_TRUE(AwaitScreen(Id::ConnectingScreen));
    EXPECT_TRUE(m_Fake.Calls("NetworkGetActiveGames").empty()) << "no list is read";
}

TEST_F(LobbyTest, TheActiveListShowsTheGamesThenTheRequestsAndCountsOnlyTheGames)
{
    // A request reuses the fields of a game: updateTime 2700 is shown as 45 minutes (2700 / 60),
    // currentTurnPlayerIndex 150 as the rating range +/-150, and player1Timer 86399 as the expiry
    // 23:59:59.
    ShortSaveStruct request;
    request.gameID = 90;
    request.player1ID = 0;
    request.updateTime = 2700;
    request.currentTurnPlayerIndex = 150;
    request.player1Timer = 86399;
    SetGames({ Game(11, ENetworkGameState::E_GAMESTATE_PLAYING), Game(12, ENetworkGameState::E_GAMESTATE_STAGING) },
             { request });
    Open(Id::OnlineLobby);
    ASSERT_TRUE(AwaitScreen(Id::OnlineLobby));
    const auto entries = Entries();
    // Two games and one request give three entries, while the badge checked below reads 2.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->GetNetworkGameID(), 11u);
    EXPECT_EQ(entries[1]->GetNetworkGameID(), 12u);
    EXPECT_EQ(entries[2]->GetSlotType(), UIP_OnlineGameSlot::ESlotType::Matchmaking);
    EXPECT_EQ(Status(*entries[2]), "QUICK MATCH REQUEST");
    EXPECT_EQ(entries[2]->m_timer->GetText(), "45 Minutes");
    const auto& requestPanel = entries[2]->m_playerPanels[0];
    EXPECT_EQ(requestPanel.m_playerText->GetText(), "Rating: +/-150\nExpires: 23:59:59");
    EXPECT_TRUE(Shown(Lobbyed("Tabs/ActiveTab/Count")));
    EXPECT_EQ(TextAt(Lobbyed("Tabs/ActiveTab/Count")), "2") << "requests are not counted";
    // SetGames left the completed list empty, and a count of zero hides the badge rather than
    // showing 0.
    EXPECT_FALSE(Shown(Lobbyed("Tabs/CompletedTab/Count")));
    EXPECT_EQ(TextAt(Lobbyed("UserName")), "Ada");
    EXPECT_EQ(TextAt(Lobbyed("UserRating")), "1512");
}

TEST_F(LobbyTest, AnEmptyListSaysSoAndHidesItsBadge)
{
    SetGames({});
    Open(Id::OnlineLobby);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(Shown(Lobbyed("GameListPanel/NoGames")));
    EXPECT_EQ(TextAt(Lobbyed("GameListPanel/NoGames")), "No Active Games");
    EXPECT_FALSE(Shown(Lobbyed("Tabs/ActiveTab/Count")));
    // The empty text and the header follow the chosen tab; the lists themselves are unchanged.
    Click(Lobbyed("Tabs/CompletedTab"));
    EXPECT_EQ(TextAt(Lobbyed("GameListPanel/NoGames")), "No Completed Games");
    EXPECT_EQ(TextAt(Lobbyed("GameListPanel/Header")), "COMPLETED GAME LIST");
}

// What an entry says and what pressing it or its delete button asks for, by the game's state.
TEST_F(LobbyTest, EachGameStateHasItsStatusLineAndItsPresses)
{
    // One row per state. Evt_Click_Unknown stands for a press with nothing to ask for; the
    // listener is still called with it, so two events are expected for each row.
    struct Case
    {
        const char* why;
        ShortSaveStruct game;
        const char* status;
        ClickEventType press;
        ClickEventType remove;
    };
    ShortSaveStruct ready = Game(21, ENetworkGameState::E_GAMESTATE_STAGING);
    // The variants build on one another: invited swaps the players of ready, and hosted differs
    // from invited only in player 2's state. That one field turns ACCEPT INVITE into WAITING FOR
    // HOST.
    ShortSaveStruct invited = ready;
    invited.player1ID = 8;
    invited.player1Name = "Boris";
    invited.player2ID = k_Me;
    invited.player2Name = "Ada";
    invited.player2State = static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_INVITED);
    ShortSaveStruct hosted = invited;
    hosted.player2State = static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_READY);
    // Still Ada's own game, but without a second player: id 0, no name and one seated player. This
    // is what changes LAUNCH GAME! to WAITING FOR PLAYER, while delete stays the owner's delete.
    ShortSaveStruct open = ready;
    open.player2ID = 0;
    open.player2Name = "";
    open.packedPlayerCount = (2u << 16) | 1u;
    const Case cases[] = {
        { "ready, own game", ready, "(#21) - LAUNCH GAME!", ClickEventType::Evt_Click_NetworkLaunchGame,
          ClickEventType::Evt_Click_NetworkDeleteGame },
        { "invited", invited, "(#21) - ACCEPT INVITE", ClickEventType::Evt_Click_NetworkAcceptInvite,
          ClickEventType::Evt_Click_NetworkWithdrawFromGame },
        { "ready, other's game", hosted, "(#21) - WAITING FOR HOST", ClickEventType::Evt_Click_Unknown,
          ClickEventType::Evt_Click_NetworkWithdrawFromGame },
        { "open seat", open, "(#21) - WAITING FOR PLAYER", ClickEventType::Evt_Click_Unknown,
          ClickEventType::Evt_Click_NetworkDeleteGame },
        { "playing", Game(22, ENetworkGameState::E_GAMESTATE_PLAYING), "(#22)",
          ClickEventType::Evt_Click_NetworkResumeGame, ClickEventType::Evt_Click_NetworkForfeitGame },
        { "completed", Game(23, ENetworkGameState::E_GAMESTATE_COMPLETED), "(#23) - GAME COMPLETED",
          ClickEventType::Evt_Click_NetworkResumeGame, ClickEventType::Evt_Click_Unknown },
        { "archived", Game(24, ENetworkGameState::E_GAMESTATE_ARCHIVED), "(#24) - MATCHMAKING",
          ClickEventType::Evt_Click_Unknown, ClickEventType::Evt_Click_NetworkForfeitGame },
    };
    for (const Case& c : cases) {
        // The list must be set before the scene change, since the lobby reads it when it opens.
        // Each pass therefore sees one entry, that of its own case.
        SetGames({ c.game });
        m_Screens->GoToScene(Id::OnlineLobby);
        ASSERT_TRUE(AwaitScreen(Id::OnlineLobby));
        const auto entries = Entries();
        ASSERT_EQ(entries.size(), 1u) << c.why;
        UIP_OnlineGameSlot& entry = *entries[0];
        EXPECT_EQ(Status(entry), c.status) << c.why;
        std::vector<ClickEventType> pressed;
        // The listener holds a reference to a vector that lives for one pass, so the entry must
        // not be pressed after the pass ends.
        entry.SetClickListener([&](shell::UIP_GameSlot&, ClickEventType event) { pressed.push_back(event); });
        entry.OnPressSlot();
        entry.OnPressDelete();
        // The order matters as well: the slot press is recorded before the delete press.
        EXPECT_EQ(pressed, (std::vector { c.press, c.remove })) << c.why;
    }
    // An open seat of an online game stays without a panel: player 1 on the USSR panel alone.
    ShortSaveStruct creatorUSSR = open;
    // With both sides unknown the panel has to come from chooseSidesMethod. CREATORUSSR puts
    // player 1 on panel 1, the USSR one, and the missing player 2 gets index -1 instead of the
    // free US panel.
    creatorUSSR.player1Side = EPlayerSide::E_PLAYERSIDE_UNKNOWN;
    creatorUSSR.player2Side = EPlayerSide::E_PLAYERSIDE_UNKNOWN;
    creatorUSSR.chooseSidesMethod = EChooseSidesMethod::CREATORUSSR;
    SetGames({ creatorUSSR });
    m_Screens->GoToScene(Id::OnlineLobby);
    ASSERT_TRUE(AwaitScreen(Id::OnlineLobby));
    const UIP_OnlineGameSlot& entry = *Entries().at(0);
    EXPECT_EQ(entry.GetPlayer1PanelIndex(), 1);
    EXPECT_EQ(entry.GetPlayer2PanelIndex(), -1);
    EXPECT_FALSE(entry.m_playerPanels[0].m_playerText->GetObject()->IsActiveSelf());
}

TEST_F(LobbyTest, PlayersNamesRatingsAndTurnsAsTheyShow)
{
    ShortSaveStruct game = Game(31, ENetworkGameState::E_GAMESTATE_PLAYING);
    // The tags are part of the name. They must survive StripTags below, which they would not if
    // the entry put the name into its text as plain markup.
    game.player2Name = "<b>Boris</b>";
    game.player2Rating = 0;
    game.roundNumber = 53;
    // Both low bits are set, so both players have a decision pending. The marker is still expected
    // on the local player's panel alone.
    game.decisionPlayerFlags = 3;
    game.player2State = static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_FORFEIT);
    game.additionalInfluence = 3;
    // Boris's row comes first on purpose for the check at the end: an entry that took the first
    // row instead of matching userID would show his one hour, not 23:05:09.
    m_Fake.SetRecordList("NetworkGetGamePlayerTimers", { 31 },
                         std::vector<engine::records::GamePlayerTimer> {
                             { .userID = 8, .timerHours = 1 },
                             { .userID = k_Me, .timerHours = 23, .timerMinutes = 5, .timerSeconds = 9 } });
    SetGames({ game });
    Open(Id::OnlineLobby);
    ASSERT_TRUE(AwaitScreen(Id::OnlineLobby));
    const UIP_OnlineGameSlot& entry = *Entries().at(0);
    // Panel 0 is the US and panel 1 the USSR, whatever the player numbers are. Ada is player 1
    // with the USSR and so appears on panel 1.
    const auto& us = entry.m_playerPanels[0];
    const auto& ussr = entry.m_playerPanels[1];
    EXPECT_EQ(ussr.m_playerText->GetText(), "Ada");
    EXPECT_EQ(ussr.m_playerRating->GetText(), "1500");
    EXPECT_EQ(platform::ui::Markup::StripTags(us.m_playerText->GetText()), "<b>Boris</b>")
        << "a name shows as typed, never as markup";
    EXPECT_EQ(us.m_playerRating->GetText(), "") << "rating 0";
    EXPECT_EQ(us.m_playerText->GetColor(), entry.m_forfeitTextColor);
    EXPECT_TRUE(ussr.m_activePlayerObject->IsActiveSelf()) << "the local player has a decision";
    EXPECT_FALSE(us.m_activePlayerObject->IsActiveSelf()) << "only the local player's marker";
    EXPECT_EQ(entry.m_turnText->GetText(), "Turn 3");
    EXPECT_EQ(entry.m_InfluenceText_USA->GetText(), "+3");
    EXPECT_EQ(entry.m_timer->GetText(), "23:05:09") << "the local player's time left";
}

TEST_F(LobbyTest, TimesReadAsClocksBelowADayAndAsDaysAbove)
{
    // The switch to days comes at 24 hours. 49 hours are 2 * 24 + 1, hence "2d 1h", with minutes
    // and seconds dropped.
    EXPECT_EQ(UIP_OnlineGameSlot::FormatPlayerTime(23, 5, 9), "23:05:09");
    EXPECT_EQ(UIP_OnlineGameSlot::FormatPlayerTime(49, 0, 0), "2d 1h");
    // 86399 seconds are 23 * 3600 + 59 * 60 + 59, the last value shown as a clock; one second more
    // makes a full day and reads "1d 0h".
    EXPECT_EQ(UIP_OnlineGameSlot::FormatExpiry(86399), "23:59:59");
    EXPECT_EQ(UIP_OnlineGameSlot::FormatExpiry(86400), "1d 0h");
    EXPECT_EQ(UIP_OnlineGameSlot::FormatExpiry(0), "00:00:00");
}

TEST_F(LobbyTest, ARequestsExpiryCountsDownInGameTimeAndStopsAtZero)
{
    // The rating range is left unset, which the text at the end of the test shows as "Any". The
    // expiry of 2 seconds is short enough to run out within the frames stepped below.
    ShortSaveStruct request;
    request.gameID = 90;
    request.updateTime = 2700;
    request.player1Timer = 2;
    SetGames({}, { request });
    Open(Id::OnlineLobby);
    // The reference stays usable over the frames because nothing here rebuilds the list.
    UIP_OnlineGameSlot& entry = *Entries().at(0);
    const uint32_t before = entry.MatchmakingExpireTimeRemaining();
    EXPECT_GT(before, 0u);
    Frames(60);
    EXPECT_LT(entry.MatchmakingExpireTimeRemaining(), before);
    Frames(120);
    // The remaining time is unsigned, so a subtraction past the end would give a huge number.
    // Expecting exactly 0 after 180 frames in all covers that as well.
    EXPECT_EQ(entry.MatchmakingExpireTimeRemaining(), 0u);
    EXPECT_EQ(entry.m_playerPanels[0].m_playerText->GetText(), "Rating: Any\nExpires: 00:00:00")
        << "the US panel: the local player is on the USSR panel";
}

TEST_F(LobbyTest, AForfeitAsksFirstAndCancelKeepsTheEntry)
{
    SetGames({ Game(41, ENetworkGameState::E_GAMESTATE_PLAYING) });
    Open(Id::OnlineLobby);
    UIP_OnlineGameSlot* entry = Entries().at(0);
    // The press on delete sends nothing yet. It opens the popup and lays the overlay on the entry,
    // and No has to undo both.
    Click(entry->m_deleteButtonObj->GetPath());
    EXPECT_TRUE(Shown(Lobbyed("ConfirmPopup")));
    EXPECT_EQ(TextAt(Lobbyed("ConfirmPopup/Panel/Text")), "Are you sure you want to forfeit this game?");
    EXPECT_TRUE(entry->m_deleteOverlay->IsActiveSelf());
    Click(Lobbyed("ConfirmPopup/Panel/No"));
    EXPECT_FALSE(Shown(Lobbyed("ConfirmPopup")));
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_FALSE(entry->m_deleteOverlay->IsActiveSelf());
    EXPECT_TRUE(m_Fake.Calls("NetworkForfeitGame").empty());

    // The same entry can be pressed again, since cancelling left it in the list. After Yes the
    // pointer must not be used any more, because the entry is removed.
    Click(entry->m_deleteButtonObj->GetPath());
    Click(Lobbyed("ConfirmPopup/Panel/Yes"));
    const auto forfeits = m_Fake.Calls("NetworkForfeitGame");
    ASSERT_EQ(forfeits.size(), 1u);
    EXPECT_EQ(forfeits[0].Int(0), 41);
    EXPECT_EQ(forfeits[0].Int(1), 0);
    // No list event has been delivered since Yes, and the fake still lists game 41, so the lobby
    // itself must have taken the entry out.
    EXPECT_TRUE(Entries().empty()) << "removed at once";
}

TEST_F(LobbyTest, AListEventRebuildsTheListTabButNotTheChatTab)
{
    SetGames({ Game(51, ENetworkGameState::E_GAMESTATE_PLAYING) });
    Open(Id::OnlineLobby);
    // The open lobby does not notice the new list by itself; the event delivered next makes it
    // read the list again.
    SetGames({ Game(51, ENetworkGameState::E_GAMESTATE_PLAYING), Game(52, ENetworkGameState::E_GAMESTATE_PLAYING) });
    Deliver(EventType::Event_UpdatedGameList, 0);
    EXPECT_EQ(Entries().size(), 2u);
    // Changing to the chat tab empties the list. The second event then checks that a refresh does
    // not fill it again while the chat is up.
    Click(Lobbyed("Tabs/ChatTab"));
    EXPECT_TRUE(Entries().empty());
    Deliver(EventType::Event_UpdatedGameList, 0);
    EXPECT_TRUE(Entries().empty()) << "no entries behind the chat";
    EXPECT_TRUE(Shown(Lobbyed("Popup_Chat")));
    EXPECT_EQ(TextAt(Lobbyed("Popup_Chat/Header")), "ONLINE LOBBY");
}

TEST_F(LobbyTest, TheOpponentsStatusIsAskedOnceScrollingSettlesOnePerUser)
{
    SetGames({ Game(61, ENetworkGameState::E_GAMESTATE_PLAYING), Game(62, ENetworkGameState::E_GAMESTATE_PLAYING) });
    // The status the fake reports for Boris. It is shown on the entries only after
    // Event_UpdatedOnlineStatus is delivered for user 8 further down.
    m_Fake.SetResult("NetworkGetUserOnlineStatus", { 8 }, 3);
    Open(Id::OnlineLobby);
    const auto first = m_Fake.Calls("NetworkRequestUsersOnlineStatus");
    ASSERT_FALSE(first.empty());
    // Argument 0 is an array of user ids and argument 1 its length. Both games are against user 8,
    // so the array holds that id once.
    EXPECT_EQ(first.back().Int(1), 1) << "two entries with the same opponent give one id";
    EXPECT_EQ(static_cast<const uint32_t*>(first.back().Address(0))[0], 8u);

    m_Fake.ClearCalls();
    platform::ui::ScrollView* view = Lobby()->m_onlineGameList.m_scrollView.Get();
    // Each pass moves the view and steps one frame, so the quiet count starts over every time and
    // no request may go out.
    for (int i = 0; i < 10; ++i) {
        view->OnValueChanged.Invoke({ 0, static_cast<float>(i) / 10 });
        Frames(1);
    }
    EXPECT_TRUE(m_Fake.Calls("NetworkRequestUsersOnlineStatus").empty()) << "not while scrolling";
    // The frame of the last pass above is already the first quiet one. Two more make three, still
    // without a request, and the single frame after them is the fourth, which sends exactly one.
    Frames(2);
    EXPECT_TRUE(m_Fake.Calls("NetworkRequestUsersOnlineStatus").empty()) << "three quiet checks first";
    Frames(1);
    EXPECT_EQ(m_Fake.Calls("NetworkRequestUsersOnlineStatus").size(), 1u) << "at the fourth end of frame";

    Deliver(EventType::Event_UpdatedOnlineStatus, 8);
    for (const UIP_OnlineGameSlot* entry : Entries()) {
        // Boris has the US side in these games, so his status is on panel 0.
        const auto& boris = entry->m_playerPanels[0];
        EXPECT_TRUE(boris.m_playerStatusIndicatorRoot->IsActiveSelf());
        EXPECT_TRUE(boris.m_playerStatusOnline->IsActiveSelf());
        EXPECT_FALSE(boris.m_playerStatusOffline->IsActiveSelf());
        // Once answered, an entry must stop asking, or the next pause in scrolling would request
        // the same status again.
        EXPECT_FALSE(entry->NeedsOnlineStatusUpdate());
    }
}

TEST_F(LobbyTest, TheNewChatIconMarksAListWithUnreadChat)
{
    // The chat position is compared with the index of the last message: 4 of 4 means all is read,
    // 3 of 4 leaves one unread and shows the icon on both the tab and the entry.
    const struct
    {
        uint32_t position;
        uint32_t last;
        bool bShown;
    } cases[] = { { 4, 4, false }, { 3, 4, true } };
    for (const auto& c : cases) {
        SetGames({ Game(71, ENetworkGameState::E_GAMESTATE_PLAYING) });
        m_Fake.SetResult("NetworkGetChatPosition", { 71 }, c.position);
        m_Fake.SetResult("NetworkGetLastChatMessageIndex", { 71 }, c.last);
        m_Screens->GoToScene(Id::OnlineLobby);
        ASSERT_TRUE(AwaitScreen(Id::OnlineLobby));
        EXPECT_EQ(Shown(Lobbyed("Tabs/ActiveTab/NewChat")), c.bShown) << c.position;
        EXPECT_EQ(Entries().at(0)->m_newChatIcon->IsActiveSelf(), c.bShown) << c.position;
    }
}

TEST_F(LobbyTest, ResumingAGameLoadsItAndLaunchingAsksNothing)
{
    ShortSaveStruct launch = Game(81, ENetworkGameState::E_GAMESTATE_STAGING);
    SetGames({ launch, Game(82, ENetworkGameState::E_GAMESTATE_PLAYING) });
    Open(Id::OnlineLobby);
    // Launching goes straight to the network call, without the popup that a forfeit brings up. The
    // lobby stays open afterwards, so the second entry can be pressed in the same scene.
    Click(Entries().at(0)->GetObject()->GetPath());
    ASSERT_EQ(m_Fake.Calls("NetworkLaunchGame").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkLaunchGame")[0].Int(0), 81);
    EXPECT_FALSE(Shown(Lobbyed("ConfirmPopup")));
    Click(Entries().at(1)->GetObject()->GetPath());
    ASSERT_EQ(m_Fake.Calls("NetworkResumeGame").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkResumeGame")[0].Int(0), 82);
}

TEST_F(LobbyTest, AnInvitationOpensTheDetailsWhenTheSceneHasThem)
{
    const ShortSaveStruct invited = Invitation(91);
    SetGames({ invited });
    Open(Id::OnlineLobby);
    // With m_joinGameScreen not yet set, the lobby falls back to its own popup, and the accept
    // call goes out after Yes.
    Click(Entries().at(0)->GetObject()->GetPath());
    EXPECT_EQ(TextAt(Lobbyed("ConfirmPopup/Panel/Text")), "Do you want to accept the game invite?");
    Click(Lobbyed("ConfirmPopup/Panel/Yes"));
    ASSERT_EQ(m_Fake.Calls("NetworkAcceptGameInvite").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkAcceptGameInvite")[0].Int(0), 91);

    // Each variable starts with a value the callback has to change, so a callback that is not
    // called, or that mixes up its two flags, fails the checks.
    int32_t shownGame = 0;
    bool bShownInvited = false;
    bool bShownOwner = true;
    Lobby()->m_joinGameScreen = [&](const ShortSaveStruct& game, bool bInvited, bool bOwner) {
        shownGame = game.gameID;
        bShownInvited = bInvited;
        bShownOwner = bOwner;
    };
    // The fake's list still holds the invitation, so the same entry can be pressed again. This
    // time the callback gets the game and the details scene opens in place of the popup.
    Click(Entries().at(0)->GetObject()->GetPath());
    EXPECT_EQ(shownGame, 91);
    EXPECT_TRUE(bShownInvited);
    EXPECT_FALSE(bShownOwner);
    EXPECT_TRUE(AwaitScreen(Id::ViewAndJoinGame));
}

// The lobby beside the game screens as the app builds them.
class LobbyWithGameScreensTest : public LobbyTest
{
protected:
    // gtest constructs the fixture before it calls SetUp, so the flag is already set when the base
    // class prepares the scene.
    LobbyWithGameScreensTest() { m_bGameScreens = true; }
    UI_OnlineJoinViewGame* Details() const { return At<UI_OnlineJoinViewGame>("/FrontEnd/GameDetails"); }
};

TEST_F(LobbyWithGameScreensTest, APressOnAGameOrInvitationOpensItOnTheDetailsScreen)
{
    const ShortSaveStruct invited = Invitation(91);
    // Ada's own game with a free seat: she is the owner and not invited, the opposite of the first
    // case in both flags.
    ShortSaveStruct waiting = Game(92, ENetworkGameState::E_GAMESTATE_STAGING);
    waiting.player2ID = 0;
    waiting.player2Name.clear();
    struct Case
    {
        ShortSaveStruct game;
        bool bInvited;
        bool bOwner;
        const char* action;
        const char* ussrSeat; // the creator plays the USSR, on the right
    };
    const Case cases[] = {
        { invited, true, false, "ACCEPT INVITE", "Boris" },
        { waiting, false, true, "DELETE GAME", "Ada" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game.gameID);
        // The previous pass ended on the details screen. Going through the main menu gives each
        // case a newly opened lobby that reads the list set just below.
        m_Screens->PushScene(Id::MainMenu);
        ASSERT_TRUE(AwaitScreen(Id::MainMenu));
        SetGames({ c.game });
        Open(Id::OnlineLobby);
        ASSERT_TRUE(AwaitScreen(Id::OnlineLobby));
        ASSERT_EQ(Entries().size(), 1u);
        // Leaves only the calls caused by the press, so the check for no accept call is about this
        // click.
        m_Fake.ClearCalls();
        Click(Entries().at(0)->GetObject()->GetPath());
        ASSERT_TRUE(AwaitScreen(Id::ViewAndJoinGame));
        EXPECT_FALSE(Shown(Lobbyed("ConfirmPopup"))) << "the lobby asks nothing itself";
        EXPECT_TRUE(m_Fake.Calls("NetworkAcceptGameInvite").empty());
        ASSERT_NE(Details(), nullptr);
        EXPECT_EQ(Details()->GetGameData().gameID, c.game.gameID);
        EXPECT_EQ(Details()->IsPlayerOwner(), c.bOwner);
        // The name fields follow the sides, not the player numbers: m_player2Name is the USSR seat
        // and shows player 1, the creator. m_player1Name shows player 2, or the open seat text if
        // that name is empty.
        EXPECT_EQ(Details()->m_player2Name->GetText(), c.ussrSeat);
        EXPECT_EQ(Details()->m_player1Name->GetText(),
                  c.game.player2Name.empty() ? UI_OnlineJoinViewGame::k_OpenSeatText : c.game.player2Name);
        const auto* caption = Details()->m_RightButtonText->GetObject()->GetComponent<platform::ui::Text>();
        // The caption may take some frames to reach its final text, so it is waited for instead of
        // being read once.
        EXPECT_TRUE(StepUntil([&] { return caption->GetText() == c.action; })) << caption->GetText();
    }
    // Runs after the loop, on the screen left by the last case. That is Ada's own waiting game, so
    // the action is DELETE GAME; a reordering of the cases would break this.
    Click("/FrontEnd/GameDetails/Action");
    EXPECT_TRUE(Shown("/FrontEnd/GameDetails/Confirm")) << "the owner is asked before the game is deleted";
}

TEST_F(LobbyWithGameScreensTest, AnInvitationAcceptedOnTheDetailsScreenReturnsToTheLobby)
{
    const ShortSaveStruct invited = Invitation(93);
    SetGames({ invited });
    Open(Id::OnlineLobby);
    Click(Entries().at(0)->GetObject()->GetPath());
    ASSERT_TRUE(AwaitScreen(Id::ViewAndJoinGame));
    // Here the accept call follows the button directly, with no popup between, and the screen then
    // goes back to the lobby by itself.
    Click("/FrontEnd/GameDetails/Action");
    ASSERT_EQ(m_Fake.Calls("NetworkAcceptGameInvite").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkAcceptGameInvite")[0].Int(0), 93);
    EXPECT_TRUE(AwaitScreen(Id::OnlineLobby));
}

TEST_F(LobbyWithGameScreensTest, FindGamesShowsTheOpenGamesAndAPressOpensTheDetails)
{
    std::vector<ShortSaveStruct> open;
    for (const int32_t id : { 31, 32 }) {
        // Starts from an invitation so that the creator is not the local player, then empties seat
        // 2 and clears the invited state. What remains is a game anyone can join.
        ShortSaveStruct game = Invitation(id);
        game.player1Name = id == 31 ? "Carla" : "Dmitri";
        game.player2ID = 0;
        game.player2Name.clear();
        game.player2State = 0;
        open.push_back(game);
    }
    m_Fake.SetRecordList("NetworkGetAvailableGames", {}, open);
    Open(Id::OnlineFindGame);
    Deliver(EventType::Event_AvailableGamesRefreshed, 0);
    const auto* find = At<UI_OnlineFindGame>("/FrontEnd/OnlineFindGame");
    // The slots appear some time after the refresh event, so the test steps until both are there
    // before it indexes them.
    ASSERT_TRUE(StepUntil([&] { return find->GetGameSlots().size() == open.size(); }));
    for (std::size_t i = 0; i < open.size(); ++i) {
        const auto* entry = dynamic_cast<const UIP_OnlineGameSlot*>(find->GetGameSlots()[i].slot.Get());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_gameIDText->GetText(), "(#" + std::to_string(open[i].gameID) + ") - JOIN GAME");
        // The names of both panels are joined, with a separator so that they cannot run together.
        // The creator may then be on either side and is still found.
        std::string names;
        for (const auto& side : entry->m_playerPanels)
            names += side.m_playerText->GetText() + "|";
        EXPECT_NE(names.find(open[i].player1Name), std::string::npos) << names;
    }
    // The second slot is pressed so that a screen that opened the first game regardless would show
    // 31 instead of 32.
    Click(find->GetGameSlots()[1].slot->GetObject()->GetPath());
    ASSERT_TRUE(AwaitScreen(Id::ViewAndJoinGame));
    EXPECT_EQ(Details()->GetGameData().gameID, 32);
    Click("/FrontEnd/GameDetails/Action");
    ASSERT_EQ(m_Fake.Calls("NetworkJoinGame").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkJoinGame")[0].Int(0), 32);
}

TEST_F(LobbyTest, TheMainMenuBadgeShowsWhileAGameWaitsAndKeepsItsStateOffline)
{
    constexpr const char* k_Badge = "/FrontEnd/MainMenu/Buttons/OnlinePlay/GamesWaiting";
    m_Screens->PushScene(Id::MainMenu);
    ASSERT_TRUE(AwaitScreen(Id::MainMenu));
    // The rows form a sequence, since an offline row is expected to keep the badge of the row
    // before it. After { true, 3 } the badge stays shown at a count of 0, and after { true, 0 } it
    // stays hidden at a count of 2. Reordering the rows changes their meaning.
    const struct
    {
        bool bConnected;
        int32_t waiting;
        bool bShown;
    } cases[] = {
        { true, 0, false }, { true, 1, true },  { true, 3, true },
        { false, 0, true }, { true, 0, false }, { false, 2, false },
    };
    for (const auto& c : cases) {
        // An event is sent only when the connection has to change, so rows with the same state do
        // not log in twice.
        if (c.bConnected != m_Network->m_bConnectedToServer)
            Deliver(c.bConnected ? EventType::Event_LoginComplete : EventType::Event_ConnectionLost, k_Me);
        ASSERT_EQ(m_Network->m_bConnectedToServer, c.bConnected);
        m_Fake.SetResult("NetworkGetGameWaitingCount", {}, c.waiting);
        Frames(2);
        EXPECT_EQ(Shown(k_Badge), c.bShown) << c.bConnected << " " << c.waiting;
    }
}

TEST_F(LobbyTest, SnapshotsOfTheLobbyWithGamesInEachList)
{
    // One game of each kind an entry can show: playing, staging with an invited opponent and a
    // request in the active list, and a forfeited game in the completed one.
    ShortSaveStruct request;
    request.gameID = 99;
    request.updateTime = 86400;
    request.player1Timer = 3600;
    ShortSaveStruct staging = Game(12, ENetworkGameState::E_GAMESTATE_STAGING);
    staging.player2State = static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_INVITED);
    ShortSaveStruct completed = Game(5, ENetworkGameState::E_GAMESTATE_COMPLETED);
    completed.player2State = static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_FORFEIT);
    SetGames({ Game(11, ENetworkGameState::E_GAMESTATE_PLAYING), staging }, { request }, { completed });
    Open(Id::OnlineLobby);
    EXPECT_GT(Snapshot("online-lobby-active-1920x1080", 1920, 1080), 12u);
    EXPECT_GT(Snapshot("online-lobby-active-1280x720", 1280, 720), 12u);
    // The completed list was filled before the lobby opened, so the click on its tab is enough to
    // show it for the second pair of snapshots.
    Click(Lobbyed("Tabs/CompletedTab"));
    EXPECT_GT(Snapshot("online-lobby-completed-1920x1080", 1920, 1080), 12u);
    EXPECT_GT(Snapshot("online-lobby-completed-1280x720", 1280, 720), 12u);
}

}
}
