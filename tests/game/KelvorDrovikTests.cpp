/*
 * Tests how the controller feeds library events into the scene, frame by frame. A frame asks for a
 * batch with UpdateGame and dispatches its records in order until the batch ends or something
 * holds it: a blocking popup, the commit button, a hand-over, a magnified card or a record that
 * ends the frame's dispatch. Many tests use VPTrack records as markers, since the track value
 * tells how far dispatch got. Tests call Start before stepping, because the controller is idle
 * until initialized. Further tests cover saves, leaving for the background and the startup
 * component.
 */
#include "GameSceneFixture.h"

#include "engine/KelvorModule.h"
#include "game/FirstStartup.h"
#include "game/INetwork.h"
#include "game/IScreenManager.h"
#include "platform/log/Log.h"

#include <cstring>

namespace gametest {
namespace {

using support::FakeKelvorLib;

class KelvorDrovikTest : public GameScene
{
protected:
    // Clears the call log after Initialize, so later counts and checks for an empty log cover just
    // what the test itself caused.
    void Start()
    {
        m_Controller->Initialize();
        m_Fake.ClearCalls();
    }
    int32_t VP() const { return m_Controller->GetGameWorld()->m_VPTrack; }
};

// Two batches are queued. The first sets the track to 1 and 2, opens the coup popup and still
// holds 3 and -5; the second holds 9.
TEST_F(KelvorDrovikTest, BatchInterruptedByABlockingPopupResumesInOrderInALaterFrame)
{
    Start();
    m_Fake.QueueEvents(
        { FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 1 }),
          FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 2 }),
          FakeKelvorLib::Encode(GameEvent::CoupRoll { .coup_player_index = k_USPlayer, .country_id = 20, .roll = 4 }),
          FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 3 }),
          FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = -5 }) });
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 9 }) });

    Step();
    EXPECT_EQ(VP(), 2);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::COUP);
    ASSERT_EQ(m_Coup->m_Calls.size(), 1u);
    EXPECT_EQ(m_Coup->m_Calls[0], (std::array<int32_t, 3> { k_USPlayer, 20, 4 }));

    // While the popup is active, later frames neither dispatch the remaining records nor ask for a
    // new batch, which would overwrite them in the shared buffer.
    Step(3);
    EXPECT_EQ(VP(), 2);
    EXPECT_EQ(UpdateGameCalls(), 1u);

    // Closing the popup releases the remaining records in a single frame. The track passes 3
    // before it ends at -5, which gives maxima of 3 for the US and 5 for the USSR; the latter is
    // stored as a positive number. The call count stays 1 because these records were already in
    // the buffer.
    m_Popups->SetPopup(EPopups::NONE);
    Step();
    EXPECT_EQ(VP(), -5);
    EXPECT_EQ(m_Controller->m_Stats_MaxVpUSA, 3);
    EXPECT_EQ(m_Controller->m_Stats_MaxVpUSSR, 5);
    EXPECT_EQ(UpdateGameCalls(), 1u);

    Step();
    EXPECT_EQ(VP(), 9);
    const auto calls = m_Fake.Calls("UpdateGame");
    ASSERT_EQ(calls.size(), 2u);
    // Both requests pass the same buffer address and a capacity of 16384 bytes, so a batch must be
    // used up before the next request.
    EXPECT_EQ(calls[1].Address(0), calls[0].Address(0));
    EXPECT_EQ(calls[1].Int(1), 16384);
}

TEST_F(KelvorDrovikTest, TargetCountryVictoryPointsAndCommitEndTheFramesDispatch)
{
    struct Case
    {
        const char* what;
        FakeKelvorLib::EncodedEvent event;
    };
    const std::vector<Case> cases {
        { "target country",
          FakeKelvorLib::Encode(GameEvent::OutputEventAnimationTargetCountry { .country_instance_id = 20 }) },
        { "victory points",
          FakeKelvorLib::Encode(GameEvent::OutputEventAnimationVictoryPoints { .victory_point_count = 2 }) },
        { "commit request", FakeKelvorLib::Encode(GameEvent::CommitPlayerDecision { .moveCount = 1 }) },
    };
    Start();
    // The marker behind the event carries 1, 2 and 3 in turn. After the first frame the track
    // still shows the previous value, so the event ended dispatch; the second frame applies the
    // marker.
    int vp = 0;
    for (const Case& c : cases) {
        ++vp;
        m_Fake.QueueEvents({ c.event, FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = vp }) });
        Step();
        EXPECT_EQ(VP(), vp - 1) << c.what;
        // The commit button holds the pump until the library drops its provisional moves.
        Step();
        EXPECT_EQ(VP(), vp) << c.what;
    }
    EXPECT_EQ(game::GameOptions::OptionPrompt(), "Commit Your Decision");
}

