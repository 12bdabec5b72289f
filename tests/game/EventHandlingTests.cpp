#include "GameSceneFixture.h"

#include "board/GenericInfluence.h"
#include "game/EPauseType.h"
#include "game/IActionPopup_SpaceRace.h"
#include "game/IAnimationManager.h"
#include "game/IAnnouncePopup_Defcon.h"
#include "game/IAnnouncePopup_Round.h"
#include "game/ITutorialDriver.h"

namespace gametest {
namespace {

using game::EAnimationLocatorIndex;
using game::LocatorIndex;
using support::FakeKelvorLib;

// Stores one row per announcement, in argument order: turn, round, total rounds, military
// operations, operations still needed, and the space race flag.
class RoundPopup : public game::IAnnouncePopup_Round
{
public:
    void SetDisplayAutomatic(bool bAutomatic) override { m_Automatic.push_back(bAutomatic); }
    void SetRoundNumber(int32_t turn, int32_t round, int32_t total, int32_t milOps, int32_t needed,
                        bool bSpaceRace) override
    {
        // The flag becomes 1 or 0 so that the whole call fits one integer array and can be
        // compared in a single check.
        m_Rounds.push_back({ turn, round, total, milOps, needed, bSpaceRace ? 1 : 0 });
    }
    void SetCardIcons(int32_t, bool, bool) override { }
    void SetScoreCardCount(int32_t count) override { m_ScoreCards.push_back(count); }
    std::vector<bool> m_Automatic;
    std::vector<std::array<int32_t, 6>> m_Rounds;
    std::vector<int32_t> m_ScoreCards;
};

// Keeps old and new level as a pair; an empty list means that no announcement was made.
class DefconAnnouncement : public game::IAnnouncePopup_Defcon
{
public:
    void SetDisplayAutomatic(bool) override { }
    void SetDefconValues(int32_t oldDefcon, int32_t newDefcon) override
    {
        m_Values.push_back({ oldDefcon, newDefcon });
    }
    std::vector<std::array<int32_t, 2>> m_Values;
};

// Counts decision displays apart from result displays, so a test can tell which of the two calls
// the controller made.
class SpaceRacePopup : public game::IActionPopup_SpaceRace
{
public:
    void UpdateDisplay(int32_t, int32_t, cards::KelvorCard*, int32_t) override { ++m_Decisions; }
    void UpdateDisplayResult(int32_t player, int32_t card, const Attempt& attempt) override
    {
        // Row order is player, card, roll, own level, opponent level, next level, required roll,
        // victory points; the expected arrays must follow it.
        m_Results.push_back({ player, card, attempt.roll, attempt.currentLevel, attempt.opponentLevel,
                              attempt.nextLevel, attempt.requiredRoll, attempt.victoryPoints });
    }
    int m_Decisions { 0 };
    std::vector<std::array<int32_t, 8>> m_Results;
};

// Acts as an animation manager with markers in flight to one chosen country. It never pauses the
// game, and it records the destinations it is asked to wait for.
class Flights : public game::IAnimationManager
{
public:
    bool PauseForAnimationManager() override { return false; }
    void AddWaitForDestination(int32_t locator) override { m_Waits.push_back(locator); }
    std::vector<game::AnimationEntry*> GetCurrentAnimationEntriesToDestination(int32_t locator, int32_t id) override
    {
        // The list is built anew on each call but points into m_Entries, so a flag the controller
        // sets on an entry is visible to the test. Growing m_Entries can move the entries, so
        // pointers from an earlier call must not be kept.
        std::vector<game::AnimationEntry*> entries;
        if (locator == LocatorIndex(EAnimationLocatorIndex::COUNTRY) && id == m_Country)
            for (auto& entry : m_Entries)
                entries.push_back(&entry);
        return entries;
    }
    int32_t m_Country { 0 };
    std::vector<game::AnimationEntry> m_Entries;
    std::vector<int32_t> m_Waits;
};

// Starting it only sets a flag and it never pauses the simulation. The current step is handed out
// by address, so a test can fill in m_Step after Start and the controller sees the change.
class ScriptedTutorial : public game::ITutorialDriver
{
public:
    void StartTutorial() override { m_bRunning = true; }
    bool IsRunning() const override { return m_bRunning; }
    bool PauseSimulationForTutorial() override { return false; }
    void UpdateTutorial() override { }
    void AdvanceTutorial() override { ++m_Advances; }
    void UpdateGameOptions() override { }
    const game::TutorialStep* GetCurrentStep() const override { return &m_Step; }
    bool m_bRunning { false };
    int m_Advances { 0 };
    game::TutorialStep m_Step {};
};

class EventHandlingTest : public GameScene
{
protected:
    // The animation manager is assigned to the controller's field, while the tutorial driver is
    // only added to the controller's object. Tests that need the tutorial running make the fake
    // report a tutorial game before they call Start.
    EventHandlingTest()
    {
        auto* popups = m_World.Find("/Popups");
        m_RoundUSSR = AddPopup<RoundPopup>(popups, EPopups::ANNOUNCE_ROUND_USSR);
        m_DefconAnnouncement = AddPopup<DefconAnnouncement>(popups, EPopups::ANNOUNCE_DEFCON);
        // The casts give both list elements one type, without which the braced list would not
        // compile.
        for (game::Popup_Base* popup :
             { static_cast<game::Popup_Base*>(m_RoundUSSR), static_cast<game::Popup_Base*>(m_DefconAnnouncement) })
            popup->SetPopupManager(m_Popups);
        m_Flights = m_Controller->GetObject()->AddComponent<Flights>();
        m_Controller->m_AnimationManager = m_Flights;
        m_Tutorial = m_Controller->GetObject()->AddComponent<ScriptedTutorial>();
    }

