/*
 * Exercises the buttons of the game scene, from commit, undo and pause to forfeiting, leaving and
 * the end of a game. The fixture surrounds a controller with recording components and a fake
 * library. A test prepares the fake's answers, calls Start, queues events or option lists, steps
 * frames and then calls a button's handler directly. Outcomes are read from the fake's call log,
 * the recorders and the controller's own state. Many handlers are pressed twice or in the wrong
 * state, to show that such a press changes nothing.
 */
#include "GameSceneFixture.h"

#include "game/IActionPopup_Scoring.h"
#include "game/IDetailsPopup_OnlinePlayerRating.h"
#include "game/IGameLog.h"
#include "game/IProfileManager.h"
#include "game/IUI_InGamePause.h"
#include "game/SaveSlot.h"
#include "platform/device/Device.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace gametest {
namespace {

using engine::KelvorLib;
using engine::records::GameOverType;
using game::EAchievements;
using support::FakeKelvorLib;
using StartScreen = game::IScreenManager::SceneNameRefs;
using Queue = std::vector<std::pair<EAchievements, int32_t>>;

// Counts openings through OnEnable, so it is the activation of the pause panel that is measured,
// and closings through OnExit, which the controller has to call itself.
class SoundSettings : public game::IUI_InGamePause
{
public:
    void OnExit() override { ++m_Exits; }
    int m_Shows { 0 };
    int m_Exits { 0 };

protected:
    void OnEnable() override { ++m_Shows; }
};

class Profiles : public game::IProfileManager
{
public:
    // Compares names without regard to case and returns null when none matches. The pointer leads
    // into m_Profiles, so adding a profile afterwards can invalidate it.
    OfflineProfileEntry* GetProfile(const std::string& name) override
    {
        // The parameter is unsigned char because tolower is undefined for negative values other
        // than EOF, which a plain char may hold.
        const auto lower = [](std::string text) {
            std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
            return text;
        };
        for (OfflineProfileEntry& profile : m_Profiles)
            if (lower(profile.name) == lower(name))
                return &profile;
        return nullptr;
    }
    bool Save() override
    {
        ++m_Saves;
        return true;
    }
    std::vector<OfflineProfileEntry> m_Profiles;
    int m_Saves { 0 };
};

// Only the display without a card is recorded, since the score panels and the final scoring
// regions open the popup that way.
class ScoringPopup : public game::IActionPopup_Scoring
{
public:
    void UpdateDisplay(int32_t, int32_t, cards::KelvorCard*, game::KelvorDrovik&, bool) override { }
    void UpdateDisplayNoCard(int32_t region, game::KelvorDrovik&) override { m_Regions.push_back(region); }
    std::vector<int32_t> m_Regions;
};

// Plays both timings of the server's answer. With m_bResultReady set, the ratings arrive inside
// UpdateDisplay; without it, the display opens empty and the test calls Arrive later.
class RatingPopup : public game::IDetailsPopup_OnlinePlayerRating
{
public:
    void UpdateDisplay() override
    {
        ++m_Displays;
        if (m_bResultReady)
            Arrive();
    }
    // The server's result comes in.
    void Arrive()
    {
        // The ratings are stored before RatingsArrived is called, so whoever reacts to the arrival
        // already finds them. Index 0 is the USSR side, index 1 the US side.
        m_USSR_OldRating = m_Ratings[0];
        m_USA_OldRating = m_Ratings[1];
        RatingsArrived();
    }
    std::array<int32_t, 2> m_Ratings {};
    bool m_bResultReady { true };
    int m_Displays { 0 };
};

class TestLog : public game::IGameLog
{
public:
    void UpdateGameLog() override { ++m_Updates; }
    void ResetGameLog() override { ++m_Resets; }
    void ScrollLogToRight() override { }
    int m_Updates { 0 };
    int m_Resets { 0 };
};

// The game scene with everything the buttons act on: the pause panel with its sound settings and
// confirmation box, Continue and the banners beside Commit, the scoring, rating and details popups,
// the game log, the offline profiles, the front end and the online facade.
class ButtonTest : public GameScene
{
protected:
    using SceneObject = platform::scene::SceneObject;

