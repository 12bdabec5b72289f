/*
 * Tests the friends list, the profile popup and the friends screen against a fake client library.
 * A test cans friend lists, profiles and call results, opens a screen, presses its buttons by path
 * and delivers server events by hand, then reads labels, slots and recorded calls. Friend requests
 * take two ways: the call itself returns a final code that is shown at once, or it returns 0 and a
 * dialog waits for a reply event, no shorter than its minimum time and no longer than its
 * time-out. Canned data must be set before the event or press that reads it, because the fake does
 * not send events on its own.
 */
#include "online/RequestWaitDialog.h"
#include "online/UIC_FriendsList.h"
#include "online/UIP_FriendSlot.h"
#include "online/UIP_ProfilePopup.h"
#include "online/UI_FriendsList.h"
#include "online/UI_OnlineCreateGame.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollView.h"
#include "shell/AutoType.h"
#include "shell/Avatar_UI.h"
#include "shell/UI_DragSource.h"
#include "tests/online/OnlineGameScreensFixture.h"

#include <algorithm>

namespace online {
namespace {

using engine::records::FriendInfo;
using engine::records::NetworkPlayerProfileInfo;
using engine::records::PlayerOnlineStatus;

// The friends list of the creation screen and the profile popup of the game details screen.
class FriendsAndProfileTest : public OnlineGameScreensTest
{
protected:
    // Looked up afresh on each call through the creation screen, so nothing is held across a
    // change of screens.
    UIC_FriendsList* List() const { return Screen<UI_OnlineCreateGame>("OnlineCreate")->m_friendsList.Get(); }
    UIP_ProfilePopup* Popup() const { return At("GameDetails/Profile")->GetComponent<UIP_ProfilePopup>(); }

