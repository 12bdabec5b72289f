/*
 * Drives three online screens through a scripted network fake and paints them, once for each of
 * two window sizes. Each test loads the fake with the records its screen will ask for, opens the
 * screen, and delivers update events that carry a user's id before taking the pictures that depend
 * on them. The size is stored before the fixture's own set-up and also ends up in the picture
 * names, so the two runs use separate names. The checks on pictures are lower bounds on what
 * Snapshot returns; exact expectations are kept for single texts and for panels that must be
 * showing.
 */
#include "online/UIC_FriendsList.h"
#include "online/UIP_FriendSlot.h"
#include "online/UIP_ProfilePopup.h"
#include "online/UI_OnlineCreateGame.h"
#include "online/UI_OnlineJoinViewGame.h"
#include "tests/online/OnlineGameScreensFixture.h"

#include <utility>

namespace online {
namespace {

using engine::records::FriendInfo;
using engine::records::NetworkPlayerProfileInfo;

// The creation screen with its friends list and an invited friend, and a player's profile over
// the game details, painted at the two reference sizes.
class OnlineSnapshotTest : public OnlineGameScreensTest, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void SetUp() override
    {
        // The size has to be in these members before the base set-up runs, so that whatever it
        // builds from them fits this run.
        std::tie(m_Width, m_Height) = GetParam();
        OnlineGameScreensTest::SetUp();
    }
    std::string Suffix() const { return "-" + std::to_string(m_Width) + "x" + std::to_string(m_Height); }
};

TEST_P(OnlineSnapshotTest, TheCreationScreenWithItsFriendsList)
{
    std::vector<FriendInfo> friends;
    const char* names[] = { "Boris", "Carla", "Dmitri", "Eva", "Fidel", "Greta", "Hans", "Ilse", "Jurij" };
    // Values are derived from the index so that no two friends share an id, avatar or rating:
    // Carla, at 1, gets id 101, avatars 3 and 4, and rating 1860.
    for (uint16_t i = 0; i < std::size(names); ++i)
        friends.push_back({ .userID = 100u + i,
                            .userAvatar0 = static_cast<uint16_t>(1 + 2 * i),
                            .userAvatar1 = static_cast<uint16_t>(2 + 2 * i),
                            .userRating = static_cast<uint16_t>(1900 - 40 * i),
                            .displayName = names[i] });
    m_Fake.SetRecordList("NetworkGetFriendsList", {}, friends);
    m_Fake.SetResult("NetworkGetUserOnlineStatus", { friends[0].userID }, 3);
    Open(Id::OnlineCreate);
    Press("OnlineCreate/Invite");
    Frames(6);
    Deliver(EventType::Event_UpdatedOnlineStatus, static_cast<int32_t>(friends[0].userID));
    auto* screen = Screen<UI_OnlineCreateGame>("OnlineCreate");
    // Slot 1 is expected to hold Carla, second in the list above; the name checked in Seat2
    // confirms it.
    UIP_FriendSlot* carla = screen->m_friendsList->GetSlots()[1].Get();
    // The drop handler is called directly with her slot's drag source, so no pointer movement has
    // to be simulated.
    screen->FriendInviteDropped(carla->m_dragSource.Get(), nullptr);
    Press("OnlineCreate/Invite");
    Frames(2);
    EXPECT_EQ(TextAt("OnlineCreate/Seat2/Name"), "Carla");
    EXPECT_TRUE(Shown("OnlineCreate/FriendsPanel"));
    EXPECT_GT(Snapshot("online-create" + Suffix()), 40u);
    Press("OnlineCreate/FriendsPanel/Close");
    EXPECT_GT(Snapshot("online-create-invited" + Suffix()), 40u);
}

TEST_P(OnlineSnapshotTest, APlayerProfile)
{
    NetworkPlayerProfileInfo profile = SampleProfile(12, "Carla");
    profile.userAvatar0 = 6;
    // The id 12 ties the steps together: the record is stored under it, the game names it as
    // player 1, and the event after the press carries it.
    m_Fake.SetRecord("NetworkRemotePlayerProfile", { 12 }, profile);
    engine::records::ShortSaveStruct game;
    game.gameID = 5;
    game.player1Name = "Carla";
    game.player1ID = 12;
    game.player1Avatar1 = 4;
    game.chooseSidesMethod = engine::records::EChooseSidesMethod::CREATORUS;
    game.updateTime = 86400;
    Screen<UI_OnlineJoinViewGame>("GameDetails")->SetGameData(game, false);
    Open(Id::ViewAndJoinGame);
    Frames(120);
    EXPECT_GT(Snapshot("online-game-details" + Suffix()), 20u);
    Press("GameDetails/Seat1");
    Deliver(EventType::Event_UpdatedPlayerProfile, 12);
    Frames(60);
    EXPECT_EQ(TextAt("GameDetails/Profile/Panel/Content/Std3"), "6-4");
    EXPECT_GT(Snapshot("player-profile" + Suffix()), 20u);
}

TEST_P(OnlineSnapshotTest, TheFriendsScreen)
{
    // Eva gets just an id and a name, and no online status is prepared for her, which sets her
    // apart from the two players before her.
    m_Fake.SetRecordList(
        "NetworkGetFriendsList", {},
        std::vector<FriendInfo> {
            { .userID = 12, .userAvatar0 = 3, .userAvatar1 = 4, .userRating = 1733, .displayName = "Carla" },
            { .userID = 13, .userAvatar0 = 5, .userAvatar1 = 6, .userRating = 1510, .displayName = "Dmitri" },
            { .userID = 14, .displayName = "Eva" } });
    m_Fake.SetResult("NetworkGetUserOnlineStatus", { 12 }, 3);
    m_Fake.SetResult("NetworkGetUserOnlineStatus", { 13 }, 1);
    Open(Id::FriendsScreen);
    Deliver(EventType::Event_UpdatedOnlineStatus, 12);
    Deliver(EventType::Event_UpdatedOnlineStatus, 13);
    EXPECT_EQ(TextAt("Profiles/ListTitle"), "FRIENDS LIST");
    EXPECT_EQ(TextAt("Profiles/Cell1180_464"), "1612");
    EXPECT_GT(Snapshot("friends" + Suffix()), 40u);
    // The third row is Eva's, and pressing it must bring up the NonGameFriend panel.
    Press("Profiles/List/Viewport/Content/Profile3");
    EXPECT_TRUE(Shown("Profiles/Profile/Panel/NonGameFriend"));
    EXPECT_GT(Snapshot("friends-non-player" + Suffix()), 40u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnlineSnapshotTest,
                         ::testing::Values(std::make_pair(1920, 1080), std::make_pair(1280, 720)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}
}