    ButtonTest()
    {
        game::KelvorDrovik& kd = *m_Controller;
        SceneObject* root = kd.GetObject();
        kd.m_ActionConfirmButton_Continue = root->CreateChild("Continue");
        // An active Continue button holds back the pump, so it starts hidden; otherwise stepping a
        // frame would deliver no events to the other tests.
        kd.m_ActionConfirmButton_Continue->SetActive(false);
        kd.m_ActionConfirmButton_DefconWarning = root->CreateChild("DefconWarning");
        kd.m_ActionConfirmButton_VictoryUSSR = root->CreateChild("VictoryUSSR");
        kd.m_ActionConfirmButton_VictoryUSA = root->CreateChild("VictoryUSA");
        SceneObject* pause = root->CreateChild("Pause");
        // The panel is switched off before SoundSettings is added, so that m_Shows stays at 0
        // until the pause button opens it.
        pause->SetActive(false);
        m_Sound = pause->AddComponent<SoundSettings>();
        kd.m_PauseScreen = pause;
        kd.m_PauseForfeitConfirm = pause->CreateChild("Confirm");
        kd.m_pauseForfeitConfirmText = kd.m_PauseForfeitConfirm->AddComponent<platform::ui::Text>();
        kd.m_PauseForfeitConfirm->SetActive(false);

        // The popups are added beside the shared backdrop m_base, which the pause tests watch
        // separately from the active popup.
        SceneObject* popups = m_Popups->m_base->GetParent();
        m_Scoring = AddPopup<ScoringPopup>(popups, EPopups::SCORING);
        m_Rating = AddPopup<RatingPopup>(popups, EPopups::DETAILS_REMATCH);
        // These popups are only opened and closed here, so the plain base class is enough for
        // them.
        for (const EPopups details : { EPopups::DETAILS_SPACE_RACE, EPopups::DETAILS_DEFCON,
                                       EPopups::DETAILS_TURN_TRACK, EPopups::DETAILS_FINAL_SCORING })
            AddPopup<game::Popup_Base>(popups, details);
        m_Log = root->GetScene()
                    ->CreateRoot("uGui_HUD")
                    ->CreateChild("HUD_Lower")
                    ->CreateChild("LogTray")
                    ->AddComponent<TestLog>();

        m_Profiles = m_Achievements->GetObject()->AddComponent<Profiles>();
        m_Profiles->m_Profiles.push_back({ .name = "ivan" });
        auto* app = m_World.PersistentScene().CreateRoot("App");
        m_Network = app->AddComponent<Connection>();
        m_Screens = app->AddComponent<FrontEnd>();
        // The controller reaches the network and the front end through these static pointers. They
        // outlive a test, so the destructor resets them.
        game::INetwork::m_Network = m_Network;
        game::IScreenManager::instance = m_Screens;
        // This static value is not restored by the destructor, so it is set here to keep one
        // test's start screen from showing up in the next.
        game::IScreenManager::s_onStartScreen = StartScreen::MainMenu;
        // The forfeit tests look for this 77 as the first argument of NetworkForfeitGame.
        m_Fake.SetResult("GetCurrentGameID", {}, 77);
    }
    // Clears what is held statically, so the next test starts without a network, a front end or a
    // named slot. The folder exists only in tests that named a slot.
    ~ButtonTest() override
    {
        game::INetwork::m_Network.Reset();
        game::IScreenManager::instance.Reset();
        game::SaveSlot::Release();
        if (!m_SlotFolder.empty())
            std::filesystem::remove_all(m_SlotFolder);
    }

    // Kept out of the constructor so that a test can first set the fake's results, records and
    // game parameters or the preferences that Initialize reads. The calls made during
    // initialisation are then dropped, and later counts start from zero.
    void Start()
    {
        m_Controller->Initialize();
        m_Fake.ClearCalls();
    }
    // Names slot 3 in a fresh folder and writes both of its files.
    void NameSlotWithFiles()
    {
        // The process number keeps test programs that run at the same time out of each other's
        // folders.
        m_SlotFolder = std::filesystem::temp_directory_path() / ("kelvor_buttons_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_SlotFolder);
        // A failed ASSERT leaves this function only; the calling test goes on without the files.
        ASSERT_TRUE(game::SaveSlot::Name(m_SlotFolder, 3));
        for (const std::string& file :
             { game::SaveSlot::Current().shortFilename, game::SaveSlot::Current().fullFilename })
            std::ofstream(file) << "saved";
    }
    // True while either of the two files is left, so a false answer means that both are gone.
    bool SlotFilesExist() const
    {
        return std::filesystem::exists(m_SlotFolder / game::SaveSlot::ShortFileName(3))
            || std::filesystem::exists(m_SlotFolder / game::SaveSlot::FullFileName(3));
    }
    // Undo, Commit and the banners beside it.
    std::vector<SceneObject*> CommitRow() const
    {
        const game::KelvorDrovik& kd = *m_Controller;
        return { kd.m_ActionConfirmButton_Undo.Get(), kd.m_ActionConfirmButton_Commit.Get(),
                 kd.m_ActionConfirmButton_DefconWarning.Get(), kd.m_ActionConfirmButton_VictoryUSSR.Get(),
                 kd.m_ActionConfirmButton_VictoryUSA.Get() };
    }
    void ShowCommitRow() const
    {
        for (SceneObject* object : CommitRow())
            object->SetActive(true);
    }
    // Looks at each object's own flag and not at its parents, so a button counts as hidden only if
    // it was switched off itself.
    bool AnyOfCommitRowShown() const
    {
        const auto row = CommitRow();
        return std::any_of(row.begin(), row.end(), [](const SceneObject* object) { return object->IsActiveSelf(); });
    }
    std::string Prompt() const { return m_Controller->m_OptionPromptBar_Text->GetText(); }
    int32_t VP() const { return m_Controller->GetGameWorld()->m_VPTrack; }
    Profiles::OfflineProfileEntry& Ivan() { return m_Profiles->m_Profiles.at(0); }
    // Counts since the last ClearCalls, which Start and EndGame both make.
    std::size_t Exits() const { return m_Fake.Calls("ExitCurrentGame").size(); }

    SoundSettings* m_Sound { nullptr };
    ScoringPopup* m_Scoring { nullptr };
    RatingPopup* m_Rating { nullptr };
    TestLog* m_Log { nullptr };
    Profiles* m_Profiles { nullptr };
    Connection* m_Network { nullptr };
    FrontEnd* m_Screens { nullptr };
    std::filesystem::path m_SlotFolder;
};

// The selection of option 3 lies in the fake's move buffer until the first press commits it. The
// second press finds the buffer empty, so the library sees one commit and the queued achievement
// is committed once, not twice.
TEST_F(ButtonTest, CommitMakesTheProvisionalMovesFinalOnceAlthoughPressedTwice)
{
    Start();
    KelvorLib::SelectGameOption(3);
    ShowCommitRow();
    m_Achievements->m_Queue.push_back({ EAchievements::DominateAnyRegion, 1 });

    m_Controller->OnActionConfirmButtonCommitPressed();
    m_Controller->OnActionConfirmButtonCommitPressed();
    EXPECT_EQ(m_Fake.Calls("CommitTemporaryMoveBuffer").size(), 1u);
    EXPECT_EQ(m_Fake.CommittedMoves(), (std::vector<FakeKelvorLib::Selection> { { 3, std::nullopt } }));
    EXPECT_EQ(Prompt(), "Waiting for Opponent to decide...");
    EXPECT_EQ(m_Achievements->m_Committed, (Queue { { EAchievements::DominateAnyRegion, 1 } }));
    EXPECT_EQ(m_Achievements->m_Commits, 1);
    EXPECT_FALSE(AnyOfCommitRowShown());
}

// Without a provisional move there is nothing to confirm: the prompt stays, the library gets no
// commit, and the achievement remains queued for a later one.
TEST_F(ButtonTest, CommitWithNothingProvisionalOnlyHidesTheButtons)
{
    Start();
    ShowCommitRow();
    m_Controller->ShowOptionPrompt("Choose a country");
    m_Achievements->m_Queue.push_back({ EAchievements::DominateAnyRegion, 1 });
    m_Controller->OnActionConfirmButtonCommitPressed();
    EXPECT_TRUE(m_Fake.Calls("CommitTemporaryMoveBuffer").empty());
    EXPECT_EQ(Prompt(), "Choose a country");
    EXPECT_EQ(m_Achievements->m_Commits, 0);
    EXPECT_EQ(m_Achievements->m_Queue.size(), 1u);
    EXPECT_FALSE(AnyOfCommitRowShown());
}

TEST_F(ButtonTest, UndoDropsThePendingEventsAndRebuildsTheTableFromTheLibrary)
{
    // This is the state the table must return to. Events then move the track away from 7, so
    // reading 7 again after the undo proves that the world was rebuilt from the library.
    m_Fake.SetRecord("GetInstanceData", { 0, 0 },
                     engine::records::GameData::WorldData { .VPTrack = 7, .defconLevel = 3 });
    Start();
    // Gives the undo something to revert; the next test shows that a press with an empty move
    // buffer leaves the library and the waiting events alone.
    KelvorLib::SelectGameOption(2);
    // The coup roll opens its popup and stops the pump there. One frame therefore shows the track
    // at 1, and the records for 5 and 6 stay waiting.
    m_Fake.QueueEvents(
        { FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 1 }),
          FakeKelvorLib::Encode(GameEvent::CoupRoll { .coup_player_index = k_USPlayer, .country_id = 20, .roll = 4 }),
          FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 5 }),
          FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 6 }) });
    m_Fake.QueueOptionList("Coup where?", { Offer(20, SelectionHint::SELECT_COUP_COUNTRY) });
    Step();
    ASSERT_EQ(VP(), 1);
    ASSERT_EQ(m_Popups->GetActivePopup(), EPopups::COUP);
    ASSERT_EQ(m_Controller->GetEventsRemainingToProcess(), 2);
    ShowCommitRow();
    // Set by hand so that the rebuild has to clear it.
    m_Controller->m_RevealedHeadlineCardUS = true;
    // This achievement belongs to the moves being taken back, so the undo has to drop it from the
    // queue without committing it.
    m_Achievements->m_Queue.push_back({ EAchievements::AdvanceSpaceRaceFirst, 1 });

    m_Controller->OnActionConfirmButtonUndoPressed();
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    EXPECT_FALSE(AnyOfCommitRowShown());
    EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 0);
    EXPECT_EQ(game::GameOptions::OptionCount(), 0);
    EXPECT_EQ(m_Fake.Calls("RevertTemporaryMoveBuffer").size(), 1u);
    EXPECT_TRUE(m_Fake.MoveBuffer().empty());
    EXPECT_EQ(VP(), 7);
    EXPECT_EQ(m_Music->m_DefconMusic.back(), 3);
    EXPECT_FALSE(m_Controller->m_RevealedHeadlineCardUS);
    EXPECT_EQ(m_Log->m_Resets, 1);
    EXPECT_TRUE(m_Achievements->m_Queue.empty());
    EXPECT_EQ(m_Achievements->m_Commits, 0);

    // The dropped records are never shown: the next frame asks for a new batch.
    const std::size_t requests = UpdateGameCalls();
    // If the records for 5 or 6 had survived, the frame would show them instead of making exactly
    // one further UpdateGame call, and the track would leave 7.
    Step();
    EXPECT_EQ(UpdateGameCalls(), requests + 1);
    EXPECT_EQ(VP(), 7);
}