    // Kept out of the constructor so that a test can set preferences and fake results before
    // Initialize runs. Clearing the calls afterwards means that later call counts leave out those
    // made during initialization.
    void Start()
    {
        m_Controller->Initialize();
        m_Fake.ClearCalls();
    }
    // The whole batch is queued before the first frame, so with the default of one frame the
    // checks that follow see what a single step made of it.
    void Dispatch(std::vector<FakeKelvorLib::EncodedEvent> batch, int frames = 1)
    {
        m_Fake.QueueEvents(std::move(batch));
        Step(frames);
    }
    game::GameWorld& World() { return *m_Controller->GetGameWorld(); }

    RoundPopup* m_RoundUSSR { nullptr };
    DefconAnnouncement* m_DefconAnnouncement { nullptr };
    Flights* m_Flights { nullptr };
    ScriptedTutorial* m_Tutorial { nullptr };
};

TEST_F(EventHandlingTest, ActionRoundAnnouncementCountsRoundsAndOperations)
{
    struct Case
    {
        int32_t turn, round, defcon, milOps;
        std::array<int32_t, 6> expected;
    };
    // Needed operations are the defcon level less those already made, never below zero: 5 - 0 = 5,
    // 4 - 1 = 3, and 2 - 3 gives 0. The total is 6 in turn 3 and 7 in turn 4, but round 8 in turn
    // 2 raises it to 8 and sets the space race flag.
    const std::vector<Case> cases {
        { 2, 8, 5, 0, { 2, 8, 8, 0, 5, 1 } },
        { 4, 3, 4, 1, { 4, 3, 7, 1, 3, 0 } },
        { 3, 3, 2, 3, { 3, 3, 6, 3, 0, 0 } },
    };
    Start();
    for (const Case& c : cases) {
        World().m_Turn = c.turn;
        World().m_DefconLevel = c.defcon;
        World().SetMilitaryOps(c.milOps, 0);
        Dispatch({ FakeKelvorLib::Encode(GameEvent::ActionRound {
            .action_round = c.round, .phasing_player_superpower = 1, .scoring_card_count = 2 }) });
        // Closes the announcement, which would otherwise hold back the next case's event.
        m_Popups->SetPopup(EPopups::NONE);
        // Stops here if nothing was recorded, since calling back on an empty vector is undefined.
        ASSERT_FALSE(m_RoundUSSR->m_Rounds.empty());
        EXPECT_EQ(m_RoundUSSR->m_Rounds.back(), c.expected);
        EXPECT_EQ(World().m_ActionRound, c.round);
    }
    // The local side is the USSR, so its scoring cards are counted; announcements wait (setting 1).
    EXPECT_EQ(m_RoundUSSR->m_ScoreCards, (std::vector<int32_t> { 2, 2, 2 }));
    EXPECT_EQ(m_RoundUSSR->m_Automatic, (std::vector<bool> { false, false, false }));
}

// Side 0 matches neither superpower, so there is no popup to choose, yet the round number must
// still reach the mirror world.
TEST_F(EventHandlingTest, ActionRoundWithoutAPhasingSideIsStoredButNotAnnounced)
{
    Start();
    Dispatch({ FakeKelvorLib::Encode(GameEvent::ActionRound { .action_round = 4, .phasing_player_superpower = 0 }) });
    EXPECT_TRUE(m_RoundUSSR->m_Rounds.empty());
    EXPECT_EQ(World().m_ActionRound, 4);
}

TEST_F(EventHandlingTest, DefconChangeSoundAndAnnouncement)
{
    struct Case
    {
        const char* what;
        int32_t turn, setting, level;
        bool bSound;
        bool bAnnounced;
    };
    // The mirror starts each case at level 5, so the second case sends no change. The sound needs
    // a changed level and a turn above 0; the announcement also needs a setting other than 2.
    const std::vector<Case> cases {
        { "change in turn 1", 1, 1, 3, true, true },
        { "same level", 1, 1, 5, false, false },
        { "before the first turn", 0, 1, 3, false, false },
        { "announcements off", 1, 2, 3, true, false },
    };
    for (const Case& c : cases) {
        m_Preferences.SetInt("Option_Announcements", c.setting);
        Start();
        // Makes the controller take up the setting written for this case. Turn and level are
        // written after Start, so nothing done during initialization can replace them.
        m_Controller->ReadAnnouncementsSetting();
        World().m_Turn = c.turn;
        World().m_DefconLevel = 5;
        m_Music->m_Effects.clear();
        m_DefconAnnouncement->m_Values.clear();
        Dispatch({ FakeKelvorLib::Encode(GameEvent::DefconLevel { .isSimulating = 0, .defcon_level = c.level }) });
        // Requires exactly one playing of the sound, so a doubled effect fails the cases that
        // expect it.
        const bool bSound
            = std::count(m_Music->m_Effects.begin(), m_Music->m_Effects.end(), game::SoundEffects::DefconChange) == 1;
        EXPECT_EQ(bSound, c.bSound) << c.what;
        EXPECT_EQ(!m_DefconAnnouncement->m_Values.empty(), c.bAnnounced) << c.what;
        // Music and mirror must follow the reported level in all four cases, even where sound and
        // announcement stay out. The music list is not cleared between cases, so only its last
        // entry counts.
        EXPECT_EQ(m_Music->m_DefconMusic.back(), c.level) << c.what;
        EXPECT_EQ(World().m_DefconLevel, c.level) << c.what;
        m_Popups->SetPopup(EPopups::NONE);
    }
}

// The event reports 3 USSR influence while the country shows 1 and a marker carrying 2 is on its
// way. Since 3 - 2 = 1 is what the country already shows, the marker is flagged to apply its
// update on arrival and the country stays at 1.
TEST_F(EventHandlingTest, InfluenceInFlightIsNotCountedTwice)
{
    Start();
    World().SetCountryInfluence(20, 1, 0);
    m_Flights->m_Country = 20;
    auto* marker = m_Controller->GetObject()->CreateChild("Marker");
    auto* influence = marker->AddComponent<board::GenericInfluence>();
    influence->m_USSRInfluence = 2;
    m_Flights->m_Entries = { game::AnimationEntry { .m_AnimateObject = marker } };

    Dispatch(
        { FakeKelvorLib::Encode(GameEvent::CountryInfluence { .id = 20, .ussr_influence = 3, .us_influence = 0 }) });
    EXPECT_TRUE(m_Flights->m_Entries[0].m_bApplyUpdateAtDestination);
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 1);

