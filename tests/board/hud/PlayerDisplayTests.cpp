/*
 * Tests the banners that show a player's name, avatar, hand size, China card, clock and online or
 * thinking status. A test stores answers in the fake library, a frame runs, and the banner asks
 * for its player's records and updates its texts and images. The controller's world tells it which
 * player that is, by side once sides are known and by an override before that. Name and avatar are
 * read once per start of a banner, while the other values follow the library from frame to frame.
 */
#include "HudFixture.h"

#include "board/hud/HUD_PlayerDisplay.h"
#include "game/IAvatar_UI.h"
#include "game/IUIP_ProfilePopup.h"

namespace hudtest {
namespace {

using engine::records::GamePlayerTimer;
using hud::HUD_PlayerDisplay;
using platform::ui::Image;
using platform::ui::Text;

class Avatar : public game::IAvatar_UI
{
public:
    void SetAvatar(int32_t index) override { m_Shown.push_back(index); }
    std::vector<int32_t> m_Shown;
};

class ProfilePopup : public game::IUIP_ProfilePopup
{
public:
    void DisplayPlayerProfile(uint32_t userId) override
    {
        // Notes whether the popup was already switched on at the moment of the request, which
        // can't be told afterwards.
        m_bActiveWhenAsked = GetObject()->IsActiveSelf();
        m_Profiles.push_back(userId);
    }
    std::vector<uint32_t> m_Profiles;
    bool m_bActiveWhenAsked { false };
};

constexpr Color k_Online { 0, 1, 0, 1 };
constexpr Color k_Offline { 0.5f, 0, 0, 1 };
constexpr Color k_Away { 1, 1, 0, 1 };
constexpr Color k_Unknown { 0.5f, 0.5f, 0.5f, 1 };
constexpr Color k_FaceDown { 0.4f, 0.4f, 0.4f, 1 };
constexpr Color k_White { 1, 1, 1, 1 };
constexpr Color k_Red { 1, 0, 0, 1 };

// The two banners at their scene paths, the USSR player 123 at the device against the US player 456.
class PlayerDisplayTest : public HudScene
{
protected:
    struct Banner
    {
        HUD_PlayerDisplay* display { nullptr };
        Avatar* avatar { nullptr };
        ProfilePopup* popup { nullptr };

        std::string Name() const { return display->m_PlayerNameText->GetText(); }
        Color NameColor() const { return display->m_PlayerNameText->GetColor(); }
        std::string Hand() const { return display->m_HandSizeText->GetText(); }
        std::string Timer() const { return display->m_TimerText->GetText(); }
        bool Shown(const platform::scene::Handle<Image>& image) const { return image->GetObject()->IsActiveSelf(); }
    };

    PlayerDisplayTest()
    {
        m_US = MakeBanner("Player_L", 1);
        m_USSR = MakeBanner("Player_R", 0);
        // Makes 123 the player at this device: its banner counts as local, the one of 456 as the
        // opponent's.
        m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USSRPlayer);
        // The first number after the name is the avatar for the USSR side, the second for the US
        // side: 123 shows 11, 456 shows 22. A last value of 1 turns the name red, 0 leaves it
        // white.
        m_Fake.SetPlayerInfo(k_USSRPlayer, "Ivan", 11, 12, 0);
        m_Fake.SetPlayerInfo(k_USPlayer, "Sam", 21, 22, 0);
    }

    Banner MakeBanner(const std::string& name, int32_t side)
    {
        SceneObject* object = At("/uGui_HUD/HUD_Upper/" + name);
        Banner banner;
        banner.display = object->AddComponent<HUD_PlayerDisplay>();
        HUD_PlayerDisplay& d = *banner.display;
        // Side 0 is the USSR, 1 the US; the same order holds for the entries of the world's
        // m_PlayerID.
        d.m_PlayerIndex = side;
        d.m_OnlineStatusColor = k_Online;
        d.m_OfflineStatusColor = k_Offline;
        d.m_AwayStatusColor = k_Away;
        d.m_UnknownStatusColor = k_Unknown;
        d.m_ChinaCardFacedownColor = k_FaceDown;
        d.m_PlayerNameText = Child<Text>(object, "Name");
        d.m_HandSizeText = Child<Text>(object, "Hand");
        d.m_TimerText = Child<Text>(object, "Timer");
        d.m_OnlineIndicator = Child<Image>(object, "Online");
        d.m_ChinaCardIcon = Child<Image>(object, "China");
        d.m_AI_WaitIcon = Child<Image>(object, "Thinking");
        // Sits on the banner's own object, so it is hidden by disabling the image; switching off
        // the object would take the whole display with it.
        d.m_banner = object->AddComponent<Image>();
        banner.avatar = Child<Avatar>(object, "Avatar");
        d.m_avatar = banner.avatar;
        banner.popup = Child<ProfilePopup>(m_Scene->CreateRoot("Profile" + name), "Popup");
        banner.popup->GetObject()->SetActive(false);
        d.m_profilePopup = banner.popup;
        return banner;
    }