    // Only id, rating and name matter to the tests; the avatars are fixed. A rating of 0 marks a
    // friend who has never played here.
    static FriendInfo Friend(uint32_t id, std::string name, uint16_t rating)
    {
        return {
            .userID = id, .userAvatar0 = 3, .userAvatar1 = 4, .userRating = rating, .displayName = std::move(name)
        };
    }
    // The list is canned before the screen opens, and the calls are cleared between opening the
    // screen and pressing Invite, so that what is recorded afterwards comes from opening the list.
    void OpenFriends(const std::vector<FriendInfo>& friends)
    {
        m_Fake.SetRecordList("NetworkGetFriendsList", {}, friends);
        Open(Id::OnlineCreate);
        m_Fake.ClearCalls();
        Press("OnlineCreate/Invite");
        Frames(1);
    }
    // Names in the order of the slots, which is the order on the screen.
    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (const auto& slot : List()->GetSlots())
            names.push_back(slot->GetDisplayName());
        return names;
    }
    // The ids of each status request the list sent, read from its fixed array.
    std::vector<std::vector<uint32_t>> StatusRequests() const
    {
        std::vector<std::vector<uint32_t>> requests;
        for (const support::FakeKelvorLib::Call& call : m_Fake.Calls("NetworkRequestUsersOnlineStatus")) {
            // The fake records only the address, so the ids are read when this helper runs and not
            // when the request was made. Argument 1 is the number of ids in use. Tests clear the
            // calls between requests, so one array content never stands for several requests.
            const auto* ids = static_cast<const uint32_t*>(call.Address(0));
            requests.emplace_back(ids, ids + call.Int(1));
        }
        return requests;
    }
    // The popup over the game details screen, as a press on a seat opens it.
    void OpenProfile(uint32_t id)
    {
        // Opened only when it is not the current screen, so that a loop of cases can call this
        // again and again on the same screen.
        if (!IsCurrent(Id::ViewAndJoinGame))
            Open(Id::ViewAndJoinGame);
        // The popup may have closed itself or been closed before, so it is activated before it is
        // given a player.
        Popup()->GetObject()->SetActive(true);
        Popup()->DisplayPlayerProfile(id);
    }
    static NetworkPlayerProfileInfo Profile(uint32_t id, std::string name)
    {
        return SampleProfile(id, std::move(name));
    }
    // Reads the message box that belongs to the profile popup; the friends screen has one of its
    // own under another path.
    std::string Message(const std::string& part) const { return TextAt("GameDetails/Profile/Message/Panel/" + part); }
    std::string Caption() const { return Popup()->m_addRemoveFriendButtonText->GetMessage(); }
};

// Rating decides first, highest on top, so Zed with 1700 leads and Ålf with 0 is last. The tie at
// 1500 is settled by name without regard to case: alice precedes Bob, although a comparison of
// bytes would put the capital B first.
TEST_F(FriendsAndProfileTest, FriendsAreListedByRatingThenByNameAsReadersSortThem)
{
    OpenFriends({ Friend(1, "Bob", 1500), Friend(2, "Zed", 1700), Friend(3, "alice", 1500), Friend(4, "Ålf", 0) });
    EXPECT_EQ(ListedNames(), (std::vector<std::string> { "Zed", "alice", "Bob", "Ålf" }));
    const UIP_FriendSlot* zed = List()->GetSlots()[0].Get();
    EXPECT_EQ(zed->m_ratingLabel->GetText(), "1700");
    EXPECT_EQ(List()->GetSlots()[3]->m_ratingLabel->GetText(), "") << "a friend who never played here shows no rating";
    EXPECT_TRUE(zed->m_statusUnknown->IsActiveSelf());
    EXPECT_TRUE(zed->m_dragSource->IsEnabled()) << "the creation screen lets entries be dragged";
}

// Follows one list through three phases: the first request after it is built, the answers, and the
// request after scrolling.
TEST_F(FriendsAndProfileTest, StatusIsAskedOnlyOnceScrollingSettlesForVisibleUnknownRatedEntries)
{
    std::vector<FriendInfo> friends;
    // Ratings fall as ids rise, so the list keeps the order of the ids: 101 has 1999, 103 has 1997
    // and 130 has 1970. Only 102, with rating 0, drops out of this order to the very end, which
    // makes 103 the second entry.
    for (uint32_t id = 1; id <= 30; ++id)
        friends.push_back(Friend(100 + id, "Friend" + std::to_string(100 + id), id == 2 ? 0 : 2000 - id));
    OpenFriends(friends);
    // A few frames without scrolling are what the list waits for before it asks.
    Frames(6);
    std::vector<std::vector<uint32_t>> requests = StatusRequests();
    ASSERT_EQ(requests.size(), 1u) << "one request shortly after the list is built";
    ASSERT_FALSE(requests[0].empty());
    EXPECT_LE(requests[0].size(), static_cast<std::size_t>(UIC_FriendsList::m_maxOnlineStatusRequest));
    EXPECT_EQ(requests[0][0], 101u);
    EXPECT_EQ(std::count(requests[0].begin(), requests[0].end(), 102u), 0) << "an unrated friend is never asked";
    EXPECT_EQ(std::count(requests[0].begin(), requests[0].end(), 130u), 0) << "the last entry lies off the screen";
    // Nothing has scrolled since the request, so what is visible now is what was visible when the
    // ids were picked.
    for (uint32_t id : requests[0]) {
        const int32_t index = List()->GetFriendsListItemIndex(id);
        ASSERT_GE(index, 0);
        EXPECT_TRUE(List()->GetSlots()[static_cast<std::size_t>(index)]->IsVisible()) << id;
    }

    // Statuses come back for the first two; the first is online, the second offline.
    m_Fake.SetResult("NetworkGetUserOnlineStatus", { 101 }, static_cast<int64_t>(PlayerOnlineStatus::STATUS_ONLINE));
    // The event carries only the user id; the status itself is fetched from the library, so both
    // answers are canned before the events.
    m_Fake.SetResult("NetworkGetUserOnlineStatus", { 103 }, static_cast<int64_t>(PlayerOnlineStatus::STATUS_OFFLINE));
    Deliver(EventType::Event_UpdatedOnlineStatus, 101);
    Deliver(EventType::Event_UpdatedOnlineStatus, 103);
    // No entry has this id, so the event must pass without effect.
    Deliver(EventType::Event_UpdatedOnlineStatus, 999);
    const UIP_FriendSlot* first = List()->GetSlots()[0].Get();
    EXPECT_TRUE(first->m_statusOnline->IsActiveSelf());
    EXPECT_FALSE(first->m_statusUnknown->IsActiveSelf());
    const int32_t second = List()->GetFriendsListItemIndex(103);
    ASSERT_EQ(second, 1) << "the unrated friend is listed last";
    EXPECT_TRUE(List()->GetSlots()[1]->m_statusOffline->IsActiveSelf());

    // Scrolling on every frame asks nothing; once it stops, one request follows without the known ones.
    m_Fake.ClearCalls();
    // The normalised position is 1 at the top and 0 at the bottom. The loop goes from 0.98 down to
    // 0.60 and moves in every frame, so the list never comes to rest before the loop ends.
    platform::ui::ScrollView* view = List()->m_scrollView.Get();
    for (int frame = 0; frame < 20; ++frame) {
        view->SetVerticalNormalizedPosition(1.0f - 0.02f * static_cast<float>(frame + 1));
        Frames(1);
    }
    EXPECT_TRUE(StatusRequests().empty());
    Frames(6);
    requests = StatusRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(std::count(requests[0].begin(), requests[0].end(), 101u), 0) << "a known status is not asked again";
    EXPECT_EQ(std::count(requests[0].begin(), requests[0].end(), 103u), 0);
}

// The rebuild happens within the event, with no frame needed, and sorts again: Cyd with 1600 is
// placed above Bob with 1500.
TEST_F(FriendsAndProfileTest, AnUpdatedFriendsListIsRebuiltAndADragWithoutDropKeepsThePanel)
{
    OpenFriends({ Friend(1, "Bob", 1500) });
    m_Fake.SetRecordList("NetworkGetFriendsList", {},
                         std::vector<FriendInfo> { Friend(1, "Bob", 1500), Friend(2, "Cyd", 1600) });
    Deliver(EventType::Event_UpdatedFriendsList, 0);
    EXPECT_EQ(ListedNames(), (std::vector<std::string> { "Cyd", "Bob" }));
    // Takes the user id and not a position: 2 is Cyd, who stands first.
    List()->Remove(2);
    EXPECT_EQ(ListedNames(), (std::vector<std::string> { "Bob" }));
    EXPECT_EQ(List()->GetFriendSlotByDisplayName("Bob"), List()->GetSlots()[0].Get());
    EXPECT_EQ(List()->GetFriendSlotByDisplayName("bob"), nullptr) << "names compare exactly";

    // Taken only after the last change to the list, since a rebuild may replace the slots and with
    // them their drag sources.
    shell::UI_DragSource* source = List()->GetSlots()[0]->m_dragSource.Get();
    platform::ui::PointerEventData data;
    // Begin and end with no drop between them count as a cancelled drag, so the panel stays open
    // for another try.
    List()->HandleSlotOnBeginDrag(*source, data);
    List()->HandleSlotOnEndDrag(*source, data);
    EXPECT_TRUE(Shown("OnlineCreate/FriendsPanel")) << "nothing was dropped";
    List()->HandleSlotOnBeginDrag(*source, data);
    // The drop has to be reported between begin and end, because the end of the drag is where the
    // list decides whether to close the panel.
    Screen<UI_OnlineCreateGame>("OnlineCreate")->FriendInviteDropped(source, nullptr);
    List()->HandleSlotOnEndDrag(*source, data);
    EXPECT_FALSE(Shown("OnlineCreate/FriendsPanel")) << "a successful drop closes the list";
}

// The flag is cleared before the list opens. Bob is canned all the same, so his absence shows that
// the library was not asked. The two created profiles follow the one named "Player", which exists
// already.
TEST_F(FriendsAndProfileTest, WithoutAConnectionTheListShowsTheOfflineProfiles)
{
    m_Network->m_bLoggedInToServer = false;
    auto* profiles = m_World.Find("/ScreenManager")->GetComponent<shell::ProfileManager>();
    profiles->Create("Local One");
    profiles->Create("Local Two");
    OpenFriends({ Friend(1, "Bob", 1500) });
    EXPECT_TRUE(m_Fake.Calls("NetworkGetFriendsList").empty());
    std::vector<std::string> names;
    for (const auto& slot : List()->GetSlots()) {
        names.push_back(slot->GetOfflineProfile()->name);
        EXPECT_FALSE(slot->m_statusBase->IsActiveSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string> { "Player", "Local One", "Local Two" })) << "after the first profile";
    EXPECT_NE(List()->GetFriendSlotByDisplayName("Local Two"), nullptr);
    // The same six frames after which a connected list has sent its status request.
    Frames(6);
    EXPECT_TRUE(StatusRequests().empty());
}

// ---- the profile popup ----

TEST_F(FriendsAndProfileTest, TheProfileShowsTheRequestedPlayerOnly)
{
    // Carla is on the friends list, which is why the popup knows her as a friend before her
    // profile has arrived.
    m_Fake.SetRecordList("NetworkGetFriendsList", {}, std::vector<FriendInfo> { Friend(12, "Carla", 1500) });
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 12 }, Profile(12, "Carla <b>C</b>"));
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 13 }, Profile(13, "Other"));
    OpenProfile(12);
    ASSERT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile").size(), 1u);
    EXPECT_TRUE(Popup()->GetIsFriend());
    EXPECT_TRUE(Shown("GameDetails/Profile/Panel/Content/Friend"));
    // A record for player 13 exists, so an empty name proves that the popup compares the id in the
    // event with the player it was opened for.
    Deliver(EventType::Event_UpdatedPlayerProfile, 13);
    EXPECT_EQ(TextAt("GameDetails/Profile/Panel/Content/Name"), "") << "another player's profile is not shown";
    Deliver(EventType::Event_UpdatedPlayerProfile, 12);
    // The name contains tags and must appear exactly as typed. The other values come from the
    // sample profile.
    const struct
    {
        const char* label;
        const char* shown;
    } cases[] = { { "Name", "Carla <b>C</b>" },
                  { "Rating", "1733" },
                  { "Record", "4-2" },
                  { "Std0", "1733" },
                  { "Std1", "20" },
                  { "Std2", "1" },
                  { "Std3", "6-4" },
                  { "Std4", "5-3" },
                  { "Std5", "4" },
                  { "Std6", "3" },
                  { "Alt0", "1420" },
                  { "Alt1", "3" },
                  { "Alt3", "1-2" },
                  { "Alt4", "0-0" } };
    for (const auto& c : cases)
        EXPECT_EQ(TextAt(std::string("GameDetails/Profile/Panel/Content/") + c.label), c.shown) << c.label;
    EXPECT_EQ(At("GameDetails/Profile/Panel/Avatar")->GetComponent<shell::Avatar_UI>()->GetIndex(), 9);
    EXPECT_EQ(Caption(), UIP_ProfilePopup::k_RemoveCaption);
    EXPECT_EQ(TextAt("GameDetails/Profile/Confirm/Panel/Question"), UIP_ProfilePopup::k_RemoveQuestion);

    OpenProfile(k_LocalID);
    EXPECT_FALSE(Shown("GameDetails/Profile/Panel/Content/Friend")) << "no friend button for oneself";

    // The flag goes first, as the popup checks the connection when it is told to show a player.
    m_Network->m_bLoggedInToServer = false;
    OpenProfile(12);
    EXPECT_FALSE(Shown("GameDetails/Profile")) << "without a connection the popup closes itself";
}