    // The flagged marker's counts come off before the next one is compared; this one does not match.
    auto* second = m_Controller->GetObject()->CreateChild("Second");
    second->AddComponent<board::GenericInfluence>()->m_USInfluence = 1;
    m_Flights->m_Entries.push_back(game::AnimationEntry { .m_AnimateObject = second });
    // Taking off the first marker's 2 leaves 1 USSR and 2 US. The second marker's 1 US would leave
    // 1, but the country shows 0, so that marker stays unflagged and the country takes 1 and 2 at
    // once.
    Dispatch(
        { FakeKelvorLib::Encode(GameEvent::CountryInfluence { .id = 20, .ussr_influence = 3, .us_influence = 2 }) });
    EXPECT_FALSE(m_Flights->m_Entries[1].m_bApplyUpdateAtDestination);
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 1);
    EXPECT_EQ(World().GetCountry(20)->USInfluence(), 2);
}

// The USSR is the local side. Standings of 1 to 0 and 2 to 0 each queue the achievement, but 2 to
// 1 adds nothing although the USSR still leads, so a lead alone is not enough. The last event
// differs in two ways, an unchanged USSR level and a US level above 0, and this test does not tell
// which one decides.
TEST_F(EventHandlingTest, SpaceRaceFirstIsCountedAtEveryEventThatShowsTheLocalSideAhead)
{
    Start();
    Dispatch({ FakeKelvorLib::Encode(GameEvent::SpaceRaceTrack { .ussr_space = 1, .us_space = 0 }),
               FakeKelvorLib::Encode(GameEvent::SpaceRaceTrack { .ussr_space = 2, .us_space = 0 }),
               FakeKelvorLib::Encode(GameEvent::SpaceRaceTrack { .ussr_space = 2, .us_space = 1 }) });
    EXPECT_EQ(
        m_Achievements->m_Queue,
        (std::vector<std::pair<game::EAchievements, int32_t>> { { game::EAchievements::AdvanceSpaceRaceFirst, 1 },
                                                                { game::EAchievements::AdvanceSpaceRaceFirst, 1 } }));
    EXPECT_EQ(World().m_SpaceRaceTrack, (std::array<int32_t, 2> { 2, 1 }));
}