    void SetHand(int32_t playerID, uint16_t count, uint16_t faceUp, uint16_t faceDown)
    {
        m_Fake.SetRecord("GetGamePlayerHandState", { playerID },
                         engine::records::GamePlayerHandState { .userID = static_cast<uint32_t>(playerID),
                                                                .handCardCount = count,
                                                                .chinaCardFaceUp = faceUp,
                                                                .chinaCardFaceDown = faceDown });
    }
    void SetThinking(int32_t playerID, uint16_t thinking, float percentage)
    {
        m_Fake.SetRecord("GetGamePlayerAIState", { playerID },
                         engine::records::GamePlayerAIState { .userID = static_cast<uint32_t>(playerID),
                                                              .isAIPlayer = 1,
                                                              .isAIThinking = thinking,
                                                              .aiThinkingPercentage = percentage });
    }
    void SetTimer(int32_t playerID, uint16_t hours, uint16_t minutes, uint16_t seconds)
    {
        m_Fake.SetRecord("GetGamePlayerTimer", { playerID },
                         GamePlayerTimer { .userID = static_cast<uint32_t>(playerID),
                                           .timerHours = hours,
                                           .timerMinutes = minutes,
                                           .timerSeconds = seconds });
    }
    // Players with their sides (-1: none yet) as the library lists them; the mirror's rebuild reads them.
    void SetPlayers(std::vector<std::pair<int32_t, int32_t>> players) { m_Fake.SetPlayers(players, { k_USSRPlayer }); }
    // Counts the calls whose first argument is the player, so that the two banners, which use the
    // same entries, can be told apart.
    std::size_t CallsFor(const std::string& entry, int32_t playerID) const
    {
        std::size_t count = 0;
        for (const auto& call : m_Fake.Calls(entry))
            count += call.Int(0) == playerID ? 1 : 0;
        return count;
    }
    // Unlike StartGame, this lets the controller build its world from listed players, so the
    // answers have to be stored before Initialize. Clearing the calls afterwards keeps those
    // answers.
    void StartWithSides(bool bOnline)
    {
        m_Fake.SetResult("GetIsOnlineGame", {}, bOnline ? 1 : 0);
        SetPlayers({ { k_USSRPlayer, 0 }, { k_USPlayer, 1 } });
        m_Controller->Initialize();
        m_Controller->SetEnabled(false);
        m_Fake.ClearCalls();
    }