// These codes are final, so title, text and close button are there right after the press, with no
// event and no frame in between. Success also turns the player into a friend in the popup; the
// three errors leave that unchanged.
TEST_F(FriendsAndProfileTest, AnImmediateFriendAnswerIsShownWithoutWaiting)
{
    const struct
    {
        int32_t code;
        const char* title;
        const char* text;
        bool bFriendAfter;
    } cases[] = {
        { 1, "SUCCESS", "Successfully added \"Dmitri\" as a friend.", true },
        { 3, "ERROR", "User \"Dmitri\" not found.", false },
        { 4, "ERROR", "\"Dmitri\" is already your friend.", false },
        { 5, "ERROR", "Adding friend\"Dmitri\" failed.", false },
    };
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 13 }, Profile(13, "Dmitri"));
    for (const auto& c : cases) {
        // The first case made Dmitri a friend in the popup, but opening it again works this out
        // anew. He is not on any canned friends list, so each case starts from a non-friend.
        OpenProfile(13);
        Deliver(EventType::Event_UpdatedPlayerProfile, 13);
        ASSERT_FALSE(Popup()->GetIsFriend());
        m_Fake.SetResult("NetworkAddFriendFromUsername", {}, c.code);
        // Cleared for each case, so that exactly one request must follow the confirmation.
        m_Fake.ClearCalls();
        Press("GameDetails/Profile/Panel/Content/Friend");
        Press("GameDetails/Profile/Confirm/Panel/Yes");
        ASSERT_EQ(m_Fake.Calls("NetworkAddFriendFromUsername").size(), 1u);
        EXPECT_EQ(m_Fake.Calls("NetworkAddFriendFromUsername")[0].Text(0), "Dmitri");
        EXPECT_EQ(Message("Title"), c.title) << c.code;
        EXPECT_EQ(Message("Text"), c.text) << c.code;
        EXPECT_TRUE(Shown("GameDetails/Profile/Message/Panel/Close"));
        EXPECT_EQ(Popup()->GetIsFriend(), c.bFriendAfter);
        // Closes the message so that the next case can reach the buttons of the popup again.
        Press("GameDetails/Profile/Message/Panel/Close");
    }
}

