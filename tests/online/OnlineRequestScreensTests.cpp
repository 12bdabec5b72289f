/*
 * Drives the online game screens (creation, quick match, search, details) through button presses
 * and canned server events, and checks the labels, the stored preferences and the calls that reach
 * the fake library. A typical test seeds preferences or record lists first, opens the screen,
 * presses, lets time run, delivers a reply and looks at the result. That order matters: the stored
 * values are read when a screen opens and written back when it is left, and a reply is held until
 * the waiting dialog has been up for a minimum time. The screen objects outlive a pop, so a test
 * can reopen a screen or inspect it after it has closed.
 */
#include "online/PlayerTimers.h"
#include "online/RequestWaitDialog.h"
#include "online/UIC_FriendsList.h"
#include "online/UIP_FriendSlot.h"
#include "online/UIP_ProfilePopup.h"
#include "online/UI_OnlineCreateGame.h"
#include "online/UI_OnlineFindGame.h"
#include "online/UI_OnlineJoinViewGame.h"
#include "online/UI_QuickMatch.h"
#include "platform/ui/Slider.h"
#include "shell/Avatar_UI.h"
#include "shell/UIP_GameSlot.h"
#include "shell/UI_DragSource.h"
#include "tests/online/OnlineGameScreensFixture.h"

namespace online {
namespace {

using engine::records::EChooseSidesMethod;
using engine::records::EScenario;
using engine::records::FriendInfo;
using engine::records::ShortSaveStruct;

// The creation, quick match and search screens each carry a waiting dialog at the same place below
// their own panel, so the dialog helpers take the panel's name and build the path from it. The
// screen getters give the component itself, for values and methods that no label shows.
class RequestScreensTest : public OnlineGameScreensTest
{
protected:
    std::string DialogTitle(const std::string& panel) const { return TextAt(panel + "/Waiting/Panel/Title"); }
    std::string DialogText(const std::string& panel) const { return TextAt(panel + "/Waiting/Panel/Text"); }
    bool DialogShown(const std::string& panel) const { return Shown(panel + "/Waiting"); }
    // Asked separately from DialogShown because a dialog can be up without a way out: it starts
    // with no cancel button and gains one with a reply that keeps it open, or with the time-out.
    bool CancelShown(const std::string& panel) const { return Shown(panel + "/Waiting/Panel/Cancel"); }
    UI_OnlineCreateGame* Create() const { return Screen<UI_OnlineCreateGame>("OnlineCreate"); }
    UI_QuickMatch* Quick() const { return Screen<UI_QuickMatch>("QuickMatch"); }
    // Declaring Find here hides a base class function of the same name, whatever its parameters,
    // so an unqualified Find in these tests means the search screen. Objects are looked up by path
    // through At.
    UI_OnlineFindGame* Find() const { return Screen<UI_OnlineFindGame>("OnlineFindGame"); }
    UI_OnlineJoinViewGame* Details() const { return Screen<UI_OnlineJoinViewGame>("GameDetails"); }