TEST_F(KelvorDrovikTest, CommitRequestShowsTheWinnersBannerAndHoldsThePumpWhileMovesAreProvisional)
{
    // The banners are not part of the base fixture, so they are attached here, before the
    // controller is initialized.
    auto* victoryUSA = m_Controller->GetObject()->CreateChild("VictoryUSA");
    auto* victoryUSSR = m_Controller->GetObject()->CreateChild("VictoryUSSR");
    m_Controller->m_ActionConfirmButton_VictoryUSA = victoryUSA;
    m_Controller->m_ActionConfirmButton_VictoryUSSR = victoryUSSR;
    Start();
    // Makes the library report provisional moves in each frame. The marker with value 4 therefore
    // stays undispatched, and the track is still 0 after three frames.
    m_Fake.Table().HasTemporaryMoveBuffer = [] { return int32_t { 1 }; };
    engine::KelvorModule::UseEntryPoints(m_Fake.Table());
    m_Fake.QueueEvents(
        { FakeKelvorLib::Encode(GameEvent::CommitPlayerDecision { .moveCount = 1, .winnerPlayerIndex = k_USPlayer }),
          FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 4 }) });
    Step(3);
    EXPECT_TRUE(m_Controller->m_ActionConfirmButton_Commit->IsActiveSelf());
    EXPECT_TRUE(victoryUSA->IsActiveSelf());
    EXPECT_FALSE(victoryUSSR->IsActiveSelf());
    EXPECT_EQ(VP(), 0);
}

TEST_F(KelvorDrovikTest, LoadProgressBelowTwoMovesTheBarAndExactlyTwoCompletesTheLoad)
{
    // The splash screen has to be in its loading state before Start, so that the progress records
    // count as part of a running load.
    m_Splash->m_bLoadSequenceComplete = false;
    Start();
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 1.999f }) });
    Step();
    ASSERT_EQ(m_Splash->m_Progress.size(), 1u);
    // The raw progress value is passed on together with step 2. Even 1.999 is still progress:
    // completion needs the value 2.
    EXPECT_EQ(m_Splash->m_Progress[0], (std::pair<float, int32_t> { 1.999f, 2 }));
    EXPECT_TRUE(m_Splash->m_Completed.empty());
    EXPECT_TRUE(m_Fake.Calls("GetInstanceData").empty());

    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
    Step();
    EXPECT_EQ(m_Splash->m_Completed, std::vector<int32_t> { 2 });
    // The completing record does not move the bar again, but it does make the controller fetch
    // instance data, which the earlier record did not.
    EXPECT_EQ(m_Splash->m_Progress.size(), 1u);
    EXPECT_FALSE(m_Fake.Calls("GetInstanceData").empty());
}

TEST_F(KelvorDrovikTest, WhileLoadingThePumpIgnoresTheCommitButtonAndTheForfeitWatchIsOff)
{
    m_Splash->m_bLoadSequenceComplete = false;
    // The USSR player has already forfeited, so a running forfeit watch would open the game-over
    // popup in the first frame.
    m_Fake.SetPlayerInfo(k_USSRPlayer, "Ivan", 11, 12, 1);
    Start();
    // An active commit button together with provisional moves would normally hold the events.
    // During loading the marker 6 gets through all the same.
    m_Controller->m_ActionConfirmButton_Commit->SetActive(true);
    m_Fake.Table().HasTemporaryMoveBuffer = [] { return int32_t { 1 }; };
    engine::KelvorModule::UseEntryPoints(m_Fake.Table());
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 6 }) });
    Step();
    EXPECT_EQ(VP(), 6);
    EXPECT_TRUE(m_GameOver->m_Winners.empty());

    // With loading over, the same button and moves hold the pump again: 7 is not applied and the
    // track stays at 6.
    m_Splash->m_bLoadSequenceComplete = true;
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 7 }) });
    Step();
    EXPECT_EQ(VP(), 6);
}