// The result appears at the later of two moments, the answer and the two-second minimum. An answer
// at 0.5 s is held until 2.0 s; one at 3.0 s is shown at once.
TEST_F(FriendsAndProfileTest, ALateFriendAnswerWaitsForTheMinimumTimeAndAnEarlyOneIsHeld)
{
    Popup()->m_messagePopup.m_minDialogDisplayTime = 2.0f;
    // Carla stays on the canned list throughout, so she is a friend again when the second case
    // opens the popup, and removal is offered a second time.
    m_Fake.SetRecordList("NetworkGetFriendsList", {}, std::vector<FriendInfo> { Friend(12, "Carla", 1500) });
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 12 }, Profile(12, "Carla"));
    const struct
    {
        double answerAt;
        double shownAt;
    } cases[] = { { 0.5, 2.0 }, { 3.0, 3.0 } };
    for (const auto& c : cases) {
        OpenProfile(12);
        Deliver(EventType::Event_UpdatedPlayerProfile, 12);
        Press("GameDetails/Profile/Panel/Content/Friend");
        Press("GameDetails/Profile/Confirm/Panel/Yes");
        EXPECT_EQ(Message("Title"), "Please Wait");
        EXPECT_EQ(Message("Text"), "Removing \"Carla\" as a friend.");
        EXPECT_FALSE(Shown("GameDetails/Profile/Message/Panel/Close"));
        Seconds(c.answerAt);
        // Reply 2 reports a removal, as reply 1 reports an added friend.
        Deliver(EventType::Event_FriendRequestReply, 2);
        EXPECT_EQ(Message("Title"), c.answerAt < c.shownAt ? "Please Wait" : "SUCCESS") << c.answerAt;
        // The extra 0.1 s steps safely past the moment: 2.0 - 0.5 + 0.1 = 1.6 s more for the early
        // answer, just 0.1 s for the late one.
        Seconds(c.shownAt - c.answerAt + 0.1);
        EXPECT_EQ(Message("Title"), "SUCCESS") << c.answerAt;
        EXPECT_EQ(Message("Text"), "Successfully removed friend.");
        EXPECT_FALSE(Popup()->GetIsFriend());
        EXPECT_EQ(Caption(), UIP_ProfilePopup::k_AddCaption);
        Press("GameDetails/Profile/Message/Panel/Close");
    }
}

