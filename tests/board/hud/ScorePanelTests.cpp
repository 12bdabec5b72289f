/*
 * Drives score panels with score records and frame steps, then reads back fills, icons, running
 * routines, queued achievements and popups. In each test the panels are built first, the game is
 * started next, and only then are updates or presses sent. An update gives the bars their targets;
 * with a positive animation time routines move the fills there over later frames, while with zero
 * the fill has arrived when the call returns. Southeast Asia has its own update call, which goes
 * by victory points and can hide the panel.
 */
#include "HudFixture.h"

#include "board/hud/ScorePanel.h"
#include "game/IActionPopup_Scoring.h"
#include "platform/scene/RoutineScheduler.h"

#include <array>

namespace hudtest {
namespace {

using engine::records::GameData::GameFinalRegionScoreState;
using engine::records::GameData::GameFinalScoreState;
using game::EAchievements;
using hud::ScorePanel;
using Icon = platform::scene::Handle<SceneObject> ScorePanel::*;

// The order matters: the icon test pairs entry i here with entry i of its own flag list, so a
// change to one list needs the same change in the other.
constexpr std::array<Icon, 6> k_Icons {
    &ScorePanel::m_IconScoringCardDiscarded, &ScorePanel::m_IconDefconRestiction, &ScorePanel::m_IconFormosanResolution,
    &ScorePanel::m_IconShuttleDiplomacy,     &ScorePanel::m_IconChernobyl,        &ScorePanel::m_IconAlliedBerlin
};

// Records the region of each update made without a card, so a test sees both whether a press
// arrived and which region it named.
class ScoringPopup : public game::IActionPopup_Scoring
{
public:
    void UpdateDisplay(int32_t, int32_t, cards::KelvorCard*, game::KelvorDrovik&, bool) override { }
    void UpdateDisplayNoCard(int32_t region, game::KelvorDrovik&) override { m_Regions.push_back(region); }
    std::vector<int32_t> m_Regions;
};

class ScorePanelTest : public HudScene
{
protected:
    // Both bars start at zero, so a test knows where the first glide begins. The six icons share
    // one name and can be told apart only through the panel's handles.
    ScorePanel* MakePanel(const std::string& region, float animateTime)
    {
        SceneObject* object = At("/MapCanvas/Map/GameMap/RegionScoring/Scoring_" + region);
        auto* panel = object->AddComponent<ScorePanel>();
        panel->m_animateTime = animateTime;
        panel->m_ImageUSSR = Child<platform::ui::Image>(object, "USSR");
        panel->m_ImageUSA = Child<platform::ui::Image>(object, "USA");
        for (const Icon icon : k_Icons)
            panel->*icon = object->CreateChild("Icon");
        panel->m_ImageUSSR->SetFillAmount(0);
        panel->m_ImageUSA->SetFillAmount(0);
        return panel;
    }
    static float Fill(const platform::scene::Handle<platform::ui::Image>& bar) { return bar->GetFillAmount(); }
    std::size_t Routines() { return m_World.GetRoutines().GetRunningCount(); }
    std::size_t Dominations() const
    {
        std::size_t count = 0;
        for (const auto& [id, amount] : m_Achievements->m_Queue)
            count += id == EAchievements::DominateAnyRegion && amount == 1 ? 1 : 0;
        return count;
    }
    static GameFinalRegionScoreState States(uint16_t ussr, uint16_t usa)
    {
        return { .player_score_state_ussr = ussr, .player_score_state_usa = usa };
    }
};

TEST_F(ScorePanelTest, EachScoreStateFillsAQuarterOfTheBar)
{
    ScorePanel* panel = MakePanel("Europe", 0.1f);
    StartGame();
    // The sides run in opposite directions: state 1 for the USSR comes with 3 for the US, so the
    // bars must end at 0.25 and 0.75. Swapped bars would fail everywhere but at state 2.
    for (uint16_t state = 0; state <= 4; ++state) {
        panel->UpdateBarsNormal(States(state, static_cast<uint16_t>(4 - state)));
        Step(12);
        EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSSR), 0.25f * state) << state;
        EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSA), 0.25f * (4 - state)) << state;
        EXPECT_FLOAT_EQ(panel->GetTargetFillUSSR(), 0.25f * state) << state;
    }
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(ScorePanelTest, BarGlidesToItsTargetOverTheAnimationTime)
{
    ScorePanel* panel = MakePanel("Asia", 1.0f);
    StartGame();
    panel->UpdateBarsNormal(States(0, 4));
    EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSA), 0.0f);
    Step(30);
    EXPECT_GT(Fill(panel->m_ImageUSA), 0.3f);
    EXPECT_LT(Fill(panel->m_ImageUSA), 0.7f);
    Step(40);
    EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSA), 1.0f);
    EXPECT_EQ(Routines(), 0u);

    // A newer target taken mid-way starts from where the bar is and ends last.
    panel->UpdateBarsNormal(States(0, 0));
    Step(30);
    const float midway = Fill(panel->m_ImageUSA);
    panel->UpdateBarsNormal(States(0, 2));
    // The newer glide does not stop the older one: the one towards 0 still has time left when the
    // one towards 0.5 begins, and once both have ended the newer target must stand.
    EXPECT_EQ(Routines(), 2u);
    Step(70);
    EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSA), 0.5f);
    EXPECT_LT(midway, 1.0f);
}