TEST_F(KelvorDrovikTest, HotseatHandOverShowsTheIncomingPlayerAndHoldsThePump)
{
    m_Fake.SetResult("GetIsHotseatGame", {}, 1);
    Start();
    ASSERT_EQ(game::GameWorld::m_LocalPlayerSuperpower, engine::records::EPlayer::USSR);

    // Changing the library's local player between two frames is what triggers the hand-over; no
    // event record is involved.
    m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USPlayer);
    Step();
    EXPECT_TRUE(m_Hotseat->m_bVisible);
    ASSERT_EQ(m_Hotseat->m_Data.size(), 1u);
    // The side shown so far was the USSR, so the incoming player plays the US with its US avatar.
    EXPECT_EQ(m_Hotseat->m_Data[0], (Hotseat::Data { "Sam", 22, true }));
    EXPECT_EQ(m_Controller->GetLocalPlayerIndex(), k_USPlayer);
    EXPECT_TRUE(m_Controller->m_bWaitingAfterTurn);

    // Taken after the hand-over appeared. Three more frames must add no request and no second
    // SetData call, so the marker 3 stays in the fake's queue.
    const std::size_t requests = UpdateGameCalls();
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 3 }) });
    Step(3);
    EXPECT_EQ(UpdateGameCalls(), requests);
    EXPECT_EQ(VP(), 0);
    EXPECT_EQ(m_Hotseat->m_Data.size(), 1u);
    // The prompt bar is still refreshed while the hand-over waits.
    EXPECT_TRUE(m_Controller->m_OptionPromptBar->IsActiveSelf());
}

TEST_F(KelvorDrovikTest, HotseatLoadedBeforeSidesShowsTheHandOverOnceSidesAreAssigned)
{
    m_Fake.SetResult("GetIsHotseatGame", {}, 1);
    m_Fake.SetResult("GetNewLocalPlayerID", {}, k_USSRPlayer);
    // Without sides the overlay could not tell which avatar to show, so finishing the load must
    // not open it yet.
    SetPlayers({ { k_USSRPlayer, -1 }, { k_USPlayer, -1 } });
    Start();
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
    Step();
    EXPECT_FALSE(m_Hotseat->m_bVisible);

    // The sides are now swapped against the fixture's default: Ivan plays the US and is shown with
    // avatar 12. The AssignSides record makes the controller catch up on the hand-over it left out
    // after loading.
    SetPlayers({ { k_USSRPlayer, 1 }, { k_USPlayer, 0 } });
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::AssignSides { .USSRPlayerID = k_USPlayer }) });
    Step();
    EXPECT_TRUE(m_Hotseat->m_bVisible);
    ASSERT_EQ(m_Hotseat->m_Data.size(), 1u);
    EXPECT_EQ(m_Hotseat->m_Data[0], (Hotseat::Data { "Ivan", 12, true }));
}

TEST_F(KelvorDrovikTest, BothPlayersForfeitedInOneFrameShowsTheUSSRAsWinner)
{
    Start();
    m_Fake.SetPlayerInfo(k_USSRPlayer, "Ivan", 11, 12, 1);
    m_Fake.SetPlayerInfo(k_USPlayer, "Sam", 21, 22, 1);
    Step();
    // The USSR player's forfeit makes the US the winner first, then the US player's forfeit makes
    // the USSR the winner. Both displays happen in the same frame, and the second one is what
    // stays on screen.
    EXPECT_EQ(m_GameOver->m_Winners, (std::vector<int32_t> { k_USPlayer, k_USSRPlayer }));
    EXPECT_EQ(m_GameOver->m_EndTypes.back(), engine::records::GameOverType::Forfeit);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::DETAILS_GAME_OVER);
    EXPECT_EQ(m_Music->m_Victory, (std::vector<bool> { true, false }));

    // The watch rests while the game-over popup is up.
    Step();
    EXPECT_EQ(m_GameOver->m_Winners.size(), 2u);
}