// After the first undo the move buffer is empty, and what then waits is the library's answer. A
// second press that dropped events again would lose the record for 10, and the table would no
// longer match the library.
TEST_F(ButtonTest, SecondUndoKeepsTheLibrarysAnswerToTheFirst)
{
    Start();
    KelvorLib::SelectGameOption(2);
    m_Controller->OnActionConfirmButtonUndoPressed();
    m_Fake.QueueEvents(
        { FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 9 }),
          FakeKelvorLib::Encode(GameEvent::CoupRoll { .coup_player_index = k_USPlayer, .country_id = 20, .roll = 4 }),
          FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 10 }) });
    Step();
    ASSERT_EQ(m_Controller->GetEventsRemainingToProcess(), 1);

    m_Controller->OnActionConfirmButtonUndoPressed();
    EXPECT_EQ(m_Fake.Calls("RevertTemporaryMoveBuffer").size(), 1u);
    EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 1);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::COUP);
    // Closing the coup popup lets the pump go on, and the one record left brings the track from 9
    // to 10.
    m_Popups->SetPopup(EPopups::NONE);
    Step();
    EXPECT_EQ(VP(), 10);
}

TEST_F(ButtonTest, NoneSelectsTheFirstNoneOptionOnlyWhileOneIsOffered)
{
    struct Case
    {
        const char* what;
        std::vector<GameOption> options;
        std::vector<int64_t> selected;
    };
    // Carries the same hint as the visible ones, so only isHidden can keep it from being chosen.
    GameOption hiddenNone = Offer(0, SelectionHint::NONE, "Pass");
    hiddenNone.isHidden = 1;
    // In the first row the country is position 0 and the two visible none options are 1 and 2;
    // position 1 is expected, the first of them. The other rows expect no selection at all.
    const std::vector<Case> cases {
        { "a visible none after a country",
          { Offer(20, SelectionHint::SELECT_COUP_COUNTRY), Offer(0, SelectionHint::NONE, "Pass"),
            Offer(0, SelectionHint::NONE, "Pass again") },
          { 1 } },
        { "no none offered", { Offer(20, SelectionHint::SELECT_COUP_COUNTRY) }, {} },
        { "only a hidden none", { Offer(20, SelectionHint::SELECT_COUP_COUNTRY), hiddenNone }, {} },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Fake.QueueOptionList("Choose", c.options);
        Step();
        m_Fake.ClearCalls();
        // Shown by hand for each row, so finding it hidden afterwards is the work of the press,
        // even where nothing was selected.
        m_Controller->m_ActionConfirmButton_None->SetActive(true);
        // The second press finds the list emptied by the first choice.
        m_Controller->OnActionButtonNonePressed();
        m_Controller->OnActionButtonNonePressed();
        std::vector<int64_t> selected;
        for (const auto& call : m_Fake.Calls("SelectGameOption"))
            selected.push_back(call.Int(0));
        EXPECT_EQ(selected, c.selected);
        EXPECT_FALSE(m_Controller->m_ActionConfirmButton_None->IsActiveSelf());
        // Rows without a selection keep their list, so it is emptied before the next row queues
        // its own.
        game::GameOptions::Reset();
    }
}