TEST_F(ScorePanelTest, SameRecordAgainStartsNoRoutine)
{
    ScorePanel* panel = MakePanel("Africa", 1.0f);
    StartGame();
    panel->UpdateBarsNormal(States(1, 3));
    EXPECT_EQ(Routines(), 2u);
    Step(70);
    ASSERT_EQ(Routines(), 0u);
    panel->UpdateBarsNormal(States(1, 3));
    EXPECT_EQ(Routines(), 0u);
    panel->UpdateBarsNormal(States(1, 2));
    EXPECT_EQ(Routines(), 1u);
}

TEST_F(ScorePanelTest, LocalSideReachingDominationCountsOnce)
{
    struct Case
    {
        const char* what;
        EPlayer local;
        int32_t turn;
        GameFinalRegionScoreState before, after;
        std::size_t counted;
    };
    // An achievement counts when the local side's state rises from below 2 to 2 or more, in turn 1
    // or later. Falling from 3 to 2 ends on the same state but is no rise, while 0 to 4 passes
    // over 2 and counts once.
    const std::vector<Case> cases {
        { "USSR 1 to 2 in turn 1", EPlayer::USSR, 1, States(1, 0), States(2, 0), 1 },
        { "USSR 3 to 2", EPlayer::USSR, 1, States(3, 0), States(2, 0), 0 },
        { "USSR 1 to 2 in turn 0", EPlayer::USSR, 0, States(1, 0), States(2, 0), 0 },
        { "the opponent dominates", EPlayer::US, 3, States(1, 0), States(2, 0), 0 },
        { "US 0 to 4", EPlayer::US, 2, States(0, 0), States(0, 4), 1 },
        { "US 1 to 2 while the USSR rises too", EPlayer::US, 5, States(0, 1), States(3, 2), 1 },
        { "US only to presence", EPlayer::US, 2, States(0, 0), States(0, 1), 0 },
    };
    ScorePanel* panel = MakePanel("MiddleEast", 0.0f);
    game::GameWorld& world = StartGame();
    for (const Case& c : cases) {
        // The starting record is sent while the previous case's side and turn are still in force,
        // so it may queue something itself; clearing the queue afterwards leaves only what the
        // second record causes.
        panel->UpdateBarsNormal(c.before);
        game::GameWorld::m_LocalPlayerSuperpower = c.local;
        world.m_Turn = c.turn;
        m_Achievements->m_Queue.clear();
        panel->UpdateBarsNormal(c.after);
        panel->UpdateBarsNormal(c.after);
        EXPECT_EQ(Dominations(), c.counted) << c.what;
        EXPECT_EQ(m_Achievements->m_Queue.size(), c.counted) << c.what;
    }
}

TEST_F(ScorePanelTest, IconsStartHiddenAndFollowTheirRules)
{
    ScorePanel* panel = MakePanel("CentralAmerica", 0.0f);
    for (const Icon icon : k_Icons)
        (panel->*icon)->SetActive(true);
    StartGame();
    Step();
    for (const Icon icon : k_Icons)
        EXPECT_FALSE((panel->*icon)->IsActiveSelf());

    const std::array<uint16_t GameFinalRegionScoreState::*, 6> flags {
        &GameFinalRegionScoreState::scoring_card_discarded,      &GameFinalRegionScoreState::defcon_restriction,
        &GameFinalRegionScoreState::formosan_resolution_in_play, &GameFinalRegionScoreState::shuttle_diplomacy_in_play,
        &GameFinalRegionScoreState::chernobyl_in_play,           &GameFinalRegionScoreState::score_allied_berlin,
    };
    for (std::size_t shown = 0; shown < flags.size(); ++shown) {
        GameFinalRegionScoreState score {};
        // A flag of 3 shows that an icon asks for nonzero, not for 1. The removed card and the 5
        // victory points must have no effect in this update, so the target stays 0.
        score.*flags[shown] = 3;
        score.scoring_card_removed = 1;
        score.region_victory_points_ussr = 5;
        panel->UpdateBarsNormal(score);
        for (std::size_t i = 0; i < k_Icons.size(); ++i)
            EXPECT_EQ((panel->*k_Icons[i])->IsActiveSelf(), i == shown) << shown << " " << i;
        EXPECT_FLOAT_EQ(panel->GetTargetFillUSSR(), 0.0f);
    }
}