TEST_F(FriendsAndProfileTest, AFriendRequestTheServerNeverAnswersTimesOut)
{
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 13 }, Profile(13, "Dmitri"));
    OpenProfile(13);
    Deliver(EventType::Event_UpdatedPlayerProfile, 13);
    Press("GameDetails/Profile/Panel/Content/Friend");
    Press("GameDetails/Profile/Confirm/Panel/Yes");
    EXPECT_EQ(Message("Text"), "Adding \"Dmitri\" as a friend.");
    // Half a second before the limit the dialog still waits; the next full second ends half a
    // second beyond it.
    Seconds(RequestWaitDialog::k_RequestTimeout - 0.5);
    EXPECT_EQ(Message("Title"), "Please Wait");
    Seconds(1.0);
    EXPECT_EQ(Message("Title"), "ERROR");
    EXPECT_EQ(Message("Text"), RequestWaitDialog::k_TimeoutText);
    EXPECT_TRUE(Shown("GameDetails/Profile/Message/Panel/Close"));
    // The message box is still open here; closing the profile does not require closing it first.
    Press("GameDetails/Profile/Panel/Close");
    EXPECT_FALSE(Shown("GameDetails/Profile"));
}

// ---- the friends screen ----

class FriendsScreenTest : public FriendsAndProfileTest
{
protected:
    // The object is called "Profiles" because the screen also serves the offline profiles, while
    // its id is FriendsScreen.
    UI_FriendsList* Friends() const { return Screen<UI_FriendsList>("Profiles"); }
    UIC_FriendsList* FriendsList() const { return Friends()->m_friendsList.Get(); }
    void OpenScreen(const std::vector<FriendInfo>& friends)
    {
        // No friends at all is no canned list: the client then answers none.
        if (!friends.empty())
            m_Fake.SetRecordList("NetworkGetFriendsList", {}, friends);
        Open(Id::FriendsScreen);
        m_Fake.ClearCalls();
    }
    // Goes the way a player does: open the entry popup, type the name, confirm. The answer of the
    // library must be canned before this is called.
    void AddFriend(const std::string& name)
    {
        Press("Profiles/Create");
        At("Profiles/AddPopup/Panel/Input")->GetComponent<platform::ui::InputField>()->SetText(name);
        Press("Profiles/AddPopup/Panel/Confirm");
    }
    // Hides the helper of the base class, so in these tests the message is the one of the friends
    // screen and not that of the profile popup.
    std::string Message(const std::string& part) const { return TextAt("Profiles/MessagePopup/Panel/" + part); }
    // Reads the list of this screen, whereas the inherited ListedNames reads the one on the
    // creation screen.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const auto& slot : FriendsList()->GetSlots())
            names.push_back(slot->GetDisplayName());
        return names;
    }
};

