/*
 * Runs the network facade and the screen base class against a fake client library, inside a small
 * world that is stepped by hand. Events are queued in the fake and pumped through the facade,
 * which updates its own state first and then passes them to the listening screens. The tests read
 * the outcome from the fake's recorded calls, the captured log, the facade's flags and the lines
 * written by a recording screen. The login name and the local user's profile are static, so they
 * are shared between instances.
 */
#include "online/Network.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "tests/online/NetworkEventPump.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace online {
namespace {

using engine::records::FriendInfo;
using engine::records::GamePlayerTimer;
using engine::records::NetworkEvent;
using engine::records::NetworkPlayerProfileInfo;
using engine::records::ShortSaveStruct;
using EventType = NetworkEvent::EventType;
using platform::scene::SceneObject;

// A screen that records what reaches it and can run a step of its own while an event is delivered.
class RecordingScreen : public UI_NetworkBase
{
public:
    explicit RecordingScreen(std::string name, std::vector<std::string>* log) : m_Name(std::move(name)), m_Log(log) { }

    void NetworkEventCallback(EventType eventType, int32_t eventData) override
    {
        // Written before the hook and the base class run, so the log keeps the order of delivery
        // even when the hook adds or removes screens. An entry reads name:event/data, as in
        // "first:7/1".
        m_Log->push_back(m_Name + ":" + std::to_string(static_cast<int>(eventType)) + "/" + std::to_string(eventData));
        // The hook is taken out of the member before it is called, so it runs for one event only
        // and a later event finds it empty.
        if (m_OnEvent)
            std::exchange(m_OnEvent, {})();
        // The base class does the real work on the local user's id and profile; without this call
        // the profile test would see no callback and no avatars.
        UI_NetworkBase::NetworkEventCallback(eventType, eventData);
    }

    std::function<void()> m_OnEvent;

protected:
    void NetworkStart() override { m_Log->push_back(m_Name + ":start"); }
    // Despite its name this is also reached when a screen is merely disabled, which the listener
    // test uses to see the moment of removal.
    void NetworkOnDestroy() override { m_Log->push_back(m_Name + ":stop"); }

private:
    std::string m_Name;
    // Not owned. The fixture's log has to outlive the screens, which still write their stop line
    // when they go.
    std::vector<std::string>* m_Log;
};

class NetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene = &m_World.CreateScene("Startup");
        m_Network = m_Scene->CreateRoot("Network")->AddComponent<Network>();
        // These statics outlive a test, so a user id or a pending request left by the one before
        // would change what the next one sees.
        UI_NetworkBase::m_localUserID = 0;
        UI_NetworkBase::m_bRequestingLocalPlayerProfile = false;
        UI_NetworkBase::m_localPlayerProfile = {};
        Step();
        // The calls made during startup are counted and then cleared, so each test begins with an
        // empty record and can still check that the client was made once.
        m_CreatesAtStart = m_Fake.Calls("NetworkCreate").size();
        m_Fake.ClearCalls();
    }
    // The screens write to m_Log as they go, and m_Log is destroyed before m_World because it is
    // declared after it. Unloading the scene here removes them while the log still exists.
    void TearDown() override { m_World.UnloadScene(*m_Scene); }

    void Step() { m_Loop.Step(1.0 / 50.0); }
    void Deliver(const std::vector<NetworkEvent>& events) { test::Deliver(m_Fake, *m_Network, events); }
    RecordingScreen* AddScreen(const std::string& name)
    {
        return m_Scene->CreateRoot(name)->AddComponent<RecordingScreen>(name, &m_Log);
    }

    platform::test::LogCapture m_Capture;
    // Declared before the world so that it is destroyed after it: the facade lives on in the
    // persistent scene and calls NetworkDisconnect when it is removed.
    support::FakeKelvorLib m_Fake;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene* m_Scene { nullptr };
    Network* m_Network { nullptr };
    std::vector<std::string> m_Log;
    std::size_t m_CreatesAtStart { 0 };
};