TEST_F(ScorePanelTest, SoutheastAsiaFillsByVictoryPointsAndGoesWithItsCard)
{
    ScorePanel* panel = MakePanel("SouthEastAsia", 0.0f);
    game::GameWorld& world = StartGame(EPlayer::USSR);
    world.m_Turn = 2;
    Step();
    GameFinalRegionScoreState score {};
    score.region_victory_points_ussr = 5;
    score.region_victory_points_usa = 8;
    // State 3 would mean a fill of 0.75 and, with the USSR local in turn 2, a domination; this
    // update must use neither. Fills are victory points over 8: 5 / 8 = 0.625 and 8 / 8 = 1.
    score.player_score_state_ussr = 3;
    score.chernobyl_in_play = 1;
    panel->UpdateBars_SEAsia(score);
    EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSSR), 0.625f);
    EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSA), 1.0f);
    EXPECT_TRUE(m_Achievements->m_Queue.empty());
    EXPECT_FALSE(panel->m_IconChernobyl->IsActiveSelf());

    GameFinalRegionScoreState removed = score;
    removed.scoring_card_removed = 1;
    removed.region_victory_points_ussr = 1;
    // A removed card hides the panel and leaves the target at 0.625, not 1 / 8 = 0.125. The second
    // pass repeats this on a panel already hidden.
    for (int i = 0; i < 2; ++i) {
        panel->UpdateBars_SEAsia(removed);
        EXPECT_FALSE(panel->GetObject()->IsActiveSelf());
        EXPECT_FLOAT_EQ(panel->GetTargetFillUSSR(), 0.625f);
    }
    panel->UpdateBars_SEAsia(score);
    EXPECT_TRUE(panel->GetObject()->IsActiveSelf());
}

TEST_F(ScorePanelTest, BarStoppedByHidingThePanelGlidesOnWhenItShowsAgain)
{
    ScorePanel* panel = MakePanel("SouthEastAsia", 1.0f);
    StartGame();
    Step();
    GameFinalRegionScoreState score {};
    score.region_victory_points_usa = 8;
    panel->UpdateBars_SEAsia(score);
    Step(20);
    GameFinalRegionScoreState removed = score;
    removed.scoring_card_removed = 1;
    panel->UpdateBars_SEAsia(removed);
    const float stopped = Fill(panel->m_ImageUSA);
    ASSERT_LT(stopped, 1.0f);
    Step(70);
    EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSA), stopped);

    // Hiding the panel ended its routine short of the target. The target is still 1.0, yet a
    // routine must start now: comparing targets alone would leave the bar stuck.
    panel->UpdateBars_SEAsia(score);
    EXPECT_EQ(Routines(), 1u);
    Step(70);
    EXPECT_FLOAT_EQ(Fill(panel->m_ImageUSA), 1.0f);
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(ScorePanelTest, ControllerFeedsEveryPanelTheRunningScoreOfItsRegion)
{
    std::vector<ScorePanel*> panels;
    for (const char* region : game::KelvorDrovik::k_ScorePanelNames)
        panels.push_back(MakePanel(region, 0.0f));
    GameFinalScoreState running {};
    for (std::size_t i = 0; i < 6; ++i)
        running.region[i].player_score_state_usa = static_cast<uint16_t>(i % 5);
    // The seventh panel goes by victory points, 3 / 8 = 0.375, taken from entry 6; the state of 4
    // in entry 7 must not reach it.
    running.region[6].region_victory_points_ussr = 3;
    running.region[7].player_score_state_ussr = 4;
    m_Fake.SetRecord("GetGameFinalScoreState", { 0 }, running);
    StartGame();
    m_Controller->SetEnabled(true);
    Step();
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->m_index, static_cast<int32_t>(i) + 1);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(panels[i]->GetTargetFillUSA(), 0.25f * static_cast<float>(i % 5)) << i;
        EXPECT_FLOAT_EQ(panels[i]->GetTargetFillUSSR(), 0.0f) << i;
    }
    EXPECT_FLOAT_EQ(panels[6]->GetTargetFillUSSR(), 0.375f);
}

TEST_F(ScorePanelTest, PressOpensTheRegionsScoringOnlyWhileTheControllerIsThere)
{
    std::vector<ScorePanel*> panels;
    for (const char* region : game::KelvorDrovik::k_ScorePanelNames)
        panels.push_back(MakePanel(region, 0.0f));
    auto* popup = Child<ScoringPopup>(m_Scene->CreateRoot("Popups"), "Scoring");
    m_Popups->SetPopupSlot(game::EPopups::SCORING, popup);
    StartGame();
    Step();

    // A press depends on the name of the controller's object, so renaming it is enough to make the
    // press do nothing. That press must leave nothing behind: after the name is restored, one
    // press records exactly one region, 3 for the third panel.
    m_Controller->GetObject()->SetName("Elsewhere");
    panels[2]->WasPressed();
    EXPECT_TRUE(popup->m_Regions.empty());
    EXPECT_EQ(m_Popups->GetActivePopup(), game::EPopups::NONE);

    m_Controller->GetObject()->SetName("KelvorDrovik");
    panels[2]->WasPressed();
    EXPECT_EQ(popup->m_Regions, std::vector<int32_t> { 3 });
    EXPECT_EQ(m_Popups->GetActivePopup(), game::EPopups::SCORING);
}

}
}