TEST_F(KelvorDrovikTest, DroppedGameOverReportIsTakenWhenTheLibraryRepeatsIt)
{
    Start();
    // The crisis popup does not block events here, so the report is dispatched, but it does not
    // replace a popup that is already active. The report is dropped rather than kept for later.
    m_Popups->SetPopup(EPopups::OSTREL);
    const auto over = FakeKelvorLib::Encode(
        GameEvent::GameOver { .winner = k_USPlayer, .win_type = engine::records::GameOverType::DEFCON });
    m_Fake.QueueEvents({ over });
    m_Fake.QueueEvents({ over });
    Step();
    EXPECT_TRUE(m_GameOver->m_Winners.empty());
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::OSTREL);

    // The second queued copy plays the part of the repeated report. With no popup in the way it
    // opens the game-over popup.
    m_Popups->SetPopup(EPopups::NONE);
    Step();
    EXPECT_EQ(m_GameOver->m_Winners, std::vector<int32_t> { k_USPlayer });
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::DETAILS_GAME_OVER);
}

TEST_F(KelvorDrovikTest, GameOverReleasesTheSaveSlotSoNoLaterSaveRecreatesIt)
{
    // The process id in the folder name keeps test runs at the same time from sharing files.
    const auto folder = std::filesystem::temp_directory_path() / ("kelvor_game_over_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(game::SaveSlot::Name(folder, 4));
    Start();
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(
        GameEvent::GameOver { .winner = k_USSRPlayer, .win_type = engine::records::GameOverType::VictoryPoints }) });
    Step();
    EXPECT_FALSE(game::SaveSlot::Current().IsSet());
    // The current slot is released, yet the controller keeps its file names, so the finished game
    // can still be identified.
    EXPECT_EQ(m_Controller->GetFinishedSlot().fullFilename, (folder / "Save4Full.dat").string());

    // Calls UpdateGame directly, without a frame, to trigger the save callback after the game has
    // ended. With no current slot, the callback must not create a file.
    m_Fake.QueueSave(std::vector<std::byte>(4), engine::records::ShortSaveStruct {});
    std::array<std::byte, 16> events {};
    engine::KelvorLib::UpdateGame(events.data(), static_cast<int32_t>(events.size()));
    EXPECT_FALSE(std::filesystem::exists(folder / "Save4Full.dat"));
    std::filesystem::remove_all(folder);
}

TEST_F(KelvorDrovikTest, SaveCallbackWritesTheNamedSlot)
{
    const auto folder = std::filesystem::temp_directory_path() / ("kelvor_game_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(game::SaveSlot::Name(folder, 0));
    Start();
    // The queued save is delivered during the UpdateGame call of the next frame. The test then
    // reads the slot back from disk to check both the header and the 12 bytes of world data.
    m_Fake.QueueSave(std::vector<std::byte>(12, std::byte { 7 }),
                     engine::records::ShortSaveStruct { .player1Name = "USA" });
    Step();
    const auto saved = game::SaveSlot::Read(game::SaveSlot::Current());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->header.player1Name, "USA");
    EXPECT_EQ(saved->worldData.size(), 12u);
    // The current slot is static state, so it is released before the folder goes and before
    // another test can save into it.
    game::SaveSlot::Release();
    std::filesystem::remove_all(folder);
}

TEST_F(KelvorDrovikTest, OnlineGameNeverSavesOverTheLocalSlot)
{
    // A slot left over from a local game is still set when the online game starts. Initialize has
    // to release it, or online saves would go into that local file.
    ASSERT_TRUE(game::SaveSlot::Name(std::filesystem::temp_directory_path(), 5));
    m_Fake.SetResult("GetIsOnlineGame", {}, 1);
    Start();
    EXPECT_FALSE(game::SaveSlot::Current().IsSet());
}

// One row of the popup test: whether a yes/no popup is parked first, the popup expected on top,
// and how many displays the trap and bidding popups should count.
struct PriorityCase
{
    const char* what;
    bool bParkYesNo;
    EPopups expected;
    int trapDisplays;
    int bidDisplays;
};

class PopupPriorityTest : public KelvorDrovikTest, public testing::WithParamInterface<PriorityCase>
{ };