    Banner m_US;
    Banner m_USSR;
};

TEST(PlayerDisplayTimer, ShowsDaysFromADayOnAndAClockBelow)
{
    struct Case
    {
        uint16_t hours, minutes, seconds;
        std::string text;
    };
    // From 24 hours on, the text is whole days and the remaining hours, without minutes: 53 hours
    // are 2 days (48) and 5 hours. One second below 24 hours is still a clock, with each part
    // padded to two digits.
    const std::vector<Case> cases {
        { 24, 0, 0, "1d 0h" },   { 53, 10, 9, "2d 5h" },  { 23, 59, 59, "23:59:59" },
        { 0, 5, 7, "00:05:07" }, { 0, 0, 0, "00:00:00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HUD_PlayerDisplay::TimerText(
                      { .timerHours = c.hours, .timerMinutes = c.minutes, .timerSeconds = c.seconds }),
                  c.text)
            << c.hours << ":" << c.minutes << ":" << c.seconds;
}

TEST_F(PlayerDisplayTest, BannerWaitsForItsSidesPlayerThenReadsNameAndAvatarOnce)
{
    game::GameWorld& world = StartGame();
    // The world has no player ids yet, so the banner has nobody to ask about: two frames leave no
    // query behind.
    Step(2);
    EXPECT_FALSE(m_USSR.display->m_bInitialized);
    EXPECT_EQ(m_USSR.Name(), "");
    EXPECT_EQ(m_Fake.Calls("GetGamePlayerInfo").size(), 0u);

    world.m_PlayerID = { k_USSRPlayer, k_USPlayer };
    Step();
    EXPECT_TRUE(m_USSR.display->m_bInitialized);
    EXPECT_EQ(m_USSR.Name(), "Ivan");
    EXPECT_EQ(m_USSR.NameColor(), k_White);
    EXPECT_EQ(m_USSR.avatar->m_Shown, std::vector<int32_t> { 11 });
    EXPECT_EQ(m_US.Name(), "Sam");
    EXPECT_EQ(m_US.avatar->m_Shown, std::vector<int32_t> { 22 });
    EXPECT_TRUE(m_USSR.display->IsLocalPlayer());
    EXPECT_FALSE(m_US.display->IsLocalPlayer());

    // The library now has other data, but an initialized banner does not look again. Reading on
    // each frame would give three calls by now instead of one.
    m_Fake.SetPlayerInfo(k_USSRPlayer, "Ivan the Second", 13, 14, 1);
    Step(2);
    EXPECT_EQ(m_USSR.Name(), "Ivan");
    EXPECT_EQ(CallsFor("GetGamePlayerInfo", k_USSRPlayer), 1u);

    // A new side to show starts over and reads the player again.
    m_USSR.display->SetIsUSADisplay(true);
    // The player is still 123, as the name shows, but the avatar now comes from the US number: 14
    // instead of 13.
    Step();
    EXPECT_EQ(m_USSR.Name(), "Ivan the Second");
    EXPECT_EQ(m_USSR.NameColor(), k_Red);
    EXPECT_EQ(m_USSR.avatar->m_Shown, (std::vector<int32_t> { 11, 14 }));
}

TEST_F(PlayerDisplayTest, BeforeSidesTheMirrorsOverrideShowsThePlayerWithoutAvatar)
{
    // While sides are missing, the list order decides the places, so Sam appears in Player_R, the
    // banner for the USSR once sides exist. The checks below therefore read Sam through m_USSR.
    SetPlayers({ { k_USSRPlayer, -1 }, { k_USPlayer, -1 } });
    m_Fake.SetPlayerInfo(k_USPlayer, "Sam", 21, 22, 1);
    m_Fake.SetResult("GetIsOnlineGame", {}, 1);
    SetTimer(k_USPlayer, 1, 2, 3);
    m_Fake.SetResult("NetworkGetUserOnlineStatus", { k_USPlayer }, 2);
    m_Controller->Initialize();
    m_Controller->SetEnabled(false);
    ASSERT_TRUE(m_Controller->m_bHideSuperpowerBanners);
    Step();
    // Player_L takes the first listed player, Player_R the second.
    EXPECT_EQ(m_US.display->m_playerIDOverride, k_USSRPlayer);
    EXPECT_EQ(m_USSR.display->m_playerIDOverride, k_USPlayer);
    // Showing the override does not count as the start of the banner. No avatar is set either,
    // since the choice between 21 and 22 depends on the side.
    EXPECT_FALSE(m_USSR.display->m_bInitialized);
    EXPECT_EQ(m_USSR.Name(), "Sam");
    EXPECT_EQ(m_USSR.NameColor(), k_Red);
    EXPECT_EQ(m_USSR.Timer(), "01:02:03");
    EXPECT_EQ(m_USSR.display->m_OnlineIndicator->GetColor(), k_Away);
    EXPECT_EQ(m_US.Name(), "Ivan");
    EXPECT_TRUE(m_USSR.avatar->m_Shown.empty());
    EXPECT_FALSE(m_USSR.display->m_banner->IsEnabled());
    EXPECT_FALSE(m_US.display->m_banner->IsEnabled());
}

TEST_F(PlayerDisplayTest, ComputerGameFollowsTheThinkingGaugeAndTheHand)
{
    StartWithSides(false);
    SetThinking(k_USPlayer, 1, 25.0f);
    SetHand(k_USPlayer, 8, 1, 0);
    // Leftover text, so the empty timer below proves that the banner clears it.
    m_US.display->m_TimerText->SetText("old");
    Step();
    EXPECT_TRUE(m_US.Shown(m_US.display->m_AI_WaitIcon));
    // The gauge empties as thinking goes on: 25 percent done leaves 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(m_US.display->m_AI_WaitIcon->GetFillAmount(), 0.75f);
    EXPECT_EQ(m_US.Timer(), "");
    EXPECT_EQ(m_US.Hand(), "8");
    EXPECT_FALSE(m_US.Shown(m_US.display->m_OnlineIndicator));
    EXPECT_TRUE(m_US.display->m_banner->IsEnabled());
    EXPECT_EQ(m_Fake.Calls("GetGamePlayerTimer").size(), 0u);
    EXPECT_EQ(m_Fake.Calls("NetworkGetUserOnlineStatus").size(), 0u);

    // The flag decides, not the percentage: 60 is stored, but the icon goes.
    SetThinking(k_USPlayer, 0, 60.0f);
    Step();
    EXPECT_FALSE(m_US.Shown(m_US.display->m_AI_WaitIcon));
}

TEST_F(PlayerDisplayTest, ChinaCardIconShowsWhoHoldsItAndHowItLies)
{
    StartWithSides(false);
    struct Case
    {
        uint16_t faceUp, faceDown;
        bool bShown;
        Color color;
    };
    // Face up wins when both flags are set. Without the card the icon is hidden, and its colour is
    // not checked. The last case also shows that the icon comes back after being hidden.
    const std::vector<Case> cases {
        { 1, 0, true, k_White },
        { 0, 1, true, k_FaceDown },
        { 0, 0, false, k_FaceDown },
        { 1, 1, true, k_White },
    };
    for (const Case& c : cases) {
        SetHand(k_USSRPlayer, 3, c.faceUp, c.faceDown);
        Step();
        EXPECT_EQ(m_USSR.Shown(m_USSR.display->m_ChinaCardIcon), c.bShown) << c.faceUp << c.faceDown;
        if (c.bShown) {
            EXPECT_EQ(m_USSR.display->m_ChinaCardIcon->GetColor(), c.color) << c.faceUp << c.faceDown;
        }
    }
    EXPECT_EQ(m_USSR.Hand(), "3");
}

TEST_F(PlayerDisplayTest, RefusedQueryLeavesTheDisplayAsItWas)
{
    StartWithSides(false);
    SetHand(k_USPlayer, 5, 0, 0);
    Step();
    ASSERT_EQ(m_US.Hand(), "5");
    // A result of 0 makes the query fail. The banner has to keep the 5 instead of showing an empty
    // record.
    m_Fake.SetResult("GetGamePlayerHandState", { k_USPlayer }, 0);
    Step();
    EXPECT_EQ(m_US.Hand(), "5");
}

TEST_F(PlayerDisplayTest, OnlineGameShowsTimersAndTheOpponentsStatus)
{
    StartWithSides(true);
    SetTimer(k_USPlayer, 30, 0, 0);
    SetTimer(k_USSRPlayer, 0, 4, 9);
    // Switched on by hand, so the check below proves that an online game hides it.
    m_US.display->m_AI_WaitIcon->GetObject()->SetActive(true);
    // A status above 3 still counts as online: 7 gets the same colour as 3. The value changes
    // before each frame, so the banner has to ask again each time.
    const std::vector<std::pair<int64_t, Color>> cases {
        { 0, k_Unknown }, { 1, k_Offline }, { 2, k_Away }, { 3, k_Online }, { 7, k_Online },
    };
    for (const auto& [status, color] : cases) {
        m_Fake.SetResult("NetworkGetUserOnlineStatus", { k_USPlayer }, status);
        Step();
        EXPECT_EQ(m_US.display->m_OnlineIndicator->GetColor(), color) << status;
    }
    EXPECT_EQ(m_US.Timer(), "1d 6h");
    EXPECT_EQ(m_USSR.Timer(), "00:04:09");
    EXPECT_FALSE(m_US.Shown(m_US.display->m_AI_WaitIcon));
    EXPECT_TRUE(m_US.Shown(m_US.display->m_OnlineIndicator));
    // The local player gets no indicator, so that status is not even asked for.
    EXPECT_FALSE(m_USSR.Shown(m_USSR.display->m_OnlineIndicator));
    EXPECT_EQ(CallsFor("NetworkGetUserOnlineStatus", k_USSRPlayer), 0u);
    EXPECT_EQ(m_Fake.Calls("GetGamePlayerAIState").size(), 0u);
}

TEST_F(PlayerDisplayTest, AvatarPressOpensTheProfileOnlyInAnOnlineGame)
{
    StartWithSides(false);
    Step();
    m_US.display->OnAvatarPressed();
    EXPECT_TRUE(m_US.popup->m_Profiles.empty());
    EXPECT_FALSE(m_US.popup->GetObject()->IsActiveSelf());

    m_Fake.SetResult("GetIsOnlineGame", {}, 1);
    // Restarting the banner makes the next press too early: no profile is requested until a frame
    // has run. After that, 456 is requested and the popup is already open at that moment.
    m_US.display->SetIsUSADisplay(true);
    m_US.display->OnAvatarPressed();
    EXPECT_TRUE(m_US.popup->m_Profiles.empty());
    Step();
    m_US.display->OnAvatarPressed();
    EXPECT_EQ(m_US.popup->m_Profiles, std::vector<uint32_t> { k_USPlayer });
    EXPECT_TRUE(m_US.popup->m_bActiveWhenAsked);
}

TEST_F(PlayerDisplayTest, PlayerNameIsShownAsTextNotAsMarkup)
{
    // Stored before the start, because the name is read once. If the tags were taken as markup,
    // they would be missing from the displayed text.
    m_Fake.SetPlayerInfo(k_USPlayer, "<b>Sam</b>", 0, 0, 0);
    StartWithSides(false);
    Step();
    EXPECT_EQ(m_US.display->m_PlayerNameText->GetDisplayedText(), "<b>Sam</b>");
}

}
}