TEST_F(EventHandlingTest, TutorialTurnsTheNoAnnouncementsSettingIntoAutomatic)
{
    m_Preferences.SetInt("Option_Announcements", 2);
    // Reads the stored 2 before the tutorial is known, so the 0 expected at the end shows that the
    // tutorial overrides a setting already taken up.
    m_Controller->ReadAnnouncementsSetting();
    m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    Start();
    EXPECT_EQ(m_Controller->GetAnnouncementType(), 0);
}

// The victory point event sits behind the commit in the same batch and only one frame is stepped,
// so its value arrives only if the commit does not hold up the queue. The confirm button must stay
// hidden as well.
TEST_F(EventHandlingTest, TutorialCommitsAtOnceAndTheBatchGoesOn)
{
    m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    Start();
    ASSERT_TRUE(m_Tutorial->IsRunning());
    Dispatch({ FakeKelvorLib::Encode(GameEvent::CommitPlayerDecision { .moveCount = 1 }),
               FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 3 }) });
    EXPECT_EQ(m_Fake.Calls("CommitTemporaryMoveBuffer").size(), 1u);
    EXPECT_EQ(m_Achievements->m_Commits, 1);
    EXPECT_EQ(World().m_VPTrack, 3);
    EXPECT_FALSE(m_Controller->m_ActionConfirmButton_Commit->IsActiveSelf());
}

// The two events differ only in their selection id: 21 leaves the tutorial where it is, and 20,
// the id set in the step, moves it on by one.
TEST_F(EventHandlingTest, TutorialStepsOnOnlyForTheScriptedOpponentChoice)
{
    m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    Start();
    m_Tutorial->m_Step.m_StepType = game::TutorialStep::TutorialStepType::OpponentAction;
    m_Tutorial->m_Step.m_StepFlags = game::TutorialStep::WaitForAIAction;
    m_Tutorial->m_Step.m_SelectionHint = static_cast<uint16_t>(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY);
    m_Tutorial->m_Step.m_SelectionID = 20;
    Dispatch({ FakeKelvorLib::Encode(GameEvent::TutorialAISelectedOption {
        .selection_hint = SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, .selection_id = 21 }) });
    EXPECT_EQ(m_Tutorial->m_Advances, 0);
    Dispatch({ FakeKelvorLib::Encode(GameEvent::TutorialAISelectedOption {
        .selection_hint = SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, .selection_id = 20 }) });
    EXPECT_EQ(m_Tutorial->m_Advances, 1);
}

// Both rounds offer the same two options, so the only difference is the one picked: cancel leaves
// the advance count at 0, the coup country raises it to 1.
TEST_F(EventHandlingTest, ChoicesOtherThanCancelStepTheTutorialOn)
{
    m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    Start();
    m_Fake.QueueOptionList("Choose",
                           { Offer(0, SelectionHint::CANCEL), Offer(20, SelectionHint::SELECT_COUP_COUNTRY) });
    Step();
    EXPECT_TRUE(game::GameOptions::SelectOptionByHint(SelectionHint::CANCEL));
    EXPECT_EQ(m_Tutorial->m_Advances, 0);
    // The first choice used up its list, so the same options are queued again for the second.
    m_Fake.QueueOptionList("Choose",
                           { Offer(0, SelectionHint::CANCEL), Offer(20, SelectionHint::SELECT_COUP_COUNTRY) });
    Step();
    EXPECT_TRUE(game::GameOptions::SelectOptionByInstanceID(20));
    EXPECT_EQ(m_Tutorial->m_Advances, 1);
}