TEST_P(PopupPriorityTest, AtMostOnePopupOpensForOneList)
{
    const PriorityCase& c = GetParam();
    Start();
    // The popup is opened, then hidden through the manager, and told not to block. Events and
    // option lists are therefore handled while it is still waiting in the background.
    if (c.bParkYesNo) {
        m_Popups->SetPopup(EPopups::YES_NO);
        ASSERT_TRUE(m_YesNo->Park());
        m_YesNo->m_bParkedBlocks = false;
    }
    // One list that offers the trigger for four popups at once. With nothing up the trap wins.
    // With a parked popup the trap is skipped and the bid opens. The yes/no and DEFCON popups stay
    // unused in both cases.
    m_Fake.QueueOptionList("Decide",
                           { Offer(0, SelectionHint::TRAP_INTERFACE), Offer(0, SelectionHint::SELECT_BIDFORSIDES),
                             Offer(150, SelectionHint::SPECIAL_CARD_INTERFACE),
                             Offer(150, SelectionHint::SELECT_DEFCON_3) });
    Step();
    EXPECT_EQ(m_Popups->GetActivePopup(), c.expected) << c.what;
    EXPECT_EQ(m_Trap->m_Displays, c.trapDisplays) << c.what;
    EXPECT_EQ(m_Bidding->m_Displays, c.bidDisplays) << c.what;
    EXPECT_TRUE(m_YesNo->m_Decisions.empty()) << c.what;
    EXPECT_TRUE(m_Defcon->m_Displays.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lists, PopupPriorityTest,
                         testing::Values(PriorityCase { "nothing up: the trap first", false, EPopups::TRAP, 1, 0 },
                                         PriorityCase { "a parked popup: only the bid", true, EPopups::BIDDING, 0,
                                                        1 }));

TEST_F(KelvorDrovikTest, DefconChoiceBindsTheOfferedButtonsAndShowsTheCard)
{
    Start();
    m_Fake.QueueOptionList("DEFCON",
                           { Offer(150, SelectionHint::SELECT_DEFCON_3), Offer(150, SelectionHint::SELECT_DEFCON_4) });
    Step();
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::DEFCON);
    // Buttons 2 and 3, counted from 0, get a hint. The others are set to 0, replacing the 1 they
    // start with, so no stale hint stays on a button that is not offered.
    EXPECT_EQ(m_Defcon->m_Hints, (std::array<uint16_t, 5> { 0, 0, 0xA073, 0xA074, 0 }));
    // The option's id 150 reaches the popup as card 50, and -1 is passed as the result.
    EXPECT_EQ(m_Defcon->m_Displays, (std::vector<std::array<int32_t, 2>> { { 50, -1 } }));
}

TEST_F(KelvorDrovikTest, NewOptionListIsTakenOnlyAfterTheLastRecordOfItsBatch)
{
    Start();
    // The coup record opens a blocking popup with one record still to come, so the batch is
    // unfinished when the frame ends, although the option list has already been delivered.
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::CoupRoll { .country_id = 20 }),
                         FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 1 }) });
    m_Fake.QueueOptionList("Choose", { Offer(0, SelectionHint::NONE, "Pass") });
    Step();
    EXPECT_EQ(m_Controller->m_OptionPromptBar_Text->GetText(), "");
    m_Popups->SetPopup(EPopups::NONE);
    Step();
    // Finishing the batch makes the controller take the list: the prompt bar gets its text, and
    // the option with hint NONE shows its button with the option's own text.
    EXPECT_EQ(m_Controller->m_OptionPromptBar_Text->GetText(), "Choose");
    EXPECT_TRUE(m_Controller->m_ActionConfirmButton_None->IsActiveSelf());
    EXPECT_EQ(m_Controller->m_ActionConfirmButton_None_Text->GetText(), "Pass");
}

TEST_F(KelvorDrovikTest, AChoiceShowsTheWaitingPrompt)
{
    Start();
    m_Fake.QueueOptionList("Choose", { Offer(20, SelectionHint::SELECT_COUP_COUNTRY) });
    Step();
    ASSERT_TRUE(m_Controller->GetGameWorld()->GetCountry(20)->IsColliderEnabled());
    // No Step follows the choice. The prompt and the country's collider change at once, through
    // the callbacks of GameOptions, so a second click cannot land in the same frame.
    EXPECT_TRUE(game::GameOptions::SelectOptionByInstanceID(20));
    EXPECT_EQ(m_Controller->m_OptionPromptBar_Text->GetText(), "Waiting for Opponent to decide...");
    EXPECT_FALSE(m_Controller->GetGameWorld()->GetCountry(20)->IsColliderEnabled());
}