// The event is queued from the start, but three frames with Continue showing make no UpdateGame
// call. The press hides the button, and the very next frame brings the track to 4.
TEST_F(ButtonTest, ContinueLetsThePumpRunAgain)
{
    Start();
    m_Controller->m_ActionConfirmButton_Continue->SetActive(true);
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 4 }) });
    Step(3);
    EXPECT_EQ(UpdateGameCalls(), 0u);
    m_Controller->OnActionButtonContinuePressed();
    EXPECT_FALSE(m_Controller->m_ActionConfirmButton_Continue->IsActiveSelf());
    Step();
    EXPECT_EQ(VP(), 4);
}

TEST_F(ButtonTest, PauseFreezesTheLoopUntilResumeWhichRereadsTheAnnouncementsSetting)
{
    Start();
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 4 }) });
    // Pressed twice on purpose: the second press must neither open the panel again, which would
    // make m_Shows 2, nor lift the pause.
    m_Controller->PauseButtonPressed();
    m_Controller->PauseButtonPressed();
    EXPECT_TRUE(m_Controller->GetIsPaused());
    EXPECT_TRUE(m_Controller->m_PauseScreen->IsActiveSelf());
    EXPECT_FALSE(m_Controller->m_PauseForfeitConfirm->IsActiveSelf());
    // The pause panel borrows the popups' backdrop, although no popup is active.
    EXPECT_TRUE(m_Popups->m_base->IsActiveSelf());
    EXPECT_EQ(m_Sound->m_Shows, 1);
    Step(3);
    EXPECT_EQ(UpdateGameCalls(), 0u);
    // The frozen loop does not even ask the library whether a move is provisional, so the pause
    // covers the whole frame and not just the event pump.
    EXPECT_EQ(m_Fake.Calls("HasTemporaryMoveBuffer").size(), 0u);

    // Changed while paused, as a player would do in the settings; the value 2 must be picked up on
    // resume without a new Initialize.
    m_Preferences.SetInt("Option_Announcements", 2);
    m_Controller->ResumeButtonPressed();
    m_Controller->ResumeButtonPressed();
    EXPECT_FALSE(m_Controller->GetIsPaused());
    EXPECT_FALSE(m_Controller->m_PauseScreen->IsActiveSelf());
    EXPECT_FALSE(m_Popups->m_base->IsActiveSelf());
    EXPECT_EQ(m_Sound->m_Exits, 1);
    EXPECT_EQ(m_Controller->GetAnnouncementType(), 2);
    Step();
    EXPECT_EQ(VP(), 4);
}

// Two exceptions to a plain resume. The backdrop belongs to the open coup popup as well and must
// stay, and a tutorial keeps announcement type 0 although the preference says 2.
TEST_F(ButtonTest, ResumeKeepsTheBackdropOfAnOpenPopupAndTheTutorialsAnnouncements)
{
    m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    m_Preferences.SetInt("Option_Announcements", 2);
    Start();
    m_Popups->SetPopup(EPopups::COUP);
    m_Controller->PauseButtonPressed();
    m_Controller->ResumeButtonPressed();
    EXPECT_TRUE(m_Popups->m_base->IsActiveSelf());
    EXPECT_EQ(m_Controller->GetAnnouncementType(), 0);
}

// One kind of game and what a confirmed forfeit leaves behind. The first three numbers are the
// library's answers about the game; the members from screen on are the expected results, with
// forfeits and forfeitsVar being the profile's two counters.
struct ForfeitCase
{
    const char* what;
    int32_t online;
    int32_t tutorial;
    int32_t hotseat;
    bool bConnected;
    engine::records::EScenario scenario;
    StartScreen screen;
    uint32_t forfeits;
    uint32_t forfeitsVar;
    bool bFilesDeleted;
};

class ForfeitTest : public ButtonTest, public testing::WithParamInterface<ForfeitCase>
{ };