    // A game with its second seat free: the player 2 fields keep their defaults. CREATORUS puts
    // the creator on the left seat, and 10800 seconds reads as 3 hours. The two avatars differ on
    // purpose, as Avatar0 is the one shown on the USSR side and Avatar1 the one on the USA side,
    // so a mix-up shows in the index.
    static ShortSaveStruct OpenGame(int32_t gameID, std::string creator, int32_t creatorID)
    {
        ShortSaveStruct game;
        game.gameID = gameID;
        game.player1Name = std::move(creator);
        game.player1ID = creatorID;
        game.player1Avatar0 = 5;
        game.player1Avatar1 = 6;
        game.chooseSidesMethod = EChooseSidesMethod::CREATORUS;
        game.updateTime = 10800;
        return game;
    }
};

// ---- the creation screen ----

TEST_F(RequestScreensTest, CreationRestoresTheStoredTimeAsTheNearestOfferedOne)
{
    // The offered times start at 2700 and 5400 seconds. 4050 is exactly halfway, 1350 from both,
    // and the tie goes to the shorter time; one second more tips it to 90 minutes. Values outside
    // the table land on its first or last entry: 1800 gives 45 minutes and 99999999 gives 45 days.
    const struct
    {
        int stored;
        const char* shown;
    } cases[] = { { 1800, "45 Minutes" },
                  { 4050, "45 Minutes" },
                  { 4051, "90 Minutes" },
                  { 10800, "3 Hours" },
                  { 99999999, "45 Days" } };
    for (const auto& c : cases) {
        // Has to come before Open, which is when the stored time is read. Leaving the screen
        // stores its own choice under this key, so each row overwrites what the previous one left
        // behind.
        m_Preferences.SetInt("OnlineCreateGame_Timer", c.stored);
        Open(Id::OnlineCreate);
        EXPECT_EQ(TextAt("OnlineCreate/TimeLabel"), c.shown) << c.stored;
        m_Screens->PopScene();
        Frames(30);
    }
}

TEST_F(RequestScreensTest, CreationStartsFromTheDefaultsAndStoresEveryChoiceWhenLeft)
{
    Open(Id::OnlineCreate);
    EXPECT_EQ(TextAt("OnlineCreate/ScenarioLabel"), "Standard Game");
    EXPECT_EQ(TextAt("OnlineCreate/SidesLabel"), "Choose Sides");
    EXPECT_EQ(TextAt("OnlineCreate/TimeLabel"), "3 Hours");
    EXPECT_EQ(TextAt("OnlineCreate/Seat1/Name"), "Ann <Admin>") << "the name is shown as typed, not as markup";
    EXPECT_EQ(TextAt("OnlineCreate/Seat2/Name"), "(Open)");
    EXPECT_EQ(TextAt("OnlineCreate/UserRating"), "1612");

    // None of these choices is stored by the press itself as far as this test asks; the
    // preferences are read after the pop. One press on the time button moves from the default 3
    // hours to the next entry, 6 hours, hence 21600 below.
    SetToggle("OnlineCreate/Scenario2", true);
    SetToggle("OnlineCreate/PromoTwo", true);
    SetToggle("OnlineCreate/SideChoice/RandomSides", true);
    Press("OnlineCreate/Time");
    At("OnlineCreate/Influence")->GetComponent<platform::ui::Slider>()->SetValue(-2);
    m_Screens->PopScene();
    Frames(30);
    EXPECT_EQ(m_Preferences.GetInt("OnlineCreateGame_DebugLateWar"), 1);
    // The fallback of 1 makes the check strict: a key that was never written would read as 1 and
    // fail, so a 0 proves that the switched-off choice was stored too. The same holds for the
    // standard sides below.
    EXPECT_EQ(m_Preferences.GetInt("OnlineCreateGame_Standard", 1), 0);
    EXPECT_EQ(m_Preferences.GetInt("OnlineCreateGame_PromoPackTwo"), 1);
    EXPECT_EQ(m_Preferences.GetInt("OnlineCreateGame_SidesRandom"), 1);
    EXPECT_EQ(m_Preferences.GetInt("OnlineCreateGame_SidesStandard", 1), 0);
    EXPECT_EQ(m_Preferences.GetInt("OnlineCreateGame_Timer"), 21600);
    EXPECT_EQ(m_Preferences.GetInt("OnlineCreateGame_AdditionalInfluence"), -2);

    // The second opening shows that the stored values find their way back to the widgets. The
    // influence is one signed number: -2 means two points for the USSR, shown as +2 on that side
    // while the USA label is hidden.
    Open(Id::OnlineCreate);
    EXPECT_EQ(TextAt("OnlineCreate/ScenarioLabel"), "Late War");
    EXPECT_EQ(TextAt("OnlineCreate/SidesLabel"), "Random Sides");
    EXPECT_EQ(TextAt("OnlineCreate/TimeLabel"), "6 Hours");
    EXPECT_EQ(TextAt("OnlineCreate/InfluenceUSSR"), "+2");
    EXPECT_TRUE(Shown("OnlineCreate/InfluenceUSSR"));
    EXPECT_FALSE(Shown("OnlineCreate/InfluenceUSA"));
    EXPECT_TRUE(Create()->m_promoPackTwo->IsOn());
}

TEST_F(RequestScreensTest, CreationTimeButtonWrapsAfterTheLongestTime)
{
    // 3888000 seconds is 45 days, the last entry, so the next press must start again at the first
    // one. The second press shows that cycling goes on normally after the wrap.
    m_Preferences.SetInt("OnlineCreateGame_Timer", 3888000);
    Open(Id::OnlineCreate);
    EXPECT_EQ(TextAt("OnlineCreate/TimeLabel"), "45 Days");
    Press("OnlineCreate/Time");
    EXPECT_EQ(TextAt("OnlineCreate/TimeLabel"), "45 Minutes");
    Press("OnlineCreate/Time");
    EXPECT_EQ(TextAt("OnlineCreate/TimeLabel"), "90 Minutes");
}

TEST_F(RequestScreensTest, CreationLabelsTheLastScenarioOnButCreatesByPrecedence)
{
    Open(Id::OnlineCreate);
    UI_OnlineCreateGame* screen = Create();
    // A scene may let several scenario toggles be on at once.
    for (auto* toggle :
         { &screen->m_StandardGame, &screen->m_chineseCivilWar, &screen->m_debugLateWar, &screen->m_ostrel })
        (*toggle)->SetGroup(nullptr);
    // The label and the request use different rules when several toggles are on. The label takes
    // the last one in the order standard, Chinese Civil War, Late War, Ostrel. The request tries
    // Chinese Civil War before Late War and Late War before Ostrel, with standard giving way to
    // Ostrel. So with ccw and lateWar on, the label says Late War while CCW is sent.
    const struct
    {
        bool standard, ccw, lateWar, ostrel;
        const char* label;
        EScenario sent;
    } cases[] = {
        { true, false, false, false, "Standard Game", EScenario::STANDARD },
        { false, true, true, false, "Late War", EScenario::CCW },
        { false, false, true, true, "Ostrel", EScenario::LATEWAR },
        { true, false, false, true, "Ostrel", EScenario::OSTREL },
    };
    for (const auto& c : cases) {
        // Setting the toggles silently keeps the screen from reacting to half-applied rows. The
        // one call to OnGameTypeChanged then updates the label from the complete combination.
        screen->m_StandardGame->SetIsOnWithoutNotify(c.standard);
        screen->m_chineseCivilWar->SetIsOnWithoutNotify(c.ccw);
        screen->m_debugLateWar->SetIsOnWithoutNotify(c.lateWar);
        screen->m_ostrel->SetIsOnWithoutNotify(c.ostrel);
        screen->OnGameTypeChanged();
        EXPECT_EQ(TextAt("OnlineCreate/ScenarioLabel"), c.label);
        EXPECT_EQ(screen->BuildParameters().scenario, c.sent) << c.label;
    }
}

TEST_F(RequestScreensTest, CreationSideChoiceSetsMarkersSliderAndWhatIsSent)
{
    Open(Id::OnlineCreate);
    UI_OnlineCreateGame* screen = Create();
    // Set once, before the rows, so that the rows show what each side choice does with a stored
    // value of 4. Bidding hides the slider and sends 0 in its place, and the label follows with
    // +0.
    At("OnlineCreate/Influence")->GetComponent<platform::ui::Slider>()->SetValue(4);
    // The markers belong to the seats and not to the players: seat 1 stays the USA and seat 2 the
    // USSR when the players swap. What changes is where the creator sits, so the swapped row sends
    // CREATORUSSR. With random sides the swap has no effect on what is sent.
    const struct
    {
        const char* toggle;
        bool bSwapped;
        const char* seat1Marker;
        const char* seat2Marker;
        bool bSliderShown;
        EChooseSidesMethod sent;
        int32_t influence;
        const char* usaLabel;
    } cases[] = {
        { "ChooseSides", false, "SideUS", "SideUSSR", true, EChooseSidesMethod::CREATORUS, 4, "+4" },
        { "ChooseSides", true, "SideUS", "SideUSSR", true, EChooseSidesMethod::CREATORUSSR, 4, "+4" },
        { "RandomSides", true, "SideRandom", "SideRandom", true, EChooseSidesMethod::RANDOM, 4, "+4" },
        { "BidSides", false, "SideBid", "SideBid", false, EChooseSidesMethod::BID, 0, "+0" },
    };
    for (const auto& c : cases) {
        SetToggle(std::string("OnlineCreate/SideChoice/") + c.toggle, true);
        screen->SetPlayerSlotsSwapped(c.bSwapped);
        for (const char* marker : { "SideUS", "SideUSSR", "SideRandom", "SideBid" }) {
            EXPECT_EQ(Shown(std::string("OnlineCreate/Seat1/") + marker), std::string(marker) == c.seat1Marker)
                << c.toggle << " seat 1 " << marker;
            EXPECT_EQ(Shown(std::string("OnlineCreate/Seat2/") + marker), std::string(marker) == c.seat2Marker)
                << c.toggle << " seat 2 " << marker;
        }
        EXPECT_EQ(Shown("OnlineCreate/Influence"), c.bSliderShown) << c.toggle;
        EXPECT_EQ(TextAt("OnlineCreate/InfluenceUSA"), c.usaLabel) << c.toggle;
        const engine::records::GameParameters sent = screen->BuildParameters();
        EXPECT_EQ(sent.chooseSidesMethod, c.sent) << c.toggle << c.bSwapped;
        EXPECT_EQ(sent.additionalInfluence, c.influence) << c.toggle;
    }
}

TEST_F(RequestScreensTest, CreationCardSetsBecomeTheirFlags)
{
    Open(Id::OnlineCreate);
    const struct
    {
        const char* toggle;
        uint32_t flag;
    } cases[] = { { "Optional", 1 }, { "PromoOne", 2 }, { "PromoTwo", 4 }, { "AltSpace", 8 } };
    // The toggles stay on from row to row, so the expected value grows as 1, 3, 7, 15. This checks
    // that the flags are combined and that switching one set on leaves the others alone.
    uint32_t expected = 0;
    for (const auto& c : cases) {
        SetToggle(std::string("OnlineCreate/") + c.toggle, true);
        expected |= c.flag;
        EXPECT_EQ(static_cast<uint32_t>(Create()->BuildParameters().additionalCardFlags), expected) << c.toggle;
    }
}

// The friend entry as the friends list makes it, dropped on the open seat.
TEST_F(RequestScreensTest, AFriendDroppedOnTheOpenSeatIsInvitedAndCanBeCleared)
{
    // The friends list has to be in place before the screen asks for it. The two avatar numbers
    // differ so that the seat swap below can tell which of them is shown, and the markup in the
    // name must come out as plain text.
    m_Fake.SetRecordList("NetworkGetFriendsList", {},
                         std::vector<FriendInfo> { { .userID = 42,
                                                     .userAvatar0 = 11,
                                                     .userAvatar1 = 12,
                                                     .userRating = 1500,
                                                     .displayName = "<i>Boris</i>" } });
    Open(Id::OnlineCreate);
    Press("OnlineCreate/Invite");
    Frames(1);
    EXPECT_TRUE(Shown("OnlineCreate/FriendsPanel"));
    UIC_FriendsList* list = Create()->m_friendsList.Get();
    ASSERT_EQ(list->GetSlots().size(), 1u);
    UIP_FriendSlot* entry = list->GetSlots()[0].Get();
    auto* source = entry->GetObject()->GetComponent<shell::UI_DragSource>();

    // Something that is no friend entry changes nothing.
    auto* stranger = At("OnlineCreate/Seat1")->AddComponent<shell::UI_DragSource>();
    Create()->FriendInviteDropped(stranger, nullptr);
    Create()->FriendInviteDropped(nullptr, nullptr);
    EXPECT_EQ(Create()->GetInviteID(), 0u);

    // A successful drop fills the open seat, replaces the invite button with the clear button and
    // tells the friends list that the drag ended well.
    Create()->FriendInviteDropped(source, nullptr);
    EXPECT_EQ(Create()->GetInviteID(), 42u);
    EXPECT_EQ(TextAt("OnlineCreate/Seat2/Name"), "<i>Boris</i>");
    EXPECT_EQ(At("OnlineCreate/Seat2/Avatar")->GetComponent<shell::Avatar_UI>()->GetIndex(), 11);
    EXPECT_FALSE(Shown("OnlineCreate/Invite"));
    EXPECT_TRUE(Shown("OnlineCreate/ClearInvite"));
    EXPECT_TRUE(list->m_bWasDragSuccessful);

    // Swapping moves both the names and the avatars, and each player's avatar changes with the
    // side: Boris shows 11 on the USSR seat and 12 on the USA seat.
    Create()->SetPlayerSlotsSwapped(true);
    EXPECT_EQ(TextAt("OnlineCreate/Seat1/Name"), "<i>Boris</i>");
    EXPECT_EQ(At("OnlineCreate/Seat1/Avatar")->GetComponent<shell::Avatar_UI>()->GetIndex(), 12);
    EXPECT_EQ(TextAt("OnlineCreate/Seat2/Name"), "Ann <Admin>");
    EXPECT_EQ(At("OnlineCreate/Seat2/Avatar")->GetComponent<shell::Avatar_UI>()->GetIndex(), 3);

    // Clearing works on the invited player wherever he sits. The seats are still swapped here, so
    // it is seat 1 that becomes open again.
    Press("OnlineCreate/ClearInvite");
    EXPECT_EQ(Create()->GetInviteID(), 0u);
    EXPECT_EQ(TextAt("OnlineCreate/Seat1/Name"), "(Open)");
    EXPECT_TRUE(Shown("OnlineCreate/Invite"));

    m_Screens->PopScene();
    Frames(30);
    EXPECT_FALSE(list->IsInitialized()) << "leaving the screen lets the list go";
}

TEST_F(RequestScreensTest, CreationWaitsForTheMinimumTimeBeforeClosingOnSuccess)
{
    Open(Id::OnlineCreate);
    Press("OnlineCreate/Create");
    EXPECT_TRUE(DialogShown("OnlineCreate"));
    EXPECT_EQ(DialogTitle("OnlineCreate"), "Please Wait");
    EXPECT_EQ(DialogText("OnlineCreate"), "Creating game...");
    // While the request is pending there is no cancel button, so the player cannot leave the
    // dialog before a reply or the time-out.
    EXPECT_FALSE(CancelShown("OnlineCreate"));
    ASSERT_EQ(m_Fake.Calls("NetworkCreateGame").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkCreateGame")[0].Int(0), 2);
    EXPECT_EQ(m_Fake.Calls("NetworkCreateGame")[0].Int(2), 10800);

    // The reply arrives 0.3 seconds after the press, too early to act on, and is kept and not
    // dropped. Another 0.8 seconds takes the dialog past its minimum time, and the held success
    // then closes the screen without a second reply.
    Seconds(0.3);
    Deliver(EventType::Event_CreateGameReply, 0);
    Frames(1);
    EXPECT_TRUE(IsCurrent(Id::OnlineCreate)) << "a reply before the minimum time is held";
    EXPECT_TRUE(DialogShown("OnlineCreate"));
    Seconds(0.8);
    Frames(30);
    EXPECT_TRUE(IsCurrent(Id::OnlineLobby));
    EXPECT_FALSE(DialogShown("OnlineCreate"));
}

TEST_F(RequestScreensTest, CreationShowsEachReplyWithItsCancelButton)
{
    // Codes 1 and 2 are failures with their own texts. Code -1 leaves the waiting title and text
    // as they are but still brings up the cancel button, so the player is not stuck.
    const struct
    {
        int32_t code;
        const char* title;
        const char* text;
    } cases[] = {
        { 1, "ERROR", "Creating this game failed." },
        { 2, "ERROR", "Creating this game failed.\nToo many games open." },
        { -1, "Please Wait", "Creating game..." },
    };
    Open(Id::OnlineCreate);
    for (const auto& c : cases) {
        Press("OnlineCreate/Create");
        // Longer than the minimum time, so the reply shows as soon as it is delivered and the
        // checks need no further frames.
        Seconds(1.5);
        Deliver(EventType::Event_CreateGameReply, c.code);
        EXPECT_EQ(DialogTitle("OnlineCreate"), c.title) << c.code;
        EXPECT_EQ(DialogText("OnlineCreate"), c.text) << c.code;
        EXPECT_TRUE(CancelShown("OnlineCreate")) << c.code;
        // Sent while the first reply is on display, to show that an unknown code neither replaces
        // the text nor closes the dialog.
        Deliver(EventType::Event_CreateGameReply, 7);
        EXPECT_EQ(DialogText("OnlineCreate"), c.text) << "an unknown code changes nothing";
        Press("OnlineCreate/Waiting/Panel/Cancel");
        EXPECT_FALSE(DialogShown("OnlineCreate"));
        EXPECT_TRUE(IsCurrent(Id::OnlineCreate));
    }
}

// A request the server never answers: the dialog gives up after the time-out and offers its way back.
TEST_F(RequestScreensTest, AnUnansweredRequestTimesOutWithAMessageAndTheCancelButton)
{
    const struct
    {
        Id screen;
        const char* panel;
        const char* button;
    } cases[] = {
        { Id::OnlineCreate, "OnlineCreate", "OnlineCreate/Create" },
        { Id::QuickMatchScreen, "QuickMatch", "QuickMatch/Request" },
        { Id::OnlineFindGame, "OnlineFindGame", "OnlineFindGame/Refresh" },
    };
    for (const auto& c : cases) {
        Open(c.screen);
        Press(c.button);
        // Stops half a second short of the limit, then goes one second on to end half a second
        // past it. The two checks therefore bracket the time-out and do not depend on the exact
        // frame. Both steps are derived from the constant, so changing it needs no change here.
        Seconds(RequestWaitDialog::k_RequestTimeout - 0.5);
        EXPECT_EQ(DialogTitle(c.panel), "Please Wait") << c.panel;
        EXPECT_FALSE(CancelShown(c.panel)) << c.panel;
        Seconds(1.0);
        EXPECT_EQ(DialogTitle(c.panel), "ERROR") << c.panel;
        EXPECT_EQ(DialogText(c.panel), RequestWaitDialog::k_TimeoutText) << c.panel;
        EXPECT_TRUE(CancelShown(c.panel)) << c.panel;
        Press(std::string(c.panel) + "/Waiting/Panel/Cancel");
        EXPECT_FALSE(DialogShown(c.panel)) << c.panel;
        // Cancelling only closes the dialog and leaves the screen open, so the screen has to be
        // popped separately before the next row opens its own.
        m_Screens->PopScene();
        Frames(30);
        EXPECT_TRUE(IsCurrent(Id::OnlineLobby)) << "the way back is open: " << c.panel;
    }
}

TEST_F(RequestScreensTest, AReplyAfterTheTimeOutIsStillShown)
{
    Open(Id::OnlineCreate);
    Press("OnlineCreate/Create");
    // The time-out changes what the dialog shows but does not end the wait for an answer. A
    // success that comes late still closes the screen, since the game was created after all.
    Seconds(RequestWaitDialog::k_RequestTimeout + 1);
    ASSERT_EQ(DialogTitle("OnlineCreate"), "ERROR");
    Deliver(EventType::Event_CreateGameReply, 0);
    Frames(30);
    EXPECT_TRUE(IsCurrent(Id::OnlineLobby));
}

// ---- quick match ----

TEST_F(RequestScreensTest, QuickMatchReadsStoredValuesAsTheNearestRows)
{
    // A spread of 150 lies halfway between 100 and 200 and goes to the lower one, while 151 goes
    // up. A wait of 50000 seconds becomes 12 hours, which is 43200. Side value 7 is unknown and
    // falls back to the USA. Value 3 is bidding, which leaves the three side toggles off. For the
    // optional cards just 1 counts as on, so 2 and -1 read as off.
    const struct
    {
        int spread, wait, sides, optional;
        const char* spreadLabel;
        const char* waitLabel;
        bool usa, ussr, random;
        EChooseSidesMethod sent;
    } cases[] = {
        { 150, 0, 3, 2, "+/- 100", "15 Minutes", false, false, false, EChooseSidesMethod::BID },
        { 151, 50000, 7, -1, "+/- 200", "12 Hours", true, false, false, EChooseSidesMethod::CREATORUS },
        { 9999, 604800, 0, 1, "+/- 500", "7 Days", false, true, false, EChooseSidesMethod::CREATORUSSR },
        { 0, 3000, 2, 0, "Any", "1 Hour", false, false, true, EChooseSidesMethod::RANDOM },
    };
    for (const auto& c : cases) {
        m_Preferences.SetInt("matchmaking_RatingSpread", c.spread);
        m_Preferences.SetInt("matchmaking_WaitTime", c.wait);
        m_Preferences.SetInt("matchmaking_ChooseSidesMethod", c.sides);
        m_Preferences.SetInt("matchmaking_UseOptionalCards", c.optional);
        Open(Id::QuickMatchScreen);
        EXPECT_EQ(TextAt("QuickMatch/RatingLabel"), c.spreadLabel) << c.spread;
        EXPECT_EQ(TextAt("QuickMatch/WaitLabel"), c.waitLabel) << c.wait;
        EXPECT_EQ(Quick()->m_Side_USA->IsOn(), c.usa) << c.sides;
        EXPECT_EQ(Quick()->m_Side_USSR->IsOn(), c.ussr) << c.sides;
        EXPECT_EQ(Quick()->m_Side_Random->IsOn(), c.random) << c.sides;
        EXPECT_EQ(Quick()->m_optionalCards->IsOn(), c.optional == 1) << c.optional;
        EXPECT_EQ(Quick()->BuildParameters().chooseSidesMethod, c.sent) << c.sides;
        m_Screens->PopScene();
        Frames(30);
    }
}

TEST_F(RequestScreensTest, QuickMatchCyclesItsTablesAndSendsTheChosenValues)
{
    // 604800 seconds is the longest wait, 7 days, so one press wraps to 15 minutes. That is the
    // 900 that is sent and stored further down.
    m_Preferences.SetInt("matchmaking_WaitTime", 604800);
    m_Preferences.SetInt("matchmaking_Scenario", 9);
    Open(Id::QuickMatchScreen);
    EXPECT_EQ(TextAt("QuickMatch/ScenarioLabel"), "Standard Game") << "an unknown scenario reads as standard";
    Press("QuickMatch/Wait");
    EXPECT_EQ(TextAt("QuickMatch/WaitLabel"), "15 Minutes");
    Press("QuickMatch/Rating");
    Press("QuickMatch/Rating");
    EXPECT_EQ(TextAt("QuickMatch/RatingLabel"), "+/- 200");
    Press("QuickMatch/Time");
    EXPECT_EQ(TextAt("QuickMatch/TimeLabel"), "90 Minutes");
    SetToggle("QuickMatch/Scenario1", true);
    SetToggle("QuickMatch/AltSpace", true);
    At("QuickMatch/Influence")->GetComponent<platform::ui::Slider>()->SetValue(-3);
    EXPECT_EQ(TextAt("QuickMatch/InfluenceUSSR"), "+3");
    Press("QuickMatch/Request");
    ASSERT_EQ(m_Fake.Calls("NetworkRequestMatchmaking").size(), 1u);
    const support::FakeKelvorLib::Call call = m_Fake.Calls("NetworkRequestMatchmaking")[0];
    // The call carries the time per player, the rating spread and the wait, in this order. They
    // are plain integers, so swapping two of them would compile without complaint; three different
    // values make such a mistake visible.
    EXPECT_EQ(call.Int(0), 5400);
    EXPECT_EQ(call.Int(1), 200);
    EXPECT_EQ(call.Int(2), 900);
    const engine::records::GameParameters sent = Quick()->BuildParameters();
    EXPECT_EQ(sent.scenario, EScenario::CCW);
    EXPECT_EQ(static_cast<uint32_t>(sent.additionalCardFlags), 8u);
    EXPECT_EQ(sent.additionalInfluence, -3);
    EXPECT_EQ(DialogText("QuickMatch"), "Creating a Quick Match game...");

    Seconds(1.5);
    Deliver(EventType::Event_MatchmakingReply, 2);
    EXPECT_EQ(DialogText("QuickMatch"), "Creating this Quick Match failed.\nToo many games open.");
    Press("QuickMatch/Waiting/Panel/Cancel");
    // The preferences are checked after the screen has been left, since that is when the choices
    // are stored. The failed request does not undo them.
    m_Screens->PopScene();
    Frames(30);
    EXPECT_EQ(m_Preferences.GetInt("matchmaking_RatingSpread"), 200);
    EXPECT_EQ(m_Preferences.GetInt("matchmaking_Timer"), 5400);
    EXPECT_EQ(m_Preferences.GetInt("matchmaking_WaitTime"), 900);
    EXPECT_EQ(m_Preferences.GetInt("matchmaking_Scenario"), 1);
    EXPECT_EQ(m_Preferences.GetInt("matchmaking_UseAlternateSpaceRace"), 1);
    EXPECT_EQ(m_Preferences.GetInt("matchmaking_AdditionalInfluence"), -3);
}

TEST_F(RequestScreensTest, QuickMatchSuccessClosesTheScreenOnceTheMinimumTimeHasPassed)
{
    Open(Id::QuickMatchScreen);
    Press("QuickMatch/Request");
    // The reply comes with no time passed at all, the extreme case of an early answer. Two frames
    // later the screen must still be there, and after another second it may close.
    Deliver(EventType::Event_MatchmakingReply, 0);
    Frames(2);
    EXPECT_TRUE(IsCurrent(Id::QuickMatchScreen));
    Seconds(1.0);
    Frames(30);
    EXPECT_TRUE(IsCurrent(Id::OnlineLobby));
}

// ---- find and join ----

TEST_F(RequestScreensTest, FindGamesListsTheOpenGamesOnlyOnceTheMinimumTimeHasPassed)
{
    // The list must be set before Open, because opening the screen already requests a refresh. The
    // refresh event carries no games itself; the entries come from this record list.
    m_Fake.SetRecordList("NetworkGetAvailableGames", {},
                         std::vector<ShortSaveStruct> { OpenGame(31, "Carla", 12), OpenGame(32, "Dmitri", 13) });
    Open(Id::OnlineFindGame);
    EXPECT_EQ(m_Fake.Calls("NetworkRefreshAvailableGames").size(), 1u);
    EXPECT_EQ(DialogText("OnlineFindGame"), "Updating available game list...");
    Deliver(EventType::Event_AvailableGamesRefreshed, 0);
    EXPECT_TRUE(Find()->GetGameSlots().empty()) << "the answer waits for the minimum time";
    EXPECT_TRUE(DialogShown("OnlineFindGame"));
    Seconds(1.0);
    ASSERT_EQ(Find()->GetGameSlots().size(), 2u);
    EXPECT_EQ(Find()->GetGameSlots()[1].header.gameID, 32);
    EXPECT_FALSE(DialogShown("OnlineFindGame"));
    EXPECT_FALSE(Shown("OnlineFindGame/NoGames"));

    m_Screens->PopScene();
    Frames(30);
    EXPECT_TRUE(Find()->GetGameSlots().empty()) << "the entries go with the screen";
}

TEST_F(RequestScreensTest, FindGamesShowsTheNoGamesMessageForAnEmptyAnswer)
{
    Open(Id::OnlineFindGame);
    Seconds(1.5);
    // No record list was set, so the answer is empty. The dialog has to go all the same, leaving
    // the message in view and not a waiting panel.
    Deliver(EventType::Event_AvailableGamesRefreshed, 0);
    EXPECT_TRUE(Find()->GetGameSlots().empty());
    EXPECT_TRUE(Shown("OnlineFindGame/NoGames"));
    EXPECT_FALSE(DialogShown("OnlineFindGame"));
}

TEST_F(RequestScreensTest, APressedOpenGameOpensItsDetails)
{
    m_Fake.SetRecordList("NetworkGetAvailableGames", {}, std::vector<ShortSaveStruct> { OpenGame(31, "Carla", 12) });
    Open(Id::OnlineFindGame);
    Seconds(1.5);
    Deliver(EventType::Event_AvailableGamesRefreshed, 0);
    ASSERT_EQ(Find()->GetGameSlots().size(), 1u);
    shell::UIP_GameSlot* slot = Find()->GetGameSlots()[0].slot.Get();
    // The click type decides what happens, so the handler is called directly to pass one that a
    // press on the entry would not give. With a details screen linked, the join click opens that
    // screen and skips the confirmation panel.
    Find()->HandleClickOnSlot(*slot, shell::UIP_GameSlot::ClickEventType::Evt_Click_Unknown);
    EXPECT_TRUE(IsCurrent(Id::OnlineFindGame)) << "other presses are ignored";
    Find()->HandleClickOnSlot(*slot, shell::UIP_GameSlot::ClickEventType::Evt_Click_NetworkJoinGame);
    Frames(30);
    EXPECT_TRUE(IsCurrent(Id::ViewAndJoinGame));
    EXPECT_FALSE(Shown("OnlineFindGame/ConfirmJoin"));
    EXPECT_EQ(Details()->GetGameData().gameID, 31);
    EXPECT_EQ(TextAt("GameDetails/Seat1/Name"), "Carla");
    EXPECT_EQ(TextAt("GameDetails/Seat2/Name"), "(OPEN)");
}

TEST_F(RequestScreensTest, WithoutADetailsScreenAJoinIsConfirmedAndItsReplyShown)
{
    m_Fake.SetRecordList("NetworkGetAvailableGames", {}, std::vector<ShortSaveStruct> { OpenGame(31, "Carla", 12) });
    // Unlinking has to happen before the click, which is when the screen chooses between opening
    // the details and asking for confirmation. Without the link it sends the join request and
    // handles the reply itself.
    Find()->m_joinGameScreen = {};
    Open(Id::OnlineFindGame);
    Seconds(1.5);
    Deliver(EventType::Event_AvailableGamesRefreshed, 0);
    ASSERT_EQ(Find()->GetGameSlots().size(), 1u);
    Deliver(EventType::Event_JoinGameReply, 2);
    EXPECT_FALSE(DialogShown("OnlineFindGame")) << "a join reply with no entry chosen here is not this screen's";

    const struct
    {
        int32_t code;
        const char* title;
        const char* text;
    } cases[] = {
        { 1, "ERROR", "Joining this game failed.\nThe game no longer exists." },
        { 2, "ERROR", "Joining this game failed.\nThe game is full." },
        { 3, "ERROR", "Joining this game failed.\nNetwork connection was lost." },
        { -1, "Please Wait", "Joining game..." },
    };
    for (const auto& c : cases) {
        shell::UIP_GameSlot* slot = Find()->GetGameSlots()[0].slot.Get();
        Find()->HandleClickOnSlot(*slot, shell::UIP_GameSlot::ClickEventType::Evt_Click_NetworkJoinGame);
        EXPECT_TRUE(Shown("OnlineFindGame/ConfirmJoin"));
        EXPECT_TRUE(slot->m_selectedOverlay->IsActiveSelf());
        // Cleared in each round so that the count below covers just this row's request; otherwise
        // the second row would find two calls.
        m_Fake.ClearCalls();
        Press("OnlineFindGame/ConfirmJoin/Panel/Yes");
        ASSERT_EQ(m_Fake.Calls("NetworkJoinGame").size(), 1u);
        EXPECT_EQ(m_Fake.Calls("NetworkJoinGame")[0].Int(0), 31);
        EXPECT_EQ(DialogText("OnlineFindGame"), "Joining game...");
        Seconds(1.5);
        Deliver(EventType::Event_JoinGameReply, c.code);
        EXPECT_EQ(DialogTitle("OnlineFindGame"), c.title) << c.code;
        EXPECT_EQ(DialogText("OnlineFindGame"), c.text) << c.code;
        EXPECT_TRUE(CancelShown("OnlineFindGame"));
        // Cancelling returns the screen to its state before the click, with the entry deselected.
        // The next row can therefore choose the same entry again.
        Press("OnlineFindGame/Waiting/Panel/Cancel");
        EXPECT_FALSE(slot->m_selectedOverlay->IsActiveSelf()) << "cancelling lets the entry go";
    }
    Find()->HandleClickOnSlot(*Find()->GetGameSlots()[0].slot.Get(),
                              shell::UIP_GameSlot::ClickEventType::Evt_Click_NetworkJoinGame);
    Press("OnlineFindGame/ConfirmJoin/Panel/Yes");
    Seconds(1.5);
    Deliver(EventType::Event_JoinGameReply, 0);
    Frames(30);
    EXPECT_TRUE(IsCurrent(Id::OnlineLobby));
}

// ---- game details ----

TEST_F(RequestScreensTest, TheDetailsActionFollowsThePlayersRole)
{
    // The role follows from the IDs: the creator deletes, an invited second player accepts, a
    // second player without a pending invite leaves, and someone who is neither joins. Deleting
    // and leaving ask first. A null question marks the rows that send their call on the first
    // press.
    const struct
    {
        int32_t creatorID;
        int32_t player2ID;
        bool bInvited;
        const char* caption;
        const char* question;
        const char* call;
    } cases[] = {
        { static_cast<int32_t>(k_LocalID), 0, false, "DELETE GAME", UI_OnlineJoinViewGame::k_DeleteQuestion,
          "NetworkDeleteGame" },
        { 12, static_cast<int32_t>(k_LocalID), true, "ACCEPT INVITE", nullptr, "NetworkAcceptGameInvite" },
        { 12, 0, false, "JOIN GAME", nullptr, "NetworkJoinGame" },
        { 12, static_cast<int32_t>(k_LocalID), false, "LEAVE GAME", UI_OnlineJoinViewGame::k_WithdrawQuestion,
          "NetworkWithdrawFromGame" },
    };
    for (const auto& c : cases) {
        ShortSaveStruct game = OpenGame(55, "Carla", c.creatorID);
        game.player2ID = c.player2ID;
        game.player2Name = c.player2ID > 0 ? "Ann" : "";
        // The data is handed over before the screen opens. The invite flag is what separates the
        // second and fourth rows, which have the same players.
        Details()->SetGameData(game, c.bInvited);
        Open(Id::ViewAndJoinGame);
        Frames(120);
        EXPECT_EQ(TextAt("GameDetails/Action"), c.caption);
        m_Fake.ClearCalls();
        Press("GameDetails/Action");
        if (c.question != nullptr) {
            EXPECT_TRUE(Shown("GameDetails/Confirm")) << c.caption;
            EXPECT_EQ(TextAt("GameDetails/Confirm/Panel/Question"), c.question);
            EXPECT_TRUE(m_Fake.Calls(c.call).empty()) << "nothing is sent before the confirmation";
            Press("GameDetails/Confirm/Panel/Yes");
        }
        ASSERT_EQ(m_Fake.Calls(c.call).size(), 1u) << c.caption;
        EXPECT_EQ(m_Fake.Calls(c.call)[0].Int(0), 55);
        // No reply is delivered here: the screen closes once the call has been sent. The loop
        // relies on this, as it does not pop the screen before opening it for the next row.
        Frames(30);
        EXPECT_TRUE(IsCurrent(Id::OnlineLobby)) << c.caption;
    }
}

TEST_F(RequestScreensTest, TheDetailsShowTheSeatsBySideChoiceAndTheTime)
{
    // The left seat is the USA side when sides are fixed, so CREATORUSSR moves the creator Carla
    // to the right. 12345 seconds matches no offered time, and this screen reports it as unknown
    // where the creation screen would round to the nearest one.
    const struct
    {
        EChooseSidesMethod method;
        uint32_t seconds;
        const char* left;
        const char* right;
        const char* sides;
        const char* time;
        const char* leftMarker;
    } cases[] = {
        { EChooseSidesMethod::CREATORUS, 14400, "Carla", "Dmitri", "Fixed Sides", "4 Hours", "SideUS" },
        { EChooseSidesMethod::CREATORUSSR, 12345, "Dmitri", "Carla", "Fixed Sides", "ERROR: Time Unknown", "SideUS" },
        { EChooseSidesMethod::RANDOM, 86400, "Carla", "Dmitri", "Random Sides", "1 Day", "SideRandom" },
        { EChooseSidesMethod::BID, 2700, "Carla", "Dmitri", "Bid for Sides", "45 Minutes", "SideBid" },
    };
    for (const auto& c : cases) {
        ShortSaveStruct game = OpenGame(55, "Carla", 12);
        game.player2Name = "Dmitri";
        game.player2ID = 13;
        game.player2Avatar0 = 8;
        game.player2Avatar1 = 9;
        game.chooseSidesMethod = c.method;
        game.updateTime = c.seconds;
        game.scenario = EScenario::OSTREL;
        // 5 is 1 + 4, the optional cards and the second promo pack, so the first promo pack
        // between them must stay off. The toggles only display the game's settings and cannot be
        // pressed.
        game.useOptionalCards = static_cast<engine::records::EAdditionalCardFlags>(5);
        game.additionalInfluence = -2;
        Details()->SetGameData(game, false);
        Open(Id::ViewAndJoinGame);
        Frames(240);
        EXPECT_EQ(TextAt("GameDetails/Seat1/Name"), c.left);
        EXPECT_EQ(TextAt("GameDetails/Seat2/Name"), c.right);
        EXPECT_EQ(TextAt("GameDetails/SidesLabel"), c.sides);
        EXPECT_EQ(TextAt("GameDetails/TimeLabel"), c.time);
        EXPECT_EQ(TextAt("GameDetails/ScenarioLabel"), "Ostrel");
        EXPECT_TRUE(Shown(std::string("GameDetails/Seat1/") + c.leftMarker));
        EXPECT_TRUE(Details()->m_optionalCards->IsOn());
        EXPECT_FALSE(Details()->m_promoPackOne->IsOn());
        EXPECT_TRUE(Details()->m_promoPackTwo->IsOn());
        EXPECT_FALSE(Details()->m_optionalCards->IsInteractable());
        EXPECT_EQ(TextAt("GameDetails/InfluenceUSSR"), "+2");
        EXPECT_FALSE(Shown("GameDetails/InfluenceUSA"));
        // Each player brings two avatars, and the left seat uses the USA one of whoever sits
        // there: 6 for Carla, or 9 for Dmitri when the creator plays the USSR.
        const int32_t leftAvatar = At("GameDetails/Seat1/Avatar")->GetComponent<shell::Avatar_UI>()->GetIndex();
        EXPECT_EQ(leftAvatar, c.method == EChooseSidesMethod::CREATORUSSR ? 9 : 6)
            << "the left seat shows a USA avatar";
        m_Screens->PopScene();
        Frames(30);
    }
}

TEST_F(RequestScreensTest, PressingAPlayerOpensTheirProfileAndAnOpenSeatNothing)
{
    Details()->SetGameData(OpenGame(55, "Carla", 12), false);
    Open(Id::ViewAndJoinGame);
    // The open seat is pressed first, while no profile has been requested, so the empty call list
    // proves that this press asked for nothing. The press on seat 1 then requests the creator's
    // ID, 12.
    Press("GameDetails/Seat2");
    EXPECT_FALSE(Shown("GameDetails/Profile"));
    EXPECT_TRUE(m_Fake.Calls("NetworkRequestPlayerProfile").empty());
    Press("GameDetails/Seat1");
    EXPECT_TRUE(Shown("GameDetails/Profile"));
    ASSERT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile")[0].Int(0), 12);
}

}
}