// Connected, the screen drops what belongs to offline profiles (select button and avatars) and
// shows the player's own figures beside the friends. The angle brackets in the own name must
// survive as plain text.
TEST_F(FriendsScreenTest, ConnectedTheScreenShowsTheOwnProfileAndTheFriends)
{
    OpenScreen({ Friend(12, "Carla", 1500), Friend(13, "Dmitri", 0) });
    EXPECT_EQ(TextAt("Profiles/ListTitle"), "FRIENDS LIST");
    EXPECT_EQ(TextAt("Profiles/Create"), "ADD FRIEND");
    EXPECT_FALSE(Shown("Profiles/Select")) << "selecting is for offline profiles";
    EXPECT_FALSE(Shown("Profiles/Avatars"));
    EXPECT_TRUE(Shown("Profiles/OwnProfile"));
    EXPECT_EQ(Listed(), (std::vector<std::string> { "Carla", "Dmitri" }));
    EXPECT_EQ(TextAt("Profiles/Name"), "Ann <Admin>");
    EXPECT_EQ(TextAt("Profiles/OwnRating"), "1612");
    const struct
    {
        const char* cell;
        const char* shown;
    } cases[]
        = { { "Cell1180_464", "1612" }, { "Cell1180_520", "9" },    { "Cell1180_576", "2" }, { "Cell1180_632", "3-1" },
            { "Cell1180_688", "2-3" },  { "Cell1480_464", "1500" }, { "Cell1480_520", "1" } };
    for (const auto& c : cases)
        EXPECT_EQ(TextAt(std::string("Profiles/") + c.cell), c.shown) << c.cell;
}

TEST_F(FriendsScreenTest, PressingAFriendOpensTheirProfileOrSaysTheyNeverPlayedHere)
{
    OpenScreen({ Friend(12, "Carla", 1500), Friend(13, "<b>Dmitri</b>", 0) });
    // Entries are numbered from 1 in list order, so Profile1 is Carla with 1500 and Profile2 is
    // Dmitri with 0.
    Press("Profiles/List/Viewport/Content/Profile1");
    EXPECT_TRUE(Shown("Profiles/Profile"));
    ASSERT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile")[0].Int(0), 12);
    EXPECT_EQ(Friends()->GetShownFriendID(), 12u);
    Press("Profiles/Profile/Panel/Close");

    // Carla's request is dropped, so an empty record below speaks for Dmitri alone.
    m_Fake.ClearCalls();
    Press("Profiles/List/Viewport/Content/Profile2");
    // The rating of 0 alone decides: the popup opens with the notice in place of the content, and
    // the server is not asked.
    EXPECT_TRUE(m_Fake.Calls("NetworkRequestPlayerProfile").empty()) << "no profile is asked for a non-player";
    EXPECT_TRUE(Shown("Profiles/Profile/Panel/NonGameFriend"));
    EXPECT_EQ(TextAt("Profiles/Profile/Panel/NonGameFriend"),
              "\"<b>Dmitri</b>\" has not logged into the Kelvor Drovik servers.");
    EXPECT_FALSE(Shown("Profiles/Profile/Panel/Content"));
}