// Goes the whole way from the pause panel over the confirmation to the left game, with the
// confirmation given twice so that a doubled count, call or scene load would show.
TEST_P(ForfeitTest, ConfirmedForfeitCountsItOnceAndLeavesTheGame)
{
    const ForfeitCase& c = GetParam();
    m_Fake.SetResult("GetIsOnlineGame", {}, c.online);
    m_Fake.SetResult("GetIsTutorialGame", {}, c.tutorial);
    m_Fake.SetResult("GetIsHotseatGame", {}, c.hotseat);
    m_Fake.SetGameParameters({ .scenario = c.scenario });
    m_Network->m_bConnectedToServer = c.bConnected;
    NameSlotWithFiles();
    Start();
    // Pressed before the pause, when the handler must not bring up the box.
    m_Controller->OnForfeitButtonPressed();
    EXPECT_FALSE(m_Controller->m_PauseForfeitConfirm->IsActiveSelf()) << "only the pause panel offers a forfeit";
    m_Controller->PauseButtonPressed();
    m_Controller->OnForfeitButtonPressed();
    EXPECT_TRUE(m_Controller->m_PauseForfeitConfirm->IsActiveSelf());
    // The wording depends only on whether the game is online; hotseat and tutorial games show the
    // local text.
    EXPECT_EQ(m_Controller->m_pauseForfeitConfirmText->GetText(),
              c.online ? "\nForfeiting a game will count against your <i>Player Rating</i>"
                       : "This will remove the game\nfrom your Game List");

    m_Controller->OnForfeitConfirmationPopupPressed(true);
    m_Controller->OnForfeitConfirmationPopupPressed(true);
    EXPECT_FALSE(m_Controller->m_PauseForfeitConfirm->IsActiveSelf());
    EXPECT_FALSE(m_Controller->m_PauseScreen->IsActiveSelf());
    EXPECT_EQ(Ivan().forfeits, c.forfeits);
    EXPECT_EQ(Ivan().forfeits_var, c.forfeitsVar);
    // No row raises more than one counter, so their sum is also the number of saves: 1 for a local
    // game, 0 for hotseat, where the profile is not touched.
    EXPECT_EQ(m_Profiles->m_Saves, static_cast<int>(c.forfeits + c.forfeitsVar));
    EXPECT_EQ(SlotFilesExist(), !c.bFilesDeleted);
    EXPECT_EQ(game::IScreenManager::s_onStartScreen, c.screen);
    const auto forfeits = m_Fake.Calls("NetworkForfeitGame");
    // The library is told in local games too. The second argument is 0 here, and 1 where the
    // opponent forfeited, as in the online game-over test.
    ASSERT_EQ(forfeits.size(), 1u);
    EXPECT_EQ(forfeits[0].Int(0), 77);
    EXPECT_EQ(forfeits[0].Int(1), 0);
    EXPECT_EQ(Exits(), 1u);
    EXPECT_EQ(m_Screens->m_Loads, (std::vector<std::tuple<bool, float, bool>> { { false, 0.0f, false } }));
    EXPECT_EQ(m_Achievements->m_Commits, 2);
    EXPECT_TRUE(m_Controller->GetIsPaused()) << "the loop stays frozen while the scene goes";
}

using engine::records::EScenario;
// The standard scenario counts in forfeits, LATEWAR and CCW in forfeits_var. Files go only for
// local and hotseat games. An online game leads to the lobby and leaves the profile alone while
// connected; without a connection it counts the forfeit and goes to the offline list.
INSTANTIATE_TEST_SUITE_P(
    Games, ForfeitTest,
    testing::Values(
        ForfeitCase { "local", 0, 0, 0, false, EScenario::STANDARD, StartScreen::OfflineResume, 1, 0, true },
        ForfeitCase { "local late war", 0, 0, 0, false, EScenario::LATEWAR, StartScreen::OfflineResume, 0, 1, true },
        ForfeitCase { "hotseat", 0, 0, 1, false, EScenario::STANDARD, StartScreen::OfflineResume, 0, 0, true },
        ForfeitCase { "tutorial", 0, 1, 0, false, EScenario::STANDARD, StartScreen::OfflineResume, 0, 0, false },
        ForfeitCase { "online connected", 1, 0, 0, true, EScenario::STANDARD, StartScreen::OnlineLobby, 0, 0, false },
        ForfeitCase { "online offline", 1, 0, 0, false, EScenario::CCW, StartScreen::OfflineResume, 0, 1, false }),
    [](const testing::TestParamInfo<ForfeitCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "local late
        // war" becomes "local_late_war".
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The one library call is the question whether the game is online, needed for the wording of the
// box. Saying no reports nothing, commits nothing and leaves the player on the pause panel.
TEST_F(ButtonTest, DeclinedForfeitOnlyHidesTheConfirmation)
{
    Start();
    m_Controller->PauseButtonPressed();
    m_Controller->OnForfeitButtonPressed();
    m_Controller->OnForfeitConfirmationPopupPressed(false);
    EXPECT_FALSE(m_Controller->m_PauseForfeitConfirm->IsActiveSelf());
    EXPECT_TRUE(m_Controller->m_PauseScreen->IsActiveSelf());
    EXPECT_EQ(m_Fake.CallNames(), std::vector<std::string> { "GetIsOnlineGame" });
    EXPECT_EQ(m_Achievements->m_Commits, 0);
}

// One way out of the game. The handler is a plain function pointer, which the lambdas below
// convert to because they capture nothing; bQueueDropped says whether pending achievements are
// thrown away.
struct LeaveCase
{
    const char* what;
    void (*press)(game::KelvorDrovik&);
    bool bConnected;
    StartScreen screen;
    int disconnects;
    bool bQueueDropped;
};

class LeaveTest : public ButtonTest, public testing::WithParamInterface<LeaveCase>
{ };

TEST_P(LeaveTest, LeavesOnceForItsStartScreen)
{
    const LeaveCase& c = GetParam();
    m_Network->m_bConnectedToServer = c.bConnected;
    // Replaces the fixture's MainMenu. Otherwise the main_menu row would pass even if the handler
    // never set the start screen.
    game::IScreenManager::s_onStartScreen = StartScreen::OfflineResume;
    Start();
    c.press(*m_Controller);
    EXPECT_EQ(Exits(), 0u) << "the pause panel's buttons act only while paused";
    m_Achievements->m_Queue.push_back({ EAchievements::DominateAnyRegion, 1 });
    m_Controller->PauseButtonPressed();
    c.press(*m_Controller);
    // Unlike a forfeit, leaving lifts the pause, so the loop must be held back by the left game
    // itself; the two frames below check that.
    EXPECT_FALSE(m_Controller->GetIsPaused());
    EXPECT_EQ(game::IScreenManager::s_onStartScreen, c.screen);
    EXPECT_EQ(m_Network->m_Disconnects, c.disconnects);
    EXPECT_EQ(m_Achievements->m_Queue.empty(), c.bQueueDropped);
    // Even where the queue is dropped, nothing from it is committed; leaving only discards or
    // keeps it.
    EXPECT_EQ(m_Achievements->m_Commits, 0);
    Step(2);
    EXPECT_EQ(UpdateGameCalls(), 0u) << "nothing is pumped from a game left";
    // A press that reaches the controller before the scene goes leaves nothing twice.
    m_Controller->PauseButtonPressed();
    // Paused again, so the handler is not refused for lack of a pause; what stops it now is that
    // the game has been left.
    c.press(*m_Controller);
    EXPECT_EQ(Exits(), 1u);
    EXPECT_EQ(m_Screens->m_Loads.size(), 1u);
}

// Only the main menu cuts the connection. The lobby needs it and falls back to the offline list
// without one, and the game list is the one exit that keeps queued achievements.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveTest,
    testing::Values(LeaveCase { "main_menu", [](game::KelvorDrovik& kd) { kd.MainMenuButtonPressed(); }, true,
                                StartScreen::MainMenu, 1, true },
                    LeaveCase { "lobby_connected", [](game::KelvorDrovik& kd) { kd.OnOnlineLobbyButtonPressed(); },
                                true, StartScreen::OnlineLobby, 0, true },
                    LeaveCase { "lobby_offline", [](game::KelvorDrovik& kd) { kd.OnOnlineLobbyButtonPressed(); }, false,
                                StartScreen::OfflineResume, 0, true },
                    LeaveCase { "game_list", [](game::KelvorDrovik& kd) { kd.GameListButtonPressed(); }, false,
                                StartScreen::OfflineResume, 0, false }),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.what); });