TEST_F(NetworkTest, OneInstanceMakesTheClientOnceAndSurvivesSceneLoads)
{
    EXPECT_EQ(Network::Instance(), m_Network);
    EXPECT_EQ(m_CreatesAtStart, 1u);
    platform::scene::Scene& other = m_World.CreateScene("Other");
    // A handle is used because the second facade is gone after the next step: the handle then
    // tests as false, where a plain pointer would dangle.
    const platform::scene::Handle<Network> second = other.CreateRoot("Network")->AddComponent<Network>();
    Step();
    EXPECT_EQ(Network::Instance(), m_Network);
    EXPECT_FALSE(second) << "a second facade removes itself";
    EXPECT_TRUE(m_Fake.Calls("NetworkCreate").empty()) << "only the first instance makes the client";
    m_World.UnloadScene(other);
    EXPECT_EQ(m_Network->GetObject()->GetScene()->GetName(), platform::scene::World::k_persistentSceneName);
    EXPECT_TRUE(m_Capture.Contains("Registering for Android Notifications..."));
    EXPECT_TRUE(m_Capture.Contains("this desktop has no provider")) << "the missing service says so";
}

// The badge follows the event system of each loaded scene, subscribed once at the load.
TEST_F(NetworkTest, EachLoadedScenesEventSystemIsFollowedOnce)
{
    platform::scene::SceneManager& scenes = m_World.GetSceneManager();
    for (const char* name : { "First", "Second" })
        scenes.Register(name, [](platform::scene::Scene& scene) {
            scene.CreateRoot("EventSystem")->AddComponent<platform::ui::EventSystem>();
        });
    for (const char* name : { "First", "Second" }) {
        scenes.LoadScene(name);
        // Loading takes some frames, and the new scene's event system has to be the current one
        // before it is looked up.
        for (int i = 0; i < 5; ++i)
            Step();
        platform::ui::EventSystem* events = platform::ui::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        // A count of 1 after the second load shows that the new event system was subscribed to,
        // and not once more for each load so far.
        EXPECT_EQ(events->OnApplicationPause.Count(), 1u) << name;
        EXPECT_EQ(events->OnQuitRequested.Count(), 1u) << name;
        m_Fake.ClearCalls();
        // Quitting refreshes the badge, which asks the client for the number of waiting games. A
        // doubled subscription would show as two calls.
        events->OnQuitRequested.Invoke();
        EXPECT_EQ(m_Fake.Calls("NetworkGetGameWaitingCount").size(), 1u) << name;
    }
}

TEST_F(NetworkTest, GuardedOperationsWithoutAnInstanceOnlyLogTheirName)
{
    // The removal takes effect in the step that follows. From then on m_Network points to nothing
    // and only the static functions may be used, which is what this test is about.
    m_Network->GetObject()->Destroy();
    Step();
    ASSERT_EQ(Network::Instance(), nullptr);
    EXPECT_EQ(m_Fake.Calls("NetworkDisconnect").size(), 1u) << "the facade disconnects as it goes";
    m_Fake.ClearCalls();
    Network::Connect();
    Network::SetLogin("a@b.c", "pw");
    EXPECT_TRUE(m_Fake.Calls().empty());
    EXPECT_TRUE(m_Capture.Contains("Error! -- Network.Connect(): NO NETWORK OBJECT EXISTS"));
    EXPECT_TRUE(m_Capture.Contains("Error! -- Network.SetLogin(): NO NETWORK OBJECT EXISTS"));
}

