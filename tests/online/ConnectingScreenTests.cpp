/*
 * Runs the connecting screen inside a small screen stack and checks when a server answer is shown
 * and which screen follows. A test opens the screen with OpenFrom, delivers events through the
 * fake library to Network, and steps frames of 1/50 s, so that 50 frames make the minimum display
 * time and 250 the time-out. OpenFrom already steps one frame after the push, which counts towards
 * both. The start screen is a static shared by all tests, so SetUp sets it and TearDown puts it
 * back.
 */
#include "online/Network.h"
#include "online/UI_Connecting.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "tests/online/NetworkEventPump.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace online {
namespace {

using engine::records::EServerError;
using engine::records::NetworkEvent;
using EventType = NetworkEvent::EventType;
using Id = game::IScreenManager::SceneNameRefs;
using platform::scene::SceneObject;

// The screen stack with a login screen, the lobby, a screen to return to and the connecting screen
// (one second at least, a five-second time-out), over the recording fake of the library.
class ConnectingScreenTest : public ::testing::Test
{
protected:
    // Builds the stack by hand in place of the real front end: a panel for each screen, then the
    // connecting screen with its two views.
    void SetUp() override
    {
        m_Scene = &m_World.CreateScene("FrontEnd");
        m_Network = m_Scene->CreateRoot("Network")->AddComponent<Network>();
        m_Screens = m_Scene->CreateRoot("ScreenManager")->AddComponent<shell::ScreenManager>();
        // Set before any frame runs, so that the screen manager finds its start screen when it
        // first needs it.
        game::IScreenManager::s_onStartScreen = Id::Login;
        AddPanel("Login", Id::Login);
        AddPanel("OnlineLobby", Id::OnlineLobby);
        AddPanel("Friends", Id::FriendsScreen);
        SceneObject* panel = AddPanel("Connecting", Id::ConnectingScreen);
        m_Connecting = panel->AddComponent<UI_Connecting>();
        // One second is 50 frames and the five-second time-out 250; the frame counts in the tests
        // lie on either side of these two.
        m_Connecting->m_minDisplayAmount = 1.0f;
        m_Connecting->m_connectionTimeout = 5.0f;
        SceneObject* connecting = panel->CreateChild("ConnectingView");
        m_Connecting->m_connectingMessageNode = connecting;
        m_Connecting->m_connectingMessageText = connecting->AddComponent<platform::ui::Text>();
        SceneObject* result = panel->CreateChild("ResultView");
        m_Connecting->m_networkMessageNode = result;
        m_ResultText = result->AddComponent<platform::ui::Text>();
        m_Connecting->m_networkMessageText = m_ResultText;
        auto* menu = panel->GetComponent<shell::RegisterMenu>();
        // The screen learns of entering and leaving only through these callbacks. They capture the
        // fixture, which outlives the scene because TearDown unloads it first.
        menu->m_OnEnterMenu.Add([this] { m_Connecting->OnEnterMenu(); });
        menu->m_OnExitMenu.Add([this](bool bUnderPopup) { m_Connecting->OnExitMenu(bUnderPopup); });
        Frames(2);
        // Calls made during start-up are dropped, so that a count of one NetworkConnect means the
        // one made by the screen under test.
        m_Fake.ClearCalls();
    }
    // The scene goes while the fake and the log capture still exist, so components may call the
    // library on their way out. The static start screen is reset because it would otherwise carry
    // over into the next test.
    void TearDown() override
    {
        m_World.UnloadScene(*m_Scene);
        game::IScreenManager::s_onStartScreen = Id::NoScene;
    }

    // The object name serves lookups such as "/Connecting"; the id is what the screen manager goes
    // by.
    SceneObject* AddPanel(const char* name, Id id)
    {
        SceneObject* panel = m_Scene->CreateRoot(name);
        panel->AddComponent<platform::ui::CanvasGroup>();
        panel->AddComponent<shell::RegisterMenu>(id);
        return panel;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(1.0 / 50.0);
    }
    // Sends a single event through the fake to Network. The listeners have reacted when it
    // returns, so tests read the outcome without a frame between.
    void Deliver(EventType type, int32_t data) { test::Deliver(m_Fake, *m_Network, { { type, data } }); }
    // Opens the connecting screen over `from`, as the login screen or a lost connection does.
    void OpenFrom(Id from)
    {
        // The screen below is set first and the connecting screen pushed on top, which makes a
        // stack of two and gives the result somewhere to return to.
        m_Screens->GoToScene(from);
        Frames(2);
        m_Screens->PushScene(Id::ConnectingScreen, "Login_Connecting");
        Frames(1);
    }
    // This is the registered screen name and not the object name: the panel "Connecting" answers
    // "ConnectingScreen". With no screen on the stack the result is empty.
    std::string Current() const
    {
        shell::RegisterMenu* top = m_Screens->GetCurrentScreen();
        return top ? top->GetName() : "";
    }
    // A name that was never called gives the size of the list, which is beyond every real index. A
    // comparison of two positions therefore needs a separate check that the later call was made.
    std::ptrdiff_t CallIndex(const std::string& name) const
    {
        const std::vector<std::string> names = m_Fake.CallNames();
        return std::find(names.begin(), names.end(), name) - names.begin();
    }
    // Looks at the node's own flag only, so it says nothing about whether the screen around it is
    // visible.
    bool ResultShown() const { return m_Connecting->m_networkMessageNode->IsActiveSelf(); }