// The replacement for UpdateGame is a plain function pointer, so its settings and its call counter
// live at namespace scope.
int32_t g_CorruptCount = 0;
bool g_CrossingRecord = false;
std::size_t g_CorruptRequests = 0;

// Starts the buffer with a valid VPTrack record of 8 bytes, a 4-byte type and the value 8, and
// then returns whatever count the test has chosen.
int32_t CorruptUpdateGame(void* pGameEvents, int32_t maxEvents)
{
    ++g_CorruptRequests;
    auto* bytes = static_cast<std::byte*>(pGameEvents);
    const int32_t vpType = 14;
    const int32_t vp = 8;
    std::memcpy(bytes, &vpType, 4);
    std::memcpy(bytes + 4, &vp, 4);
    if (g_CrossingRecord) {
        // Records of 4 type bytes only until the last one, whose 56-byte record crosses the end.
        const int32_t undispatched = 22;
        // Fills offsets 8 to 16372 with records that are 4 bytes long, which leaves exactly 8
        // bytes for the start of the last one.
        for (int32_t at = 8; at < maxEvents - 8; at += 4)
            std::memcpy(bytes + at, &undispatched, 4);
        const int32_t spaceRaceRoll = 39;
        std::memcpy(bytes + maxEvents - 8, &spaceRaceRoll, 4);
    }
    return g_CorruptCount;
}

TEST_F(KelvorDrovikTest, CorruptBatchEndsWithALoggedErrorAndNothingReadPastTheBuffer)
{
    struct Case
    {
        const char* what;
        int32_t count;
        bool bCrossing;
        int32_t expectedVP;
    };
    const std::vector<Case> cases {
        { "negative count", -3, false, 0 },
        { "count beyond the buffer", 5000, false, 0 },
        { "record crossing the end", (16384 - 8) / 4 + 1, true, 8 },
    };
    for (const Case& c : cases) {
        Start();
        // Clears the value left by the previous case, so 8 can only come from this case's first
        // record.
        m_Controller->GetGameWorld()->m_VPTrack = 0;
        g_CorruptCount = c.count;
        g_CrossingRecord = c.bCrossing;
        m_Fake.Table().UpdateGame = &CorruptUpdateGame;
        engine::KelvorModule::UseEntryPoints(m_Fake.Table());
        std::vector<std::string> errors;
        // The observer writes into a local vector by reference, so it has to be removed before
        // that vector goes out of scope at the end of the case.
        platform::log::SetObserver([&](platform::log::ELevel level, std::string_view line) {
            if (level == platform::log::ELevel::Error)
                errors.emplace_back(line);
        });
        Step();
        platform::log::SetObserver(nullptr);
        EXPECT_EQ(VP(), c.expectedVP) << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what;
        // The batch is over: the next frame asks for a new one.
        const std::size_t requests = g_CorruptRequests;
        // A count of 0 is an empty batch. One more request shows that the controller dropped the
        // corrupt batch instead of resuming it.
        g_CorruptCount = 0;
        Step();
        EXPECT_EQ(g_CorruptRequests, requests + 1) << c.what;
    }
}

TEST_F(KelvorDrovikTest, UndispatchedTypeWithoutPayloadConsumesOnlyItsTypeBytes)
{
    Start();
    // The record has a type and no payload. Skipping more than its 4 type bytes would start
    // reading inside the next VPTrack record, and -2 would not arrive.
    FakeKelvorLib::EncodedEvent discardsReshuffled { GameEvent::EventType::DiscardsReshuffled, {} };
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 1 }), discardsReshuffled,
                         FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = -2 }) });
    Step();
    EXPECT_EQ(VP(), -2);
}

TEST_F(KelvorDrovikTest, FrozenWhileACardIsMagnified)
{
    Start();
    m_Controller->m_MagnifiedCard = m_Controller->GetObject()->CreateChild("Magnified");
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 1 }) });
    Step(2);
    EXPECT_EQ(UpdateGameCalls(), 0u);
    // The frame stops before the commit check too: the library is not even asked about provisional
    // moves.
    EXPECT_TRUE(m_Fake.Calls("HasTemporaryMoveBuffer").empty());
}