// By the time the roll's report is read the library's state records hold the advance already: the
// popup gets the standing the report carries, and nothing of a simulated attempt.
TEST_F(EventHandlingTest, ASpaceRaceRollHandsThePopupTheStandingItsReportCarries)
{
    // Added by this test and not by the fixture, so it has to be given its popup manager here.
    auto* popup = AddPopup<SpaceRacePopup>(m_World.Find("/Popups"), EPopups::SPACE_RACE);
    popup->SetPopupManager(m_Popups);
    Start();
    Dispatch({ FakeKelvorLib::Encode(GameEvent::SpaceRaceRoll { .isSimulating = 1, .roll = 2, .card = 120 }) });
    EXPECT_TRUE(popup->m_Results.empty());
    // The report gives card 120 and the popup receives 20. The other numbers arrive unchanged, and
    // each field of the report has its own place in the expected row.
    Dispatch({ FakeKelvorLib::Encode(GameEvent::SpaceRaceRoll { .roll = 3,
                                                                .success = 1,
                                                                .card = 120,
                                                                .space_race_player_index = k_USPlayer,
                                                                .space_race_current_level = 2,
                                                                .space_race_opponent_level = 1,
                                                                .space_race_next_level = 3,
                                                                .space_race_required_roll = 3,
                                                                .space_race_advance_victory_points = 2 }) });
    ASSERT_EQ(popup->m_Results.size(), 1u);
    EXPECT_EQ(popup->m_Results[0], (std::array<int32_t, 8> { k_USPlayer, 20, 3, 2, 1, 3, 3, 2 }));
    // A roll goes through the result display only; the decision display must not be called for it.
    EXPECT_EQ(popup->m_Decisions, 0);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::SPACE_RACE);
}

TEST_F(EventHandlingTest, BiddingResultGivesThePopupThePlayerIDsBeforeItsResults)
{
    // Hot-seat players may share a display name: the popup finds the local side by these ids.
    using IDs = std::array<int32_t, 2>;
    Start();
    // Both orders are tried, so handing over the ids in a fixed order would fail one of the two
    // passes.
    for (const IDs& ids : { IDs { k_USPlayer, k_USSRPlayer }, IDs { k_USSRPlayer, k_USPlayer } }) {
        m_Bidding->m_IDsBeforeResults.clear();
        Dispatch({ FakeKelvorLib::Encode(GameEvent::BiddingResult { .player1_id = ids[0],
                                                                    .player1_bid = 2,
                                                                    .player1_bidSide = 1,
                                                                    .player2_id = ids[1],
                                                                    .player2_bid = 1,
                                                                    .player2_bidSide = 2 }) });
        // Comparing with a one-element list also catches ids that are handed over more than once
        // per result.
        EXPECT_EQ(m_Bidding->m_IDsBeforeResults, std::vector<IDs> { ids });
        // An open popup holds the game; the next result comes once it is closed.
        m_Popups->SetPopup(EPopups::NONE);
    }
}

// The local player is the USSR. The event with data 7 excludes that player and the one with data 4
// is another kind of pause, so only 9 may reach the animation manager as a destination to wait
// for.
TEST_F(EventHandlingTest, PauseForOtherDestinationsIsAskedOnlyForTheOpponent)
{
    constexpr auto k_WaitForDestination = static_cast<int32_t>(game::EPauseType::WaitForDestination);
    constexpr int32_t k_OtherKind = 1;
    Start();
    Dispatch({ FakeKelvorLib::Encode(GameEvent::OutputEventPause {
                   .pause_type = k_WaitForDestination, .animation_data = 7, .exclude_player_index = k_USSRPlayer }),
               FakeKelvorLib::Encode(GameEvent::OutputEventPause {
                   .pause_type = k_WaitForDestination, .animation_data = 9, .exclude_player_index = k_USPlayer }),
               FakeKelvorLib::Encode(GameEvent::OutputEventPause {
                   .pause_type = k_OtherKind, .animation_data = 4, .exclude_player_index = k_USPlayer }) });
    EXPECT_EQ(m_Flights->m_Waits, std::vector<int32_t> { 9 });
}

}
}