TEST_F(NetworkTest, TheRememberedLoginFollowsLoginsAccountsAndFailures)
{
    Network::SetLogin("anna@example.org", "secret");
    ASSERT_EQ(m_Fake.Calls("NetworkSetLoginPassword").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkSetLoginPassword")[0].Text(0), "anna@example.org");
    EXPECT_EQ(Network::m_loginName, "anna@example.org");

    // A reconnect after creating an account logs in with the e-mail, as a login does.
    Network::SetCreateAccount("boris@example.org", "pw2", "Boris");
    EXPECT_TRUE(Network::IsCreateAccount());
    EXPECT_EQ(Network::m_loginName, "boris@example.org");
    // Sends the remembered pair again without being given it, so the last recorded call shows what
    // had been stored by the account creation.
    Network::RetryLogin();
    EXPECT_EQ(m_Fake.Calls("NetworkSetLoginPassword").back().Text(0), "boris@example.org");
    EXPECT_EQ(m_Fake.Calls("NetworkSetLoginPassword").back().Text(1), "pw2");

    // A refused login forgets both the name and the password, so a retry can't repeat it. A lost
    // connection, tested below, keeps them.
    Deliver({ { EventType::Event_LoginError, 2 } });
    EXPECT_EQ(Network::m_loginName, "");
    EXPECT_EQ(Network::m_loginPassword, "");
    for (const auto& [level, line] : m_Capture.Lines())
        EXPECT_EQ(line.find("pw2"), std::string::npos) << "a password is never logged: " << line;
}

TEST_F(NetworkTest, ConnectionStatesAndLosses)
{
    struct Case
    {
        const char* name;
        bool bLoggedIn;
        bool bOwnDisconnect;
        bool bLostAfter;
        bool bLoginKept;
    };
    // All rows run on the same facade. The first leaves m_bServerConnectionLost set and the second
    // expects it to be false, so a new attempt must not inherit the flag. Only the app's own
    // disconnect ends with the login forgotten.
    for (const Case& c : { Case { "lost while logged in", true, false, true, true },
                           Case { "lost before the login completed", false, false, false, true },
                           Case { "after the app's own disconnect", true, true, false, false } }) {
        SCOPED_TRACE(c.name);
        Network::SetLogin("anna@example.org", "secret");
        Network::Connect();
        Deliver({ { EventType::Event_LoginComplete, 7 } });
        EXPECT_TRUE(m_Network->m_bConnectedToServer);
        // Set by hand, since the login event alone can't produce the state of a connection whose
        // login is not complete.
        m_Network->m_bLoggedInToServer = c.bLoggedIn;
        if (c.bOwnDisconnect)
            m_Network->Disconnect();
        Deliver({ { EventType::Event_ConnectionLost, 0 } });
        EXPECT_FALSE(m_Network->m_bConnectedToServer);
        EXPECT_FALSE(m_Network->m_bLoggedInToServer);
        EXPECT_EQ(m_Network->m_bServerConnectionLost, c.bLostAfter);
        EXPECT_EQ(Network::m_loginName.empty(), !c.bLoginKept);
    }
}

TEST_F(NetworkTest, CallsWhileConnectedAreRefusedAndParkingKeepsTheLogin)
{
    Network::SetLogin("anna@example.org", "secret");
    Deliver({ { EventType::Event_LoginComplete, 7 } });
    m_Fake.ClearCalls();
    Network::Connect();
    Network::Login("x@y.z", "other");
    EXPECT_TRUE(m_Fake.Calls("NetworkConnect").empty());
    EXPECT_TRUE(m_Fake.Calls("NetworkLogin").empty());
    EXPECT_TRUE(m_Capture.Contains("Network.Connect() called when already connected!"));
    EXPECT_TRUE(m_Capture.Contains("Network.Login() called when already connected!"));
    EXPECT_EQ(Network::m_loginName, "x@y.z") << "a refused login still replaces the remembered one";

    // Closes the connection like a disconnect but keeps the remembered name, so that the connect
    // below can go through and the login can be repeated.
    m_Network->PrepareForReconnect();
    EXPECT_EQ(m_Fake.Calls("NetworkDisconnect").size(), 1u);
    EXPECT_FALSE(m_Network->m_bConnectedToServer);
    EXPECT_EQ(Network::m_loginName, "x@y.z");
    Network::Connect();
    // The refused connect earlier never reached the client, so the single recorded call is the one
    // made after parking.
    EXPECT_EQ(m_Fake.Calls("NetworkConnect").size(), 1u);
}

TEST_F(NetworkTest, AnUnrequestedListOfOpenGamesIsLoggedAndStillNew)
{
    Deliver({ { EventType::Event_AvailableGamesRefreshed, 0 } });
    EXPECT_TRUE(m_Capture.Contains("ERROR! Received new available games when none were requested."));
    EXPECT_TRUE(Network::NewAvailableGames());
    // Reading the list is what takes away its "new" mark. The unrequested list was logged as an
    // error but not dropped.
    Network::GetAvailableGameList();
    EXPECT_FALSE(Network::NewAvailableGames());

    // Without this the line logged for the first list would still be found, and the check on the
    // requested one would fail.
    m_Capture.Clear();
    Network::RefreshAvailableGames();
    Deliver({ { EventType::Event_AvailableGamesRefreshed, 0 } });
    EXPECT_FALSE(m_Capture.Contains("none were requested"));
    // The answer lowers the flag that the request raised, so one request covers one list.
    EXPECT_FALSE(m_Network->m_bRequestRefreshAvailableGames);
}

TEST_F(NetworkTest, ListsAreReadAtTheirCapacityAndCountsBeyondItAreClamped)
{
    m_Fake.SetRecordList("NetworkGetActiveGames", {},
                         std::vector<ShortSaveStruct> { ShortSaveStruct { .gameID = 11 }, { .gameID = 12 } });
    const auto games = Network::GetActiveGameList();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[1].gameID, 12);
    EXPECT_EQ(m_Fake.Calls("NetworkGetActiveGames")[0].Int(1), Network::k_maxActiveGames);

    // A client that reports more than it was given room for is held to the buffer.
    m_Fake.SetRecordList("NetworkGetGamePlayerTimers", { 5 },
                         std::vector<GamePlayerTimer> { { .userID = 1 }, { .userID = 2 } });
    // The reported count is set apart from the records: 9 is cut down to the 2 entries there is
    // room for, and -3 below becomes an empty list rather than a huge size.
    m_Fake.SetResult("NetworkGetGamePlayerTimers", { 5 }, 9);
    EXPECT_EQ(Network::GetGamePlayerTimers(5).size(), 2u);
    m_Fake.SetResult("NetworkGetFriendsList", {}, -3);
    EXPECT_TRUE(Network::GetFriendsList().empty());
}

