/*
 * Covers the details popups opened from the heads-up tracks and the final scoring popup. A test
 * first puts its state in place, in the game world or as a record that the fake library returns,
 * then opens the popup and checks by path what its panel shows. The state has to be there before
 * the opening, so the loops close the popup between cases, and the final scoring tests call
 * UpdateDisplay themselves. The last fixture builds on the first and adds a way to make up scores.
 */
#include "PopupTableFixture.h"

#include "engine/records/EAdditionalCardFlags.h"
#include "engine/records/GameData.h"
#include "game/GameWorld.h"
#include "platform/ui/Image.h"
#include "popups/DetailsPopup_FinalScoring.h"
#include "popups/DetailsPopup_Tracks.h"

namespace popupstest {
namespace {

using engine::records::GamePlayerSpaceRaceState;
using engine::records::GameData::GameDeckCounts;
using engine::records::GameData::GameFinalScoreState;
using engine::records::GameData::GameTurnPlayedCards;

// The details popups behind the heads-up tracks and the final scoring; the USSR player 123 sits
// at the device.
class DetailsPopupTest : public PopupTable
{
protected:
    game::GameWorld& World() { return *m_Controller->GetGameWorld(); }
    EPopups Active() const { return m_Popups->GetActivePopup(); }
    // A press on a heads-up track frame, as the player makes it.
    void PressTrack(const char* frame)
    {
        SceneObject* object = m_World.Find(std::string("/uGui_HUD/HUD_Upper/") + frame);
        ASSERT_NE(object, nullptr) << frame;
        object->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    }
    bool ShownIn(EPopups id, const std::string& path) const { return Shown(*m_Popups->GetPopup(id), "Panel/" + path); }
    std::string Text(EPopups id, const std::string& path) const
    {
        return TextOf(*m_Popups->GetPopup(id), "Panel/" + path);
    }
    platform::ui::Color ColorOf(EPopups id, const std::string& path) const
    {
        return Part(*m_Popups->GetPopup(id), "Panel/" + path)->GetComponent<platform::ui::Image>()->GetColor();
    }
};

TEST_F(DetailsPopupTest, TheTrackPressesOpenTheirDetailsAndCloseThemAgain)
{
    const struct
    {
        const char* frame;
        EPopups id;
    } tracks[] = {
        { "DEFCON_MilOps", EPopups::DETAILS_DEFCON },
        { "SpaceRace", EPopups::DETAILS_SPACE_RACE },
        { "VP_Round_Frame", EPopups::DETAILS_TURN_TRACK },
    };
    // Each popup is closed once by a second press on its track and once by Check; the last part
    // makes sure that a track press doesn't replace a popup that isn't its own.
    for (const auto& track : tracks) {
        SCOPED_TRACE(track.frame);
        PressTrack(track.frame);
        EXPECT_EQ(Active(), track.id);
        EXPECT_TRUE(ShownIn(track.id, "Buttons/Button_Check"));
        PressTrack(track.frame);
        EXPECT_EQ(Active(), EPopups::NONE);
        PressTrack(track.frame);
        ASSERT_TRUE(Press(*m_Popups->GetPopup(track.id), "Panel/Buttons/Button_Check"));
        EXPECT_EQ(Active(), EPopups::NONE);
        // Another popup open: the press does nothing.
        m_Popups->SetPopup(EPopups::YES_NO);
        PressTrack(track.frame);
        EXPECT_EQ(Active(), EPopups::YES_NO);
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(DetailsPopupTest, DefconDetailsPlaceBothSidesOnTheOperationsTrackAndLightTheLevel)
{
    const struct
    {
        int32_t defcon;
        int32_t ussr;
        int32_t usa;
        // Markers expected to show, as space and name; those not listed must be hidden. Counts 5
        // and 7 both end on space 5 and so give the one Both marker in place of two separate ones.
        std::vector<std::pair<int, const char*>> marks;
    } cases[] = {
        // The last space holds every count from 5 up.
        { 2, 5, 7, { { 5, "Both" } } },
        { 5, 2, 0, { { 2, "USSR" }, { 0, "USA" } } },
        { 3, 3, 3, { { 3, "Both" } } },
        { 4, 6, 1, { { 5, "USSR" }, { 1, "USA" } } },
    };
    const EPopups id = EPopups::DETAILS_DEFCON;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defcon);
        World().m_DefconLevel = c.defcon;
        World().m_MilitaryOps = { c.ussr, c.usa };
        PressTrack("DEFCON_MilOps");
        ASSERT_EQ(Active(), id);
        for (int space = 0; space < 6; ++space)
            for (const char* marker : { "USSR", "USA", "Both" }) {
                // Visits 18 pairs of space and marker per case, so a marker left over from the
                // case before is caught too.
                bool bExpected = false;
                for (const auto& [at, name] : c.marks)
                    bExpected = bExpected || (at == space && std::string(marker) == name);
                EXPECT_EQ(ShownIn(id, "MilOps" + std::to_string(space) + "/" + marker), bExpected)
                    << space << " " << marker;
            }
        for (int level = 1; level <= 5; ++level)
            EXPECT_EQ(ShownIn(id, "Defcon" + std::to_string(level) + "/Lamp"), level == c.defcon) << level;
        EXPECT_TRUE(ShownIn(id, "Title/USSR_Display"));
        EXPECT_FALSE(ShownIn(id, "Title/USA_Display"));
        m_Popups->SetPopup(EPopups::NONE);
    }
    // One sound per opening, so four here. The count has to be taken before the popup is opened a
    // fifth time for the snapshot.
    EXPECT_EQ(Count(game::SoundEffects::DefconChange), std::size(cases));
    World().m_DefconLevel = 3;
    World().m_MilitaryOps = { 2, 4 };
    PressTrack("DEFCON_MilOps");
    Snapshot("details-defcon");
}

TEST_F(DetailsPopupTest, SpaceRaceDetailsShowBothLevelsAndTheAbilitiesEachHolds)
{
    // The record is keyed by the player at the device, so the current level is the USSR's and the
    // opponent level the US one.
    m_Fake.SetRecord("GetGamePlayerSpaceRaceState", { k_USSRPlayer },
                     GamePlayerSpaceRaceState { .space_race_current_level = 3, .space_race_opponent_level = 1 });
    const EPopups id = EPopups::DETAILS_SPACE_RACE;
    PressTrack("SpaceRace");
    ASSERT_EQ(Active(), id);
    EXPECT_TRUE(ShownIn(id, "StandardTrack"));
    EXPECT_FALSE(ShownIn(id, "AlternateTrack"));
    for (int space = 0; space < 9; ++space) {
        const std::string at = "StandardTrack/Space" + std::to_string(space) + "/";
        EXPECT_EQ(ShownIn(id, at + "USSR"), space == 3) << space;
        EXPECT_EQ(ShownIn(id, at + "USA"), space == 1) << space;
        EXPECT_FALSE(ShownIn(id, at + "Both")) << space;
        // With the USSR on 3 and the USA on 1, the USSR is alone in having reached spaces 2 and 3
        // and shows its ability there. Space 1 has been reached by both and shows none for either.
        EXPECT_EQ(ShownIn(id, at + "AbilityUSSR"), space == 2 || space == 3) << space;
        EXPECT_FALSE(ShownIn(id, at + "AbilityUSA")) << space;
        EXPECT_FALSE(ShownIn(id, at + "UsedUSSR")) << space;
    }
    EXPECT_EQ(Count(game::SoundEffects::SpaceDetails), 1u);
    Snapshot("details-space-race");
}

TEST_F(DetailsPopupTest, TheAlternateTrackMarksAUsedRerollAtItsFourthSpace)
{
    World().m_GameParameters.additionalCardFlags
        = engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE;
    const EPopups id = EPopups::DETAILS_SPACE_RACE;
    const struct
    {
        GamePlayerSpaceRaceState state;
        bool bUsedUSSR;
        bool bUsedUSA;
    } cases[] = {
        { { .space_race_current_level = 5, .space_race_opponent_level = 2, .player_used_coup_reroll = 1 },
          true,
          false },
        { { .space_race_current_level = 5, .space_race_opponent_level = 2, .player_used_coup_reroll = 0 },
          false,
          false },
        // Both past the space: neither holds it alone.
        { { .space_race_current_level = 5, .space_race_opponent_level = 4, .player_used_coup_reroll = 1 },
          false,
          false },
        { { .space_race_current_level = 1, .space_race_opponent_level = 6, .opponent_used_coup_reroll = 1 },
          false,
          true },
    };
    // The mark at space 4 needs a side that has used its reroll and has reached the space while
    // the other hasn't. At 5 against 2 with the reroll used, the USSR gets it; at 5 against 4
    // neither does; at 1 against 6 it goes to the USA.
    for (const auto& c : cases) {
        m_Fake.SetRecord("GetGamePlayerSpaceRaceState", { k_USSRPlayer }, c.state);
        PressTrack("SpaceRace");
        ASSERT_EQ(Active(), id);
        EXPECT_FALSE(ShownIn(id, "StandardTrack"));
        // The two levels differ in each case, so the USSR has its own marker rather than Both.
        EXPECT_TRUE(ShownIn(id, "AlternateTrack/Space" + std::to_string(c.state.space_race_current_level) + "/USSR"));
        EXPECT_EQ(ShownIn(id, "AlternateTrack/Space4/UsedUSSR"), c.bUsedUSSR);
        EXPECT_EQ(ShownIn(id, "AlternateTrack/Space4/UsedUSA"), c.bUsedUSA);
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(DetailsPopupTest, TheTurnTrackShowsTheCardsOfTheViewedTurnAndThePiles)
{
    auto* track = Popup<popups::DetailsPopup_TurnTrack>(EPopups::DETAILS_TURN_TRACK);
    ASSERT_NE(track, nullptr);
    m_Fake.SetRecord("GetGameDeckCounts", {},
                     GameDeckCounts { .draw_pile_count = 31, .discard_pile_count = 7, .removed_pile_count = 2 });
    // The round counts decide the action alphas checked further down. The card lists go by place,
    // with 0 for an empty one.
    GameTurnPlayedCards turn3 { .action_round_count_ussr = 6, .action_round_count_usa = 7 };
    turn3.played_cards_ussr = { 105, 108, 0, 111, 0, 0, 0, 0, 0, 133 };
    turn3.played_cards_usa = { 104, 0, 0, 0, 0, 0, 0, 122, 0, 0 };
    m_Fake.SetRecord("GetGameTurnPlayedCards", { 3 }, turn3);
    World().m_Turn = 0;
    PressTrack("VP_Round_Frame");
    const EPopups id = EPopups::DETAILS_TURN_TRACK;
    ASSERT_EQ(Active(), id);
    // Turn 0 shows as 01 for the current turn but as 00 for the viewed one, and no turn button is
    // marked.
    EXPECT_EQ(Text(id, "CurrentTurn/Value"), "01");
    EXPECT_EQ(Text(id, "ViewingTurn/Value"), "00");
    EXPECT_EQ(track->GetCurrentTurn(), 0);
    EXPECT_FALSE(m_Fake.Calls("GetGameTurnPlayedCards").empty());
    EXPECT_EQ(m_Fake.Calls("GetGameTurnPlayedCards").back().Int(0), 0);
    for (int t = 1; t <= 10; ++t)
        EXPECT_FALSE(ShownIn(id, "Button_Turn" + std::to_string(t) + "/Viewing")) << t;
    EXPECT_EQ(Text(id, "DrawPile/Value"), "31");
    EXPECT_EQ(Text(id, "DiscardPile/Value"), "7");
    EXPECT_EQ(Text(id, "RemovedPile/Value"), "2");
    EXPECT_EQ(Text(id, "USSR/Side/Name"), "Ivan");
    EXPECT_EQ(Text(id, "USA/Side/Name"), "Sam");

    ASSERT_TRUE(Press(*track, "Panel/Button_Turn3"));
    EXPECT_EQ(track->GetCurrentTurn(), 3);
    EXPECT_TRUE(ShownIn(id, "Button_Turn3/Viewing"));
    // The tenth entry of a list is not shown.
    EXPECT_EQ(track->CardsShown(false), (std::array<int32_t, 9> { 105, 108, 0, 111, 0, 0, 0, 0, 0 }));
    // The argument true picks the US list. Places are kept: empty ones stay 0, and 122 stays at
    // index 7.
    EXPECT_EQ(track->CardsShown(true), (std::array<int32_t, 9> { 104, 0, 0, 0, 0, 0, 0, 122, 0 }));
    // With 6 rounds the USSR has actions 7 and 8 at m_actionAlpha; with 7 rounds the USA has
    // action 7 at full alpha and 8 alone at m_actionAlpha.
    EXPECT_FLOAT_EQ(track->m_USSRAction7->GetAlpha(), track->m_actionAlpha);
    EXPECT_FLOAT_EQ(track->m_USSRAction8->GetAlpha(), track->m_actionAlpha);
    EXPECT_FLOAT_EQ(track->m_USAAction7->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(track->m_USAAction8->GetAlpha(), track->m_actionAlpha);
    Snapshot("details-turn-track");

    // Pressing the turn already viewed must not ask the library again, so the number of calls is
    // taken before the press.
    const size_t asked = m_Fake.Calls("GetGameTurnPlayedCards").size();
    ASSERT_TRUE(Press(*track, "Panel/Button_Turn3"));
    EXPECT_EQ(m_Fake.Calls("GetGameTurnPlayedCards").size(), asked);

    // Closing drops the copies; reopening shows the current turn again.
    PressTrack("VP_Round_Frame");
    EXPECT_EQ(track->CardsShown(false), (std::array<int32_t, 9> {}));
    World().m_Turn = 3;
    PressTrack("VP_Round_Frame");
    EXPECT_EQ(Text(id, "CurrentTurn/Value"), "03");
    // 105 comes from the record of turn 3, loaded on opening with no press on a turn button.
    EXPECT_EQ(track->CardsShown(false)[0], 105);
}

// Builds final scores from region points and shows them. The six pairs run Europe, Asia, Middle
// East, Africa, Central America, South America, with the USSR first in each; for the China card,
// -1 puts it with the USSR and 1 with the US.
class FinalScoringTest : public DetailsPopupTest
{
protected:
    static GameFinalScoreState Score(std::array<std::pair<uint16_t, uint16_t>, 6> ussrUsa, int32_t china)
    {
        GameFinalScoreState score;
        for (size_t i = 0; i < 6; ++i) {
            score.region[i].region_victory_points_ussr = ussrUsa[i].first;
            score.region[i].region_victory_points_usa = ussrUsa[i].second;
            score.region[i].player_score_state_usa = ussrUsa[i].second > 0 ? 2 : 0;
        }
        score.china_card = china;
        return score;
    }
    void Open(const GameFinalScoreState& score)
    {
        // The record must be in place before the popup is filled. The explicit UpdateDisplay
        // matters when a test opens twice, since the popup is already the active one the second
        // time.
        m_Fake.SetRecord("GetGameFinalScoreState", { 1 }, score);
        m_Popups->SetPopup(EPopups::DETAILS_FINAL_SCORING);
        Popup<popups::DetailsPopup_FinalScoring>(EPopups::DETAILS_FINAL_SCORING)->UpdateDisplay(*m_Controller);
    }
    static constexpr EPopups k_Id = EPopups::DETAILS_FINAL_SCORING;
};

TEST_F(FinalScoringTest, EachRegionShowsItsNetGainAndTheResultCountsTheChinaCard)
{
    // Europe USA 7 / USSR 2, Asia even, Middle East USSR by 12, Africa US by 105.
    Open(Score({ { { 2, 7 }, { 5, 5 }, { 12, 0 }, { 0, 105 }, { 0, 0 }, { 3, 0 } } }, -1));
    auto* popup = Popup<popups::DetailsPopup_FinalScoring>(k_Id);
    // A row shows the difference in at least two digits, with the side told by icon and colour and
    // not by a sign: 2 against 7 is 05 for the US, 105 isn't cut, and an even region is 00 with
    // neither icon.
    const struct
    {
        const char* region;
        const char* text;
        int side;
    } rows[] = {
        { "Europe", "05", 1 },          { "Asia", "00", 0 },
        { "Middle_East", "12", -1 },    { "Africa", "105", 1 },
        { "Central_America", "00", 0 }, { "South_America", "03", -1 },
    };
    for (const auto& row : rows) {
        const std::string at = std::string("Button_Region_") + row.region + "/";
        SCOPED_TRACE(row.region);
        EXPECT_EQ(Text(k_Id, at + "Score/Text"), row.text);
        EXPECT_EQ(ShownIn(k_Id, at + "IconUSA"), row.side == 1);
        EXPECT_EQ(ShownIn(k_Id, at + "IconUSSR"), row.side == -1);
        const platform::ui::Color expected = row.side == 1 ? popup->m_colorUSA
            : row.side == -1                               ? popup->m_colorUSSR
                                                           : popup->m_colorNeutral;
        EXPECT_EQ(ColorOf(k_Id, at + "Score"), expected);
    }
    // The totals add the net gains, not the raw points: 12 + 3 = 15 for the USSR, where the raw
    // points would give 22, and 5 + 105 = 110 for the US, where they would give 117.
    EXPECT_EQ(Text(k_Id, "Totals/USSR/Value"), "15");
    EXPECT_EQ(Text(k_Id, "Totals/USA/Value"), "110");
    EXPECT_TRUE(ShownIn(k_Id, "Totals/ChinaUSSR"));
    EXPECT_FALSE(ShownIn(k_Id, "Totals/ChinaUSA"));
    // 110 - 15 - 1.
    EXPECT_EQ(Text(k_Id, "Totals/Result/Text"), "94");
    EXPECT_EQ(ColorOf(k_Id, "Totals/Result"), popup->m_colorUSA);
    Snapshot("details-final-scoring");
}

TEST_F(FinalScoringTest, TheChinaCardTipsOrEvensTheResult)
{
    auto* popup = Popup<popups::DetailsPopup_FinalScoring>(k_Id);
    // Totals US 9, USSR 9 with the card at the USSR: "01" for the USSR.
    Open(Score({ { { 0, 9 }, { 9, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } }, -1));
    // 9 - 9 - 1 is -1: the text drops the sign, and the colour tells who is ahead.
    EXPECT_EQ(Text(k_Id, "Totals/Result/Text"), "01");
    EXPECT_EQ(ColorOf(k_Id, "Totals/Result"), popup->m_colorUSSR);
    // Totals US 3, USSR 4 with the card at the US: even.
    Open(Score({ { { 0, 3 }, { 4, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } }, 1));
    // The card now counts for the US: 3 - 4 + 1 = 0, and an even result takes the neutral colour.
    EXPECT_EQ(Text(k_Id, "Totals/Result/Text"), "00");
    EXPECT_EQ(ColorOf(k_Id, "Totals/Result"), popup->m_colorNeutral);
    EXPECT_TRUE(ShownIn(k_Id, "Totals/ChinaUSA"));
    // No final score yet: the popup keeps what it showed.
    m_Fake.SetResult("GetGameFinalScoreState", { 1 }, 0);
    popup->UpdateDisplay(*m_Controller);
    // The 4 from the last score shown is still there, padded to two digits.
    EXPECT_EQ(Text(k_Id, "Totals/USSR/Value"), "04");
}

TEST_F(FinalScoringTest, ARegionRowOpensItsScoringAndDoneCloses)
{
    Open(Score({ { { 2, 7 }, { 5, 5 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } }, 0));
    // The flag is raised by hand, so that the check at the end has something to see cleared.
    m_Controller->m_bFinalScoring = true;
    auto* popup = Popup<popups::DetailsPopup_FinalScoring>(k_Id);
    ASSERT_TRUE(Press(*popup, "Panel/Button_Region_Europe"));
    EXPECT_EQ(Active(), EPopups::SCORING);
    // The scoring popup has taken the place of this one, which is brought back here before Done is
    // pressed.
    m_Popups->SetPopup(k_Id);
    ASSERT_TRUE(Press(*popup, "Panel/Buttons/Button_Done"));
    EXPECT_EQ(Active(), EPopups::NONE);
    EXPECT_FALSE(m_Controller->m_bFinalScoring);
}

}
}