TEST_F(KelvorDrovikTest, CardDrawnToTheLocalHandPlaysItsSound)
{
    Start();
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(
                             GameEvent::CardLocation { .id = 105, .location = engine::records::ECardLocation::USHAND }),
                         FakeKelvorLib::Encode(GameEvent::CardLocation {
                             .id = 106, .location = engine::records::ECardLocation::USSRHAND }) });
    Step();
    // The USSR player sits at the device, so of the two cards only 106 counts as drawn to the
    // local hand, and one sound is played.
    EXPECT_EQ(m_Music->m_Effects, std::vector<game::SoundEffects> { game::SoundEffects::CardDrawn });
}

}
}

namespace gametest {
namespace {

// Adds a connection and a screen manager, both reached through static pointers. The destructor
// clears these before the base fixture destroys the scene. The start screen is static as well and
// is set again for each test, so a change made by an earlier test does not show.
class BackgroundTest : public KelvorDrovikTest
{
protected:
    BackgroundTest()
    {
        auto* app = m_World.PersistentScene().CreateRoot("App");
        m_Network = app->AddComponent<Connection>();
        m_Screens = app->AddComponent<FrontEnd>();
        game::INetwork::m_Network = m_Network;
        game::IScreenManager::instance = m_Screens;
        game::IScreenManager::s_onStartScreen = game::IScreenManager::SceneNameRefs::MainMenu;
    }
    ~BackgroundTest() override
    {
        game::INetwork::m_Network.Reset();
        game::IScreenManager::instance.Reset();
    }
    Connection* m_Network { nullptr };
    FrontEnd* m_Screens { nullptr };
};

TEST_F(BackgroundTest, GoingToTheBackgroundWhileConnectedLeavesForTheOnlineLobby)
{
    Start();
    m_Network->m_bConnectedToServer = true;
    // Goes straight into the queue, past the m_bEnabled check, to stand for progress not yet
    // committed when the game is left.
    m_Achievements->m_Queue.push_back({ game::EAchievements::WinAsUSA, 1 });
    m_Controller->OnApplicationPause(true);
    // Start cleared the log, so this checks that leaving makes exactly one library call.
    EXPECT_EQ(m_Fake.CallNames(), std::vector<std::string> { "ExitCurrentGame" });
    EXPECT_EQ(m_Network->m_Reconnects, 1);
    EXPECT_EQ(game::IScreenManager::s_onStartScreen, game::IScreenManager::SceneNameRefs::OnlineLobby);
    EXPECT_EQ(m_Screens->m_Loads, (std::vector<std::tuple<bool, float, bool>> { { false, 0.0f, false } }));
    EXPECT_TRUE(m_Achievements->m_Queue.empty());
}

TEST_F(BackgroundTest, OfflineOrReturningChangesNothing)
{
    // Two separate cases: going to the background without a connection, then returning from it
    // with one. Leaving the game needs both the pause and the connection.
    Start();
    m_Controller->OnApplicationPause(true);
    m_Network->m_bConnectedToServer = true;
    m_Controller->OnApplicationPause(false);
    EXPECT_TRUE(m_Fake.Calls("ExitCurrentGame").empty());
    EXPECT_TRUE(m_Screens->m_Loads.empty());
}

TEST(FirstStartupTest, InitialisesTheLibraryWithTheScriptFolderAndNoOptionListener)
{
    support::FakeKelvorLib fake;
    // Declared after the fake, so the world and its component are destroyed while the fake library
    // still exists.
    platform::scene::World world;
    world.CreateScene("Startup").CreateRoot("FirstStartup")->AddComponent<game::FirstStartup>("/data/kelvor", 6);
    const auto initialize = fake.Calls("Initialize");
    ASSERT_EQ(initialize.size(), 1u);
    // The script folder is the given data path with "/Lua" appended, and the number 6 is passed on
    // as it is.
    EXPECT_EQ(initialize[0].Text(0), "/data/kelvor/Lua");
    EXPECT_EQ(initialize[0].Int(1), 6);
    ASSERT_EQ(fake.Calls("SetSaveDataFunc").size(), 1u);
    EXPECT_NE(fake.Calls("SetSaveDataFunc")[0].Address(0), nullptr);
    // Startup registers the save callback but no option listener. That one is registered by
    // GameOptions::Initialize.
    EXPECT_FALSE(fake.HasListener());
    // The handler is static and would otherwise stay set for the tests that run after this one.
    engine::KelvorLib::SetSaveDataHandler(nullptr);
}

}
}