TEST_F(FriendsScreenTest, AnAddedFriendIsShownWithTheirOwnColumnRatings)
{
    // Long enough that a held answer can be told from one shown at once. Code 4 below ignores it,
    // because an error of the call never enters the waiting state.
    Friends()->m_messagePopup.m_minDialogDisplayTime = 2.0f;
    OpenScreen({ Friend(12, "Carla", 1500) });
    m_Fake.SetResult("NetworkAddFriendFromUsername", {}, 4);
    AddFriend("Carla");
    EXPECT_EQ(Message("Title"), "ERROR") << "an answer of the call is shown at once";
    EXPECT_EQ(Message("Text"), "\"Carla\" is already your friend.");
    Press("Profiles/MessagePopup/Panel/Close");

    // Code 0 means that no answer is known yet, so the dialog stays without a close button until a
    // reply event comes.
    m_Fake.SetResult("NetworkAddFriendFromUsername", {}, 0);
    AddFriend("Eva");
    EXPECT_EQ(Message("Title"), "Please Wait");
    EXPECT_EQ(Message("Text"), "Adding \"Eva\" as a friend.");
    EXPECT_FALSE(Shown("Profiles/MessagePopup/Panel/Close"));
    // The list with Eva arrives before the reply. The player typed only a name, so her id 14 and
    // rating 1810 have to come from this list.
    m_Fake.SetRecordList("NetworkGetFriendsList", {},
                         std::vector<FriendInfo> { Friend(12, "Carla", 1500), Friend(14, "Eva", 1810) });
    Deliver(EventType::Event_UpdatedFriendsList, 0);
    Seconds(0.5);
    Deliver(EventType::Event_FriendRequestReply, 1);
    EXPECT_EQ(Message("Title"), "Please Wait") << "held until the minimum time";
    // Cleared while the answer is still held, so the one profile request counted below belongs to
    // the moment the success is shown.
    m_Fake.ClearCalls();
    // 0.5 + 1.6 = 2.1 s, just past the two-second minimum.
    Seconds(1.6);
    EXPECT_EQ(Message("Title"), "SUCCESS");
    EXPECT_EQ(Message("Text"), "Successfully added \"Eva\" as a friend.");
    ASSERT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile").size(), 1u) << "the new friend's profile is asked for";
    EXPECT_EQ(m_Fake.Calls("NetworkRequestPlayerProfile")[0].Int(0), 14);
    // Name and rating come from the list entry; her profile is canned and delivered only further
    // down.
    EXPECT_EQ(TextAt("Profiles/ProfileView/ShownName"), "Eva");
    EXPECT_EQ(TextAt("Profiles/ProfileView/ShownRating"), "1810");

    NetworkPlayerProfileInfo eva = Profile(14, "Eva");
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 14 }, eva);
    Deliver(EventType::Event_UpdatedPlayerProfile, 14);
    // The same sample profile as in the popup, laid out differently: the record shown there as 4-2
    // is split into wins 4 and losses 2, and the wins 6 and 5 stand without their losses.
    const struct
    {
        const char* cell;
        const char* shown;
    } cases[] = { { "Cell1180_464", "1733" },
                  { "Cell1480_464", "1420" },
                  { "Cell1180_632", "6" },
                  { "Cell1180_688", "5" },
                  { "Cell1180_744", "4" },
                  { "ProfileView/Record/WinsVs", "4" },
                  { "ProfileView/Record/LossesVs", "2" } };
    for (const auto& c : cases)
        EXPECT_EQ(TextAt(std::string("Profiles/") + c.cell), c.shown) << c.cell;
    EXPECT_FALSE(Shown("Profiles/ProfileView/Record/OwnWins"));
}