TEST_F(NetworkTest, ListenersGetEachEventInOrderOverASnapshot)
{
    RecordingScreen* first = AddScreen("first");
    RecordingScreen* second = AddScreen("second");
    Step();
    m_Log.clear();
    RecordingScreen* late = nullptr;
    // The first removes the second while the first event is delivered, and adds a third.
    first->m_OnEvent = [&] {
        second->SetEnabled(false);
        late = AddScreen("late");
    };
    Deliver({ { EventType::Event_UpdatedGameList, 1 }, { EventType::Event_UpdatedGameList, 2 } });
    // Each event goes to the listeners present when its delivery began. The second screen stops
    // during event 1 but still receives it as "second:7/1". The late one starts too late for that
    // event and first gets "late:7/2", by which time the second is no longer listed.
    EXPECT_EQ(
        m_Log,
        (std::vector<std::string> { "first:7/1", "second:stop", "late:start", "second:7/1", "first:7/2", "late:7/2" }));
    ASSERT_NE(late, nullptr);

    // With nothing waiting, a physics step asks the client and delivers nothing.
    m_Log.clear();
    m_Fake.ClearCalls();
    Step();
    EXPECT_FALSE(m_Fake.Calls("NetworkUpdate").empty());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(NetworkTest, RemovalTakesTheEqualListenerRegisteredLast)
{
    RecordingScreen* screen = AddScreen("screen");
    Step();
    // The screen already registered itself when it started, so now two equal entries exist. One
    // removal takes one of them: the event raised next gives one line, not two and not none.
    m_Network->AddNetworkEventHandler({ screen, &RecordingScreen::NetworkEventCallback });
    m_Network->RemoveNetworkEventHandler({ screen, &RecordingScreen::NetworkEventCallback });
    m_Log.clear();
    m_Network->RaiseNetworkEvent(EventType::Event_UpdatedFriendsList, 0);
    EXPECT_EQ(m_Log, std::vector<std::string> { "screen:16/0" });
    // Disabling takes away the screen's own entry, which was the last one left.
    screen->SetEnabled(false);
    m_Log.clear();
    m_Network->RaiseNetworkEvent(EventType::Event_UpdatedFriendsList, 0);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(NetworkTest, TheLocalProfileIsAskedForOnceAndMissingAvatarsAreChosen)
{
    RecordingScreen* screen = AddScreen("screen");
    Step();
    m_Fake.SetRecord("NetworkLocalPlayerProfile", {},
                     NetworkPlayerProfileInfo { .userID = 7, .userAvatar0 = 0, .userAvatar1 = 0 });
    // The event's data is the user's id, and the base class asks for the profile by itself on this
    // event. The request below therefore finds one in flight and only adds its callback to it.
    Deliver({ { EventType::Event_LoginComplete, 7 } });
    EXPECT_EQ(UI_NetworkBase::m_localUserID, 7u);
    ASSERT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile").size(), 1u);
    int fired = 0;
    EXPECT_TRUE(screen->RequestLocalPlayerProfile([&] { fired = 1; }));
    EXPECT_FALSE(screen->RequestLocalPlayerProfile([&] { fired = 2; })) << "the first callback is kept";
    EXPECT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile").size(), 1u) << "one request while one is in flight";

    Deliver({ { EventType::Event_UpdatedPlayerProfile, 9 } });
    EXPECT_EQ(fired, 0) << "another user's profile is not the local one";
    // The event carries just the user id; the profile itself is then read from the client, which
    // is why the record was set beforehand. Both avatars are 0 there, so they become 1 and 2 and
    // are sent as one pair.
    Deliver({ { EventType::Event_UpdatedPlayerProfile, 7 } });
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(UI_NetworkBase::m_localPlayerProfile.userAvatar0, 1);
    EXPECT_EQ(UI_NetworkBase::m_localPlayerProfile.userAvatar1, 2);
    ASSERT_EQ(m_Fake.Calls("NetworkSendLocalAvatarIndex").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkSendLocalAvatarIndex")[0].Int(0), 1);
    EXPECT_EQ(m_Fake.Calls("NetworkSendLocalAvatarIndex")[0].Int(1), 2);

    // Only the USA avatar missing: the pair still goes once.
    m_Fake.SetRecord("NetworkLocalPlayerProfile", {},
                     NetworkPlayerProfileInfo { .userID = 7, .userAvatar0 = 5, .userAvatar1 = 0 });
    screen->RequestLocalPlayerProfile();
    Deliver({ { EventType::Event_UpdatedPlayerProfile, 7 } });
    ASSERT_EQ(m_Fake.Calls("NetworkSendLocalAvatarIndex").size(), 2u);
    EXPECT_EQ(m_Fake.Calls("NetworkSendLocalAvatarIndex")[1].Int(0), 5);
    // An avatar already chosen is kept: 5 and 0 become 5 and 2. The index is 1 because the record
    // still holds the pair sent before.
    EXPECT_EQ(m_Fake.Calls("NetworkSendLocalAvatarIndex")[1].Int(1), 2);

    Deliver({ { EventType::Event_ConnectionLost, 0 } });
    EXPECT_EQ(UI_NetworkBase::m_localUserID, 0u);
}

TEST_F(NetworkTest, TheBadgeShowsTheWaitingGamesWhenTheAppLeavesAndTheClientStaysSilentOfTheId)
{
    // The badge has no count of its own: it asks the client at each update, so the 3 set here must
    // turn up in the logged line.
    m_Fake.SetResult("NetworkGetGameWaitingCount", {}, 3);
    m_Network->UpdateApplicationIconBadge();
    EXPECT_EQ(m_Fake.Calls("NetworkGetGameWaitingCount").size(), 1u);
    EXPECT_TRUE(m_Capture.Contains("3 games waiting"));
    EXPECT_TRUE(m_Fake.Calls("NetworkSetNotifyDeviceId").empty()) << "no provider, no registration";
}

}
}