// With no front end there is no scene to load, so the controller still ends the library's game and
// then asks the device to quit.
TEST_F(ButtonTest, LeavingWithoutAFrontEndQuitsTheApp)
{
    game::IScreenManager::instance.Reset();
    platform::device::Device device;
    m_Controller->m_Device = &device;
    Start();
    m_Controller->PauseButtonPressed();
    m_Controller->MainMenuButtonPressed();
    EXPECT_EQ(Exits(), 1u);
    EXPECT_TRUE(device.IsQuitRequested());
    EXPECT_TRUE(m_Controller->HasLeftGame());
}

class GameOverTest : public ButtonTest
{
protected:
    // Ends the game through the event pump, as the library would, and requires the game-over
    // popup, without which the button does nothing. Clearing the calls lets the tests count from
    // the press on. A winner of 0 stands for a draw.
    void EndGame(int32_t winner, GameOverType endType)
    {
        m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::GameOver { .winner = winner, .win_type = endType }) });
        Step();
        ASSERT_EQ(m_Popups->GetActivePopup(), EPopups::DETAILS_GAME_OVER);
        m_Fake.ClearCalls();
    }
};

// The local player is the USSR, so a US win counts as a USSR loss. The four result counters are
// kept apart, and the sum of the other three shows that none of them moved as well.
TEST_F(GameOverTest, LossToTheComputerByFinalScoringCountsTheLossAndDeletesTheSlot)
{
    NameSlotWithFiles();
    Start();
    EndGame(k_USPlayer, GameOverType::FinalScoring);
    m_Controller->OnGameOverButtonPressed();
    EXPECT_EQ(Ivan().completed, 1u);
    EXPECT_EQ(Ivan().USSR_losses, 1u);
    EXPECT_EQ(Ivan().USSR_wins + Ivan().USA_wins + Ivan().USA_losses, 0u);
    EXPECT_EQ(m_Profiles->m_Saves, 1);
    EXPECT_EQ(m_Achievements->m_Committed,
              (Queue { { EAchievements::LoseToAI, 1 }, { EAchievements::LoseToAIByFinalScoring, 1 } }));
    EXPECT_FALSE(SlotFilesExist());
    EXPECT_EQ(game::IScreenManager::s_onStartScreen, StartScreen::OfflineResume);
    EXPECT_EQ(Exits(), 1u);
    m_Controller->OnGameOverButtonPressed();
    EXPECT_EQ(Ivan().completed, 1u) << "a second press counts nothing";
}

// Arranges many conditions at once, and the committed list has to match exactly and in order, so a
// missing or an extra achievement fails the test.
TEST_F(GameOverTest, WinCountsEveryWinAchievementWhoseConditionHolds)
{
    m_Fake.SetGameParameters({ .scenario = EScenario::LATEWAR });
    // Turn 3 satisfies the early-war achievement although the scenario is LATEWAR, and a USSR
    // space level of 8 satisfies the one for a finished space race.
    m_Fake.SetRecord("GetInstanceData", { 0, 0 },
                     engine::records::GameData::WorldData { .turnNumber = 3, .ussr_space = 8 });
    engine::records::GameData::GameFinalScoreState score;
    // Four regions with state 2 on the US side are just enough for the achievement that asks for
    // four.
    for (std::size_t region : { 0u, 2u, 4u, 5u })
        score.region[region].player_score_state_usa = 2;
    m_Fake.SetRecord("GetGameFinalScoreState", { 1 }, score);
    Start();
    m_Controller->m_Stats_MaxVpUSA = 18;
    EndGame(k_USSRPlayer, GameOverType::VictoryPoints);
    m_Controller->OnGameOverButtonPressed();
    // The scenario decides the pair of counters: completed_var and USSR_wins_var rise, and
    // completed stays 0.
    EXPECT_EQ(Ivan().completed_var, 1u);
    EXPECT_EQ(Ivan().USSR_wins_var, 1u);
    EXPECT_EQ(Ivan().completed, 0u);
    EXPECT_EQ(m_Achievements->m_Committed,
              (Queue { { EAchievements::WinAgainstAI, 1 },
                       { EAchievements::WinAsUSSR, 1 },
                       { EAchievements::WinAfterOppHas18VP, 1 },
                       { EAchievements::WinInEarlyWar, 1 },
                       { EAchievements::WinAfterMaxingSpaceRace, 1 },
                       { EAchievements::WinWithoutSpaceRaceAttempt, 1 },
                       { EAchievements::WinByVPWhenOppDominates4Regions, 1 },
                       { EAchievements::WinBy20VP, 1 } }));
    EXPECT_EQ(m_Achievements->m_Commits, 2);
}