// The reply, not the press on Yes, changes the list, and the screen then falls back to the
// player's own profile.
TEST_F(FriendsScreenTest, ARemovalConfirmedByTheServerDropsTheEntryAndShowsTheOwnProfile)
{
    Friends()->m_messagePopup.m_minDialogDisplayTime = 0.5f;
    OpenScreen({ Friend(12, "Carla", 1500), Friend(13, "Dmitri", 1400) });
    // With no friend chosen there is nothing to remove, so the button must not even ask.
    Press("Profiles/Delete");
    EXPECT_FALSE(Shown("Profiles/ConfirmPopup")) << "no friend is shown yet";
    Press("Profiles/List/Viewport/Content/Profile2");
    // Closing the popup keeps Dmitri as the friend shown, which is what Delete acts on next.
    Press("Profiles/Profile/Panel/Close");
    Press("Profiles/Delete");
    ASSERT_TRUE(Shown("Profiles/ConfirmPopup"));
    EXPECT_EQ(TextAt("Profiles/ConfirmPopup/Panel/Text"), "Are you sure you want to remove \"Dmitri\" as a friend?");
    m_Fake.ClearCalls();
    Press("Profiles/ConfirmPopup/Panel/Yes");
    ASSERT_EQ(m_Fake.Calls("NetworkRemoveFriendWithUserId").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("NetworkRemoveFriendWithUserId")[0].Int(0), 13);
    EXPECT_EQ(Message("Text"), "Removing \"Dmitri\" as a friend.");
    // Past the minimum of half a second, so the reply takes effect as soon as it is delivered.
    Seconds(1.0);
    Deliver(EventType::Event_FriendRequestReply, 2);
    EXPECT_EQ(Message("Text"), "Successfully removed friend.");
    // The canned list still holds Dmitri, so his entry was taken out of the shown list and not
    // lost through a new fetch.
    EXPECT_EQ(Listed(), (std::vector<std::string> { "Carla" }));
    // An id of 0 stands for no friend shown.
    EXPECT_EQ(Friends()->GetShownFriendID(), 0u);
    EXPECT_EQ(TextAt("Profiles/Cell1180_464"), "1612") << "the own profile is shown again";
}

// A removal made in the popup reaches the screen late: the reply changes only the popup, and the
// entry goes when the popup is closed.
TEST_F(FriendsScreenTest, AFriendRemovedFromTheProfilePopupLeavesTheListWhenItCloses)
{
    OpenScreen({ Friend(12, "Carla", 1500), Friend(13, "Dmitri", 1400) });
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 12 }, Profile(12, "Carla"));
    Press("Profiles/List/Viewport/Content/Profile1");
    Deliver(EventType::Event_UpdatedPlayerProfile, 12);
    Press("Profiles/Profile/Panel/Content/Friend");
    Press("Profiles/Profile/Confirm/Panel/Yes");
    Seconds(1.5);
    Deliver(EventType::Event_FriendRequestReply, 2);
    EXPECT_EQ(Listed().size(), 2u) << "the list changes when the popup closes";
    // The message goes first, then the profile; only the second of these closes the popup and
    // updates the list.
    Press("Profiles/Profile/Message/Panel/Close");
    Press("Profiles/Profile/Panel/Close");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "Dmitri" }));
}

// An empty friends list and no canned answer for the call: the dialog must end by its own
// time-out.
TEST_F(FriendsScreenTest, AFriendRequestTheServerNeverAnswersTimesOut)
{
    OpenScreen({});
    AddFriend("Eva");
    Seconds(RequestWaitDialog::k_RequestTimeout + 0.5);
    EXPECT_EQ(Message("Title"), "ERROR");
    EXPECT_EQ(Message("Text"), RequestWaitDialog::k_TimeoutText);
    Press("Profiles/MessagePopup/Panel/Close");
    EXPECT_FALSE(Shown("Profiles/MessagePopup"));
    // After the time-out the screen is left in the usual way, which shows that the dialog no
    // longer holds it.
    m_Screens->PopScene();
    Frames(30);
    EXPECT_TRUE(IsCurrent(Id::OnlineLobby));
}

}
}