    // Members are destroyed in reverse order, so the capture and the fake have to be declared
    // before the world, and the world before the loop that refers to it.
    platform::test::LogCapture m_Capture;
    support::FakeKelvorLib m_Fake;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene* m_Scene { nullptr };
    Network* m_Network { nullptr };
    shell::ScreenManager* m_Screens { nullptr };
    UI_Connecting* m_Connecting { nullptr };
    platform::ui::Text* m_ResultText { nullptr };
};

// The answer comes in the first frames but the lobby waits for the minimum time: 1 + 40 frames are
// 0.82 s, still too early, and 30 more make 1.42 s, which also leaves room for the screen change.
TEST_F(ConnectingScreenTest, ALoginAnsweredEarlyGoesToTheLobbyWhenTheMinimumTimeEnds)
{
    Network::SetLogin("anna@example.org", "secret");
    OpenFrom(Id::Login);
    ASSERT_EQ(Current(), "ConnectingScreen");
    EXPECT_EQ(m_Fake.Calls("NetworkConnect").size(), 1u);
    EXPECT_EQ(m_Connecting->m_connectingMessageText->GetText(), UI_Connecting::k_ConnectingText);
    Deliver(EventType::Event_LoginComplete, 42);
    EXPECT_TRUE(m_Network->m_bLoggedInToServer);
    EXPECT_EQ(UI_NetworkBase::m_localUserID, 42u);
    EXPECT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile").size(), 1u);
    Frames(40);
    EXPECT_EQ(Current(), "ConnectingScreen") << "not before the minimum time";
    Frames(30);
    EXPECT_EQ(Current(), "OnlineLobby");
    EXPECT_EQ(m_Screens->GetStackDepth(), 1u) << "the lobby replaces the stack";
}

// A refusal is held back like a success: nothing shows after 21 frames (0.42 s), and the text is
// there after 61 (1.22 s).
TEST_F(ConnectingScreenTest, AnEarlyRefusalStopsTheTimeOutAndIsShownWhenTheMinimumTimeEnds)
{
    OpenFrom(Id::Login);
    Deliver(EventType::Event_LoginError, static_cast<int32_t>(EServerError::E_NETWORK_INCORRECT_PASSWORD));
    Frames(20);
    EXPECT_FALSE(ResultShown());
    Frames(40);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(m_ResultText->GetText(), "Invalid Username or Password.");
    // Only the first result is displayed, and the stopped time-out never replaces it.
    Deliver(EventType::Event_LoginError, static_cast<int32_t>(EServerError::E_NETWORK_ACCOUNT_ERROR));
    // Six more seconds bring the total to about 7.2 s, well past the five-second time-out.
    Frames(300);
    EXPECT_EQ(m_ResultText->GetText(), "Invalid Username or Password.");
    // Selecting dismisses the result; the frames after it let the screen change finish.
    m_Connecting->OnSelect();
    Frames(30);
    EXPECT_EQ(Current(), "Login") << "back to the screen below";
}

TEST_F(ConnectingScreenTest, EachServerCodeShowsItsTextAndAccountsLeadToTheLogin)
{
    struct Case
    {
        EServerError code;
        const char* text;
        bool bToLogin;
    };
    for (const Case& c :
         { Case { EServerError::E_NETWORK_DUPLICATE_USERNAME, "Username already in use.", false },
           Case { EServerError::E_NETWORK_VERSION_MISMATCH,
                  "This version is out of date. Please update your game before logging in.", false },
           Case { EServerError::E_NETWORK_ACCOUNT_CREATION_SUCCESS, "Account Creation Succeeded.", true },
           Case { EServerError::E_NETWORK_ACCOUNT_CREATION_PENDING,
                  "Please check your e-mail for your account information.", true } }) {
        SCOPED_TRACE(c.text);
        OpenFrom(Id::FriendsScreen);
        // 60 frames pass the minimum time, so the reply below is shown as soon as it is delivered
        // and its text can be read without another frame.
        Frames(60);
        Deliver(EventType::Event_CreateAccountReply, static_cast<int32_t>(c.code));
        EXPECT_EQ(m_ResultText->GetText(), c.text);
        m_Connecting->OnSelect();
        Frames(30);
        // The friends screen was below, so "Login" can only come from the code itself: the two
        // account results lead there, the other two go back.
        EXPECT_EQ(Current(), c.bToLogin ? "Login" : "FriendsScreen");
    }
}

// Two kinds of unknown code: 0 has a name in the enum but no text to show and is logged by that
// name, while 77 has no name either and is logged as a number.
TEST_F(ConnectingScreenTest, AnUnknownCodeKeepsTheTextAndIsLogged)
{
    OpenFrom(Id::Login);
    Frames(60);
    // A marker text, since an unchanged text could not be told from an empty one otherwise.
    m_ResultText->SetText("before");
    Deliver(EventType::Event_LoginError, 0);
    EXPECT_EQ(m_ResultText->GetText(), "before");
    EXPECT_TRUE(m_Capture.Contains("ERROR: Unknown server error E_NO_ERROR"));
    m_Capture.Clear();
    OpenFrom(Id::Login);
    Frames(60);
    Deliver(EventType::Event_LoginError, 77);
    EXPECT_TRUE(m_Capture.Contains("ERROR: Unknown server error 77"));
}

// After 1 + 240 frames (4.82 s) nothing shows yet, and after 261 (5.22 s) the time-out has struck.
// Its message does not count as a first result, so a late refusal still replaces it, whereas a
// second refusal never replaces the first.
TEST_F(ConnectingScreenTest, NoAnswerTimesOutToTheLoginAndALateRefusalReplacesTheMessage)
{
    OpenFrom(Id::FriendsScreen);
    Frames(240);
    EXPECT_FALSE(ResultShown());
    Frames(20);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(m_ResultText->GetText(), UI_Connecting::k_UnableToConnectText);
    Deliver(EventType::Event_LoginError, static_cast<int32_t>(EServerError::E_NETWORK_ACCOUNT_ERROR));
    EXPECT_EQ(m_ResultText->GetText(), "Account error.");
    m_Connecting->OnSelect();
    Frames(30);
    // Although the friends screen was below, this attempt does not return to it, and the login
    // screen is then alone on the stack.
    EXPECT_EQ(Current(), "Login") << "a failed attempt leads to the login screen";
    EXPECT_EQ(m_Screens->GetStackDepth(), 1u);
}

TEST_F(ConnectingScreenTest, AfterALostConnectionTheLoginIsResentAndSuccessReturnsBelow)
{
    Network::SetLogin("anna@example.org", "secret");
    Deliver(EventType::Event_LoginComplete, 42);
    // Set directly, so that the loss below meets a logged-in client although the connecting screen
    // was not open for the login.
    m_Network->m_bLoggedInToServer = true;
    m_Screens->GoToScene(Id::FriendsScreen);
    Frames(2);
    // Only the calls of the reconnect may remain, as both their order and their number are
    // checked.
    m_Fake.ClearCalls();
    Deliver(EventType::Event_ConnectionLost, 0);
    ASSERT_TRUE(m_Network->m_bServerConnectionLost);
    // A screen that listens opens the connecting screen; a second loss does not open another.
    UI_NetworkBase* listener = m_Scene->Find("/Connecting")->GetComponent<UI_Connecting>();
    listener->TryNetworkReconnect();
    Frames(1);
    // The second call finds the connecting screen already open, so the stack stays at two and
    // NetworkConnect is called once.
    listener->TryNetworkReconnect();
    Frames(1);
    ASSERT_EQ(Current(), "ConnectingScreen");
    EXPECT_EQ(m_Screens->GetStackDepth(), 2u);
    EXPECT_LT(CallIndex("NetworkSetLoginPassword"), CallIndex("NetworkConnect"))
        << "the login goes again before connecting";
    EXPECT_EQ(m_Fake.Calls("NetworkConnect").size(), 1u);
    Frames(60);
    Deliver(EventType::Event_LoginComplete, 42);
    Frames(30);
    // A login from the login screen ends in the lobby; this one, after a loss, only uncovers the
    // screen the player was on.
    EXPECT_EQ(Current(), "FriendsScreen");
}

}
}