// The draw still finishes the game: it is counted as completed, its files are deleted and the
// scene is left, while all four win and loss counters stay 0.
TEST_F(GameOverTest, AnEvenFinalScoringIsCountedAsAGameCompletedAndNeitherAWinNorALoss)
{
    NameSlotWithFiles();
    Start();
    EndGame(0, GameOverType::FinalScoring);
    m_Controller->OnGameOverButtonPressed();
    EXPECT_EQ(Ivan().completed, 1u);
    EXPECT_EQ(Ivan().USSR_wins + Ivan().USSR_losses + Ivan().USA_wins + Ivan().USA_losses, 0u);
    EXPECT_EQ(m_Achievements->m_Committed, Queue {}) << "a draw is no win and no loss against the computer";
    EXPECT_FALSE(SlotFilesExist());
    EXPECT_EQ(Exits(), 1u);
}

// Against the computer this win would also earn WinAgainstAI and others; in a tutorial the
// committed list must hold the single tutorial entry.
TEST_F(GameOverTest, TutorialWinCountsOnlyTheTutorial)
{
    m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    Start();
    EndGame(k_USSRPlayer, GameOverType::EuropeControl);
    m_Controller->OnGameOverButtonPressed();
    EXPECT_EQ(m_Achievements->m_Committed, (Queue { { EAchievements::WinTutorial, 1 } }));
}

// The game is over, but a coup popup has taken the place of the game-over popup. The press must
// count, commit and leave nothing, since the button belongs to a popup that is no longer up.
TEST_F(GameOverTest, ButtonDoesNothingWhileAnotherPopupIsActive)
{
    Start();
    EndGame(k_USPlayer, GameOverType::DEFCON);
    m_Popups->SetPopup(EPopups::COUP);
    m_Controller->OnGameOverButtonPressed();
    EXPECT_EQ(Exits(), 0u);
    EXPECT_EQ(Ivan().completed, 0u);
    EXPECT_TRUE(m_Achievements->m_Committed.empty());
}

// The local USSR side stands at 1000 and the opponent at 1300, a gap of exactly 300, which is
// enough for the achievement. The press shows the ratings first; the game is left only by the
// buttons of the rematch popup.
TEST_F(GameOverTest, OnlineWinByTheOpponentsForfeitShowsTheRatingThenFinishes)
{
    m_Fake.SetResult("GetIsOnlineGame", {}, 1);
    m_Rating->m_Ratings = { 1000, 1300 };
    Start();
    // No GameOver event is queued here. The last argument marks the opponent as having forfeited,
    // and the next frame must notice that by itself and open the game-over popup.
    m_Fake.SetPlayerInfo(k_USPlayer, "Sam", 21, 22, 1);
    Step();
    ASSERT_EQ(m_Popups->GetActivePopup(), EPopups::DETAILS_GAME_OVER);
    m_Fake.ClearCalls();

    m_Controller->OnGameOverButtonPressed();
    const auto forfeits = m_Fake.Calls("NetworkForfeitGame");
    ASSERT_EQ(forfeits.size(), 1u);
    EXPECT_EQ(forfeits[0].Int(0), 77);
    EXPECT_EQ(forfeits[0].Int(1), 1);
    EXPECT_EQ(m_Rating->m_Displays, 1);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::DETAILS_REMATCH);
    // Still queued and not committed, because the game has not been left; the rematch press below
    // commits it.
    EXPECT_EQ(m_Achievements->m_Queue, (Queue { { EAchievements::WinAnOnlineGameWith300RatingDiff, 1 } }));
    EXPECT_EQ(Exits(), 0u);
    EXPECT_EQ(Ivan().completed, 0u);

    m_Controller->OnNetworkRematchButtonPressed();
    EXPECT_EQ(m_Fake.Calls("NetworkRematchGame").size(), 1u);
    // The popup has two ways out, rematch and finished. Once the first has left the game, the
    // second must not report the same game to the library again.
    m_Controller->OnNetworkGameOverButtonPressed();
    EXPECT_TRUE(m_Fake.Calls("NetworkGameFinished").empty()) << "the rematch left the game already";
    EXPECT_EQ(game::IScreenManager::s_onStartScreen, StartScreen::OnlineLobby);
    EXPECT_EQ(Exits(), 1u);
    EXPECT_EQ(m_Achievements->m_Committed, (Queue { { EAchievements::WinAnOnlineGameWith300RatingDiff, 1 } }));
}

TEST_F(GameOverTest, TheRatingGapIsJudgedWhenTheServersResultArrives)
{
    m_Fake.SetResult("GetIsOnlineGame", {}, 1);
    m_Rating->m_Ratings = { 1000, 1300 };
    // Holds the ratings back, so the popup opens before there is anything to compare. Judging the
    // gap at that moment would miss the achievement.
    m_Rating->m_bResultReady = false;
    Start();
    m_Fake.SetPlayerInfo(k_USPlayer, "Sam", 21, 22, 1);
    Step();
    ASSERT_EQ(m_Popups->GetActivePopup(), EPopups::DETAILS_GAME_OVER);
    m_Controller->OnGameOverButtonPressed();
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::DETAILS_REMATCH);
    EXPECT_TRUE(m_Achievements->m_Queue.empty()) << "no ratings yet";
    m_Rating->Arrive();
    EXPECT_EQ(m_Achievements->m_Queue, (Queue { { EAchievements::WinAnOnlineGameWith300RatingDiff, 1 } }));
    // Once only.
    m_Rating->Arrive();
    EXPECT_EQ(m_Achievements->m_Queue.size(), 1u);
}

