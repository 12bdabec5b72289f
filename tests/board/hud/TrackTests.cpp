/*
 * Checks the HUD tracks for turn, victory points, space race and DEFCON by building each one in a
 * scene, giving it values and reading back texts, shown objects and cell colours. Values reach a
 * track in two ways: a test calls a display method directly, or it fills the game world, marks the
 * track and steps a frame so that the track draws itself. The mark is needed because a changed
 * world is not noticed by itself. The space race grids also read each side's standing from faked
 * engine records.
 */
#include "HudFixture.h"

#include "board/hud/HUD_DefconTrack.h"
#include "board/hud/HUD_SpaceRaceTrack.h"
#include "board/hud/HUD_TurnTrack.h"
#include "board/hud/HUD_VictoryPointTrack.h"
#include "platform/ui/Bitmap.h"

namespace hudtest {
namespace {

using hud::HUD_TurnTrack;
using platform::ui::Text;

class TrackTest : public HudScene
{
protected:
    static std::vector<bool> Shown(const std::vector<platform::scene::Handle<SceneObject>>& row)
    {
        std::vector<bool> shown;
        for (const auto& object : row)
            shown.push_back(object->IsActiveSelf());
        return shown;
    }
    static std::vector<Color> Colors(const std::vector<platform::scene::Handle<SceneObject>>& grid)
    {
        std::vector<Color> colors;
        for (const auto& cell : grid)
            colors.push_back(CellColor(cell));
        return colors;
    }
    // Gives the expected row with one object on. A position outside the row throws in at, so a
    // wrong number in a test table fails there instead of writing past the end.
    static std::vector<bool> OnlyAt(std::size_t count, int position)
    {
        std::vector<bool> shown(count, false);
        shown.at(static_cast<std::size_t>(position)) = true;
        return shown;
    }
};

// ---- Turn track

class TurnTrackTest : public TrackTest
{
protected:
    TurnTrackTest()
    {
        SceneObject* frame = At("/uGui_HUD/HUD_Upper/VP_Round_Frame");
        m_Track = frame->AddComponent<HUD_TurnTrack>();
        m_Track->m_TurnTrackText = Child<Text>(frame, "TurnText");
        m_Track->m_ActionRoundText = Child<Text>(frame, "RoundText");
        // Each row has ten cells because a digit is used directly as the cell's index.
        m_Track->m_TurnTrackNumbersLeftTop = Cells(frame, "LeftTop", 10, false);
        m_Track->m_TurnTrackNumbersLeftBottom = Cells(frame, "LeftBottom", 10, false);
        m_Track->m_TurnTrackNumbersRightTop = Cells(frame, "RightTop", 10, false);
        m_Track->m_TurnTrackNumbersRightBottom = Cells(frame, "RightBottom", 10, false);
    }
    std::string TurnText() const { return m_Track->m_TurnTrackText->GetText(); }
    std::string RoundText() const { return m_Track->m_ActionRoundText->GetText(); }
    HUD_TurnTrack* m_Track { nullptr };
};

TEST_F(TurnTrackTest, TurnTextNamesTheWarPeriod)
{
    // The cases sit on the edges of the periods: early war is turns 1 to 3, mid war 4 to 7, late
    // war starts at 8, and 0 has a text of its own.
    const std::vector<std::pair<int32_t, std::string>> cases {
        { 0, "SETUP" },           { 1, "TURN 1: EARLY WAR" }, { 3, "TURN 3: EARLY WAR" },  { 4, "TURN 4: MID WAR" },
        { 7, "TURN 7: MID WAR" }, { 8, "TURN 8: LATE WAR" },  { 10, "TURN 10: LATE WAR" },
    };
    for (const auto& [turn, text] : cases) {
        m_Track->UpdateTurnTrackDisplay(turn);
        EXPECT_EQ(TurnText(), text) << "turn " << turn;
    }
}

TEST_F(TurnTrackTest, DigitRowsShowTensOnTheLeftAndUnitsOnTheRight)
{
    // The left digit is the turn divided by ten and the right one the rest, so 19 gives 1 and 9. A
    // turn below ten still shows the 0 on the left.
    const std::vector<std::pair<int32_t, std::pair<int, int>>> cases {
        { 10, { 1, 0 } },
        { 7, { 0, 7 } },
        { 3, { 0, 3 } },
        { 19, { 1, 9 } },
    };
    for (const auto& [turn, digits] : cases) {
        m_Track->UpdateTurnTrackDisplay(turn);
        EXPECT_EQ(Shown(m_Track->m_TurnTrackNumbersLeftTop), OnlyAt(10, digits.first)) << "turn " << turn;
        EXPECT_EQ(Shown(m_Track->m_TurnTrackNumbersLeftBottom), OnlyAt(10, digits.first)) << "turn " << turn;
        EXPECT_EQ(Shown(m_Track->m_TurnTrackNumbersRightTop), OnlyAt(10, digits.second)) << "turn " << turn;
        EXPECT_EQ(Shown(m_Track->m_TurnTrackNumbersRightBottom), OnlyAt(10, digits.second)) << "turn " << turn;
    }
}

TEST_F(TurnTrackTest, ActionRoundTextFollowsThePhaseAndThePhasingSide)
{
    struct Case
    {
        int32_t round, phasing, endOfTurn;
        std::string text;
    };
    // End of turn wins even with a round of 3. Otherwise round 0 is the headline and -1 the setup,
    // neither naming a side, and higher rounds are numbered. Phasing side 1 is the USSR and 2 the
    // US, while -1 leaves the side out, as in AR 4.
    const std::vector<Case> cases {
        { 3, 1, 1, "End of Turn" }, { 0, 1, 0, "Headline" },   { -1, 2, 0, "Setup" },
        { 2, 2, 0, "AR 2: US" },    { 5, 1, 0, "AR 5: USSR" }, { 4, -1, 0, "AR 4" },
    };
    for (const Case& c : cases) {
        m_Track->UpdateActionRoundDisplay(c.round, c.phasing, c.endOfTurn);
        EXPECT_EQ(RoundText(), c.text) << c.round << "/" << c.phasing << "/" << c.endOfTurn;
    }
}

TEST_F(TurnTrackTest, StaysMarkedUntilTheMirrorExistsThenDrawsItOnce)
{
    // Without a game world there is nothing to draw, so the track must keep its mark; dropping it
    // here would leave the texts empty after the game starts.
    Step(2);
    EXPECT_TRUE(m_Track->m_bNeedsUpdate);
    EXPECT_EQ(TurnText(), "");

    game::GameWorld& world = StartGame();
    world.m_Turn = 4;
    world.m_ActionRound = 3;
    world.m_PhasingPlayer = 2;
    Step();
    EXPECT_FALSE(m_Track->m_bNeedsUpdate);
    EXPECT_EQ(TurnText(), "TURN 4: MID WAR");
    EXPECT_EQ(RoundText(), "AR 3: US");

    // Unmarked, a changed mirror is not drawn; the controller's mark brings it in the next frame.
    world.m_Turn = 5;
    Step();
    EXPECT_EQ(TurnText(), "TURN 4: MID WAR");
    m_Controller->MarkAllTracksForUpdate();
    Step();
    EXPECT_EQ(TurnText(), "TURN 5: MID WAR");
}

// ---- Victory-point track

TEST_F(TrackTest, VictoryPointTrackShowsTheLeadAndTheLeader)
{
    SceneObject* frame = At("/uGui_HUD/HUD_Upper/VP_Round_Frame");
    auto* track = frame->AddComponent<hud::HUD_VictoryPointTrack>();
    track->m_ColorEven = Color { 0.5f, 0.5f, 0.5f, 1 };
    track->m_ColorUSSR = k_Lit;
    track->m_ColorUS = k_LitUS;
    track->m_VPCounterText = Child<Text>(frame, "Counter");
    track->m_VPLeaderText = Child<Text>(frame, "Leader");
    track->m_VPColorTint = Child<platform::ui::Image>(frame, "Tint");
    game::GameWorld& world = StartGame();

    struct Case
    {
        int32_t vp;
        std::string counter, leader;
        Color tint;
    };
    // The sign picks the leader, negative for the USSR and positive for the US, and the counter
    // shows the size of the lead in at least two digits: -3 becomes 03. The 25 is shown as it is,
    // not cut to 20.
    const std::vector<Case> cases {
        { -3, "03", "USSR", k_Lit },
        { 0, "00", "EVEN", track->m_ColorEven },
        { 25, "25", "US", k_LitUS },
        { -20, "20", "USSR", k_Lit },
    };
    for (const Case& c : cases) {
        world.m_VPTrack = c.vp;
        track->SetNeedsUpdate();
        Step();
        EXPECT_EQ(track->m_VPCounterText->GetText(), c.counter) << c.vp;
        EXPECT_EQ(track->m_VPLeaderText->GetText(), c.leader) << c.vp;
        EXPECT_EQ(track->m_VPColorTint->GetColor(), c.tint) << c.vp;
    }
}

// ---- Space race track

class SpaceRaceTrackTest : public TrackTest
{
protected:
    SpaceRaceTrackTest()
    {
        SceneObject* race = At("/uGui_HUD/HUD_Upper/SpaceRace");
        m_Track = race->AddComponent<hud::HUD_SpaceRaceTrack>();
        m_Track->m_GridLitUSSR = k_Lit;
        m_Track->m_GridUnlitUSSR = k_Unlit;
        m_Track->m_GridLitUS = k_LitUS;
        m_Track->m_GridUnlitUS = k_UnlitUS;
        m_Track->m_SpaceRaceGridUSSR = Cells(race, "USSR", 8);
        m_Track->m_SpaceRaceGridUS = Cells(race, "US", 8);
        m_Track->m_LocalPlayerSpaceRaceIcon = Child<platform::ui::Image>(race, "Icon");
        m_Track->m_NextSpaceRaceText = Child<Text>(race, "Next");
        // The bound is inclusive because the level itself, starting from 0, is the index into both
        // sprite lists. The number in each name lets a test tell which picture was chosen.
        for (int level = 0; level <= hud::HUD_SpaceRaceTrack::k_MaxLevel; ++level) {
            m_Track->m_SpaceRaceSprites.push_back(Picture("standard" + std::to_string(level)));
            m_Track->m_AlternateSpaceRaceSprites.push_back(Picture("alternate" + std::to_string(level)));
        }
    }
    static platform::ui::Sprite Picture(std::string name)
    {
        return platform::ui::Sprite::Whole(std::make_shared<platform::ui::Bitmap>(1, 1), std::move(name));
    }
    void SetStanding(int32_t playerID, int32_t level, int32_t attempts)
    {
        m_Fake.SetRecord("GetGamePlayerSpaceRaceState", { playerID },
                         engine::records::GamePlayerSpaceRaceState { .space_race_player_index = playerID,
                                                                     .space_race_current_level = level,
                                                                     .space_race_remaining_attempts = attempts });
    }
    game::GameWorld& StartWithPlayers(EPlayer local = EPlayer::USSR)
    {
        game::GameWorld& world = StartGame(local);
        // The USSR's id comes first. Both must be in place before the next frame, as the grids
        // look up each side's standing by them.
        world.m_PlayerID = { k_USSRPlayer, k_USPlayer };
        return world;
    }
    hud::HUD_SpaceRaceTrack* m_Track { nullptr };
};

TEST_F(SpaceRaceTrackTest, GridLightsReachedBoxesAndTheAttemptsLeftInAmber)
{
    // Level 2 with one attempt left lights boxes 0 and 1 and puts amber on box 2. Level 0 with two
    // attempts lights nothing, so amber starts at box 0 and covers two.
    SetStanding(k_USSRPlayer, 2, 1);
    SetStanding(k_USPlayer, 0, 2);
    StartWithPlayers();
    Step();
    const Color A = hud::k_Amber;
    EXPECT_EQ(Colors(m_Track->m_SpaceRaceGridUSSR),
              (std::vector<Color> { k_Lit, k_Lit, A, k_Unlit, k_Unlit, k_Unlit, k_Unlit, k_Unlit }));
    EXPECT_EQ(Colors(m_Track->m_SpaceRaceGridUS),
              (std::vector<Color> { A, A, k_UnlitUS, k_UnlitUS, k_UnlitUS, k_UnlitUS, k_UnlitUS, k_UnlitUS }));
    const auto calls = m_Fake.Calls("GetGamePlayerSpaceRaceState");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Int(0), k_USSRPlayer);
    EXPECT_EQ(calls[0].Int(2), hud::HUD_SpaceRaceTrack::k_maxDataSize);
}

TEST_F(SpaceRaceTrackTest, SideWithoutPlayerKeepsItsGridAndCellsWithoutImageAreSkipped)
{
    m_Track->m_SpaceRaceGridUSSR.push_back(At("/uGui_HUD/HUD_Upper/SpaceRace/Bare"));
    SetStanding(k_USPlayer, 1, 0);
    game::GameWorld& world = StartGame(EPlayer::US);
    world.m_PlayerID = { -1, k_USPlayer };
    // The cells get a known colour first, so that painting this grid would show. An id of -1 means
    // no player: the colours stay, and the engine is asked only once, for the US.
    for (const auto& cell : m_Track->m_SpaceRaceGridUSSR)
        if (auto* image = cell->GetComponent<platform::ui::Image>())
            image->SetColor(Color::Clear());
    Step();
    for (std::size_t i = 0; i + 1 < m_Track->m_SpaceRaceGridUSSR.size(); ++i)
        EXPECT_EQ(CellColor(m_Track->m_SpaceRaceGridUSSR[i]), Color::Clear()) << i;
    EXPECT_EQ(CellColor(m_Track->m_SpaceRaceGridUS[0]), k_LitUS);
    EXPECT_EQ(CellColor(m_Track->m_SpaceRaceGridUS[1]), k_UnlitUS);
    ASSERT_EQ(m_Fake.Calls("GetGamePlayerSpaceRaceState").size(), 1u);
}

TEST_F(SpaceRaceTrackTest, NextStepTextFollowsTheRequirementTable)
{
    // Each level gives the needs of the step after it. Level 8 is still inside the table and
    // yields zeros, while 9 and -1 lie outside it and must give an empty text.
    const std::vector<std::pair<int32_t, std::string>> cases {
        { 0, "2 OPS: Roll 1-3" },
        { 1, "2 OPS: Roll 1-4" },
        { 4, "3 OPS: Roll 1-3" },
        { 7, "4 OPS: Roll 1-2" },
        { 8, "0 OPS: Roll 1-0" },
        { 9, "" },
        { -1, "" },
    };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(hud::HUD_SpaceRaceTrack::NextStepText(level), text) << level;
}

TEST_F(SpaceRaceTrackTest, LocalStepShowsTheLocalSidesBoxOnTheGamesTrack)
{
    struct Case
    {
        EPlayer local;
        bool bAlternate;
        std::string sprite, text;
    };
    const std::vector<Case> cases {
        { EPlayer::USSR, false, "standard3", "2 OPS: Roll 1-4" },
        { EPlayer::US, false, "standard5", "3 OPS: Roll 1-4" },
        { EPlayer::US, true, "alternate5", "3 OPS: Roll 1-4" },
    };
    game::GameWorld& world = StartWithPlayers();
    // The USSR's level comes first, so with the US local it is level 5 that selects sprite and
    // text. No standing records are set here, as this part of the track takes its level from the
    // world.
    world.m_SpaceRaceTrack = { 3, 5 };
    for (const Case& c : cases) {
        game::GameWorld::m_LocalPlayerSuperpower = c.local;
        // Both branches carry the optional-cards flag, so the alternate track has to be chosen by
        // its own bit and not by the flags being nonzero.
        world.m_GameParameters.additionalCardFlags = c.bAlternate
            ? engine::records::EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL
                | engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE
            : engine::records::EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL;
        m_Track->SetNeedsUpdate();
        Step();
        EXPECT_EQ(m_Track->m_LocalPlayerSpaceRaceIcon->GetSprite().name, c.sprite);
        EXPECT_EQ(m_Track->m_NextSpaceRaceText->GetText(), c.text);
    }
}

TEST_F(SpaceRaceTrackTest, LevelOffTheTrackLeavesTheLocalStepAsItWas)
{
    game::GameWorld& world = StartWithPlayers();
    world.m_SpaceRaceTrack = { 2, 0 };
    Step();
    ASSERT_EQ(m_Track->m_NextSpaceRaceText->GetText(), "2 OPS: Roll 1-3");
    // Level 9 has no requirement text, so the track keeps the icon and text it last drew for level
    // 2 instead of going blank.
    world.m_SpaceRaceTrack = { 9, 0 };
    m_Track->SetNeedsUpdate();
    Step();
    EXPECT_EQ(m_Track->m_LocalPlayerSpaceRaceIcon->GetSprite().name, "standard2");
    EXPECT_EQ(m_Track->m_NextSpaceRaceText->GetText(), "2 OPS: Roll 1-3");
}

// ---- DEFCON track

class DefconTrackTest : public TrackTest
{
protected:
    DefconTrackTest()
    {
        SceneObject* defcon = At("/uGui_HUD/HUD_Upper/DEFCON_MilOps");
        m_Track = defcon->AddComponent<hud::HUD_DefconTrack>();
        m_Track->m_GridLitUSSR = k_Lit;
        m_Track->m_GridUnlitUSSR = k_Unlit;
        m_Track->m_GridLitUS = k_LitUS;
        m_Track->m_GridUnlitUS = k_UnlitUS;
        m_Track->m_DefconLevel = Cells(defcon, "Lamp", 5, false);
        m_Track->m_MilOpsGridUSSR = Cells(defcon, "USSR", 5);
        m_Track->m_MilOpsGridUS = Cells(defcon, "US", 5);
    }
    hud::HUD_DefconTrack* m_Track { nullptr };
};

TEST_F(DefconTrackTest, LocalSideSeesTheOperationsItStillNeedsInAmber)
{
    game::GameWorld& world = StartGame(EPlayer::USSR);
    // DEFCON 3 asks for three operations. The local USSR has done 1, so 3 - 1 = 2 cells after the
    // lit one turn amber; the US has the same count but is not local and gets no amber. Lamps
    // count from 0, so level 3 is lamp 2.
    world.m_DefconLevel = 3;
    world.m_MilitaryOps = { 1, 1 };
    Step();
    const Color A = hud::k_Amber;
    const std::vector<Color> ussr { k_Lit, A, A, k_Unlit, k_Unlit };
    const std::vector<Color> us { k_LitUS, k_UnlitUS, k_UnlitUS, k_UnlitUS, k_UnlitUS };
    EXPECT_EQ(Colors(m_Track->m_MilOpsGridUSSR), ussr);
    EXPECT_EQ(Colors(m_Track->m_MilOpsGridUS), us);
    EXPECT_EQ(m_Track->GetColorMilOpsUSSR(), ussr);
    EXPECT_EQ(m_Track->GetColorMilOpsUS(), us);
    EXPECT_EQ(Shown(m_Track->m_DefconLevel), OnlyAt(5, 2));
    EXPECT_EQ(m_Track->GetCurrentMilOpsUSSR(), 1);
}

TEST_F(DefconTrackTest, SameLevelLeavesTheLampsAndNewOperationsRepaint)
{
    StartGame(EPlayer::US);
    m_Track->SetDefconLevel(4);
    ASSERT_EQ(Shown(m_Track->m_DefconLevel), OnlyAt(5, 3));
    // Lamp 0 is switched on by hand as a marker. It survives a call with the unchanged level,
    // which leaves the lamps alone, and goes out when level 2 redraws the row.
    m_Track->m_DefconLevel[0]->SetActive(true);
    m_Track->SetDefconLevel(4);
    EXPECT_TRUE(m_Track->m_DefconLevel[0]->IsActiveSelf());
    m_Track->SetDefconLevel(2);
    EXPECT_EQ(Shown(m_Track->m_DefconLevel), OnlyAt(5, 1));

    // The level is 2 here, so no operations done means two amber cells, and two done means two lit
    // and none amber.
    m_Track->SetMilOpsUS(0, true);
    const Color A = hud::k_Amber;
    EXPECT_EQ(Colors(m_Track->m_MilOpsGridUS), (std::vector<Color> { A, A, k_UnlitUS, k_UnlitUS, k_UnlitUS }));
    m_Track->SetMilOpsUS(2, true);
    EXPECT_EQ(Colors(m_Track->m_MilOpsGridUS),
              (std::vector<Color> { k_LitUS, k_LitUS, k_UnlitUS, k_UnlitUS, k_UnlitUS }));
    // Unlike the lamps, the grid is repainted even when the count is the same, so a cell changed
    // from outside gets its colour back.
    m_Track->m_MilOpsGridUS[4]->GetComponent<platform::ui::Image>()->SetColor(Color::Clear());
    m_Track->SetMilOpsUS(2, true);
    EXPECT_EQ(CellColor(m_Track->m_MilOpsGridUS[4]), k_UnlitUS);
}

TEST_F(DefconTrackTest, ColourCacheFollowsAGridThatChangedSize)
{
    StartGame();
    m_Track->SetMilOpsUSSR(1, false);
    ASSERT_EQ(m_Track->GetColorMilOpsUSSR().size(), 5u);
    m_Track->m_MilOpsGridUSSR.push_back(At("/uGui_HUD/HUD_Upper/DEFCON_MilOps/Extra"));
    m_Track->m_MilOpsGridUSSR.back()->AddComponent<platform::ui::Image>();
    // The colour cache held five entries after the first call. It has to follow the grid to six,
    // where a count of 6 lights every cell, including the one just added.
    m_Track->SetMilOpsUSSR(6, false);
    EXPECT_EQ(m_Track->GetColorMilOpsUSSR(), std::vector<Color>(6, k_Lit));
}

}
}