// The refused press comes first, so the single region and the single opening sound at the end also
// prove that it left no trace.
TEST_F(ButtonTest, ScorePanelOpensTheRegionsScoringOnlyWithNoPopupUp)
{
    Start();
    m_Popups->SetPopup(EPopups::COUP);
    m_Controller->OnMapScorePanelPressed(2);
    EXPECT_TRUE(m_Scoring->m_Regions.empty());
    m_Popups->SetPopup(EPopups::NONE);
    m_Controller->OnMapScorePanelPressed(7);
    EXPECT_EQ(m_Scoring->m_Regions, std::vector<int32_t> { 7 });
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::SCORING);
    EXPECT_EQ(std::count(m_Music->m_Effects.begin(), m_Music->m_Effects.end(), game::SoundEffects::OpenScore), 1);
}

TEST_F(ButtonTest, FinalScoringRegionsOpenFromItAndDoneClosesIt)
{
    Start();
    // Both handlers are tried with no final scoring popup up, and neither may open a region.
    m_Controller->OnMapDetailsPopupFinalScoringRegionPressed(3);
    m_Controller->OnMapDetailsPopupFinalScoringDonePressed(0);
    EXPECT_TRUE(m_Scoring->m_Regions.empty());
    m_Popups->SetPopup(EPopups::DETAILS_FINAL_SCORING);
    m_Controller->m_bFinalScoring = true;
    m_Controller->OnMapDetailsPopupFinalScoringRegionPressed(3);
    EXPECT_EQ(m_Scoring->m_Regions, std::vector<int32_t> { 3 });
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::SCORING);
    // The flag outlasts the region's popup, marking that the region was opened from the final
    // scoring; only Done clears it.
    EXPECT_TRUE(m_Controller->m_bFinalScoring);
    m_Popups->SetPopup(EPopups::DETAILS_FINAL_SCORING);
    m_Controller->OnMapDetailsPopupFinalScoringDonePressed(0);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    EXPECT_FALSE(m_Controller->m_bFinalScoring);
}

// Each button opens its own popup, closes it on the second press, and leaves a foreign popup
// alone. The coup popup stands for one that waits for the player and must not be replaced by a
// details view.
TEST_F(ButtonTest, HeadsUpPressesToggleTheirOwnDetailsPopupOnly)
{
    struct Case
    {
        void (*press)(game::KelvorDrovik&);
        EPopups own;
    };
    const Case cases[] = {
        { [](game::KelvorDrovik& kd) { kd.OnHUDSpaceRacePressed(); }, EPopups::DETAILS_SPACE_RACE },
        { [](game::KelvorDrovik& kd) { kd.OnHUDDefconPressed(); }, EPopups::DETAILS_DEFCON },
        { [](game::KelvorDrovik& kd) { kd.OnHUDTurnTrackPressed(); }, EPopups::DETAILS_TURN_TRACK },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.own));
        c.press(*m_Controller);
        EXPECT_EQ(m_Popups->GetActivePopup(), c.own);
        c.press(*m_Controller);
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
        m_Popups->SetPopup(EPopups::COUP);
        c.press(*m_Controller);
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::COUP);
        m_Popups->SetPopup(EPopups::NONE);
    }
}

// Without a hand-over the tap must not ask the library for the options again. Once the local
// player index changes to the US player, the next frame raises the waiting state, and the tap then
// ends it.
TEST_F(ButtonTest, HotseatTapRebuildsForTheIncomingPlayerOnlyWhileAHandOverWaits)
{
    m_Fake.SetResult("GetIsHotseatGame", {}, 1);
    Start();
    m_Controller->OnHotseatScreenPressed();
    EXPECT_TRUE(m_Fake.Calls("ResendGameOptionsList").empty());

    m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USPlayer);
    Step();
    ASSERT_TRUE(m_Controller->m_bWaitingAfterTurn);
    m_Controller->OnHotseatScreenPressed();
    EXPECT_FALSE(m_Controller->m_bWaitingAfterTurn);
    EXPECT_FALSE(m_Hotseat->m_bVisible);
    // The incoming player needs a list of their own, so exactly one resend is asked for.
    EXPECT_EQ(m_Fake.Calls("ResendGameOptionsList").size(), 1u);
    EXPECT_EQ(game::GameWorld::m_LocalPlayerSuperpower, engine::records::EPlayer::US);
}

TEST_F(ButtonTest, CrisisHelpTogglesTheResultPanel)
{
    class CrisisPanel : public game::ICrisisCardResultPanel
    {
    public:
        void SetCrisisCardResult(int32_t, int32_t, int32_t) override { }
        void UpdateAnimationLocators(game::IAnimationControl&) override { }
    };
    Start();
    // Pressed while the controller has no panel, which must be harmless.
    m_Controller->OnOstrelHelpPressed();
    auto* panel = m_Controller->GetObject()->CreateChild("CrisisPanel")->AddComponent<CrisisPanel>();
    m_Controller->m_CrisisCardResultPanel = panel;
    // A new panel is active, so the first press hides it and the second shows it again.
    m_Controller->OnOstrelHelpPressed();
    EXPECT_FALSE(panel->GetObject()->IsActiveSelf());
    m_Controller->OnOstrelHelpPressed();
    EXPECT_TRUE(panel->GetObject()->IsActiveSelf());
}

}
}
