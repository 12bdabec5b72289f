/*
 * Checks the war popup from the odds calculation up to the victory points sent flying. One record
 * drives both modes: a die result of zero gives the preview with its chances, any of the rolled
 * faces used here gives the result. The tests take a standard US attack on Angola, change single
 * fields and open it again, reading texts, flags, sounds and markers from the scene. Gained points
 * are held by the popup until it closes, and only the check button turns them into a marker.
 */
#include "PopupTableFixture.h"

#include "board/ECountry.h"
#include "board/MarkerVictoryPoints.h"
#include "game/ECard.h"
#include "platform/ui/Image.h"
#include "popups/ActionPopup_War.h"
#include "popups/PopupKit.h"

namespace popupstest {
namespace {

using engine::records::GameData::PlayerWarCountryState;
using game::SoundEffects;
using popups::ActionPopup_War;

constexpr int32_t k_Angola = static_cast<int32_t>(board::ECountry::ANGOLA);
constexpr int32_t k_Iran = static_cast<int32_t>(board::ECountry::IRAN);
constexpr int32_t k_Cuba = static_cast<int32_t>(board::ECountry::CUBA);
// A card's instance id is its card number plus 100; the record and the card shown on the popup
// both use the instance form.
constexpr int32_t k_BrushWar = static_cast<int32_t>(game::ECard::BRUSHWAR) + 100;

// Faces below the needed one fail. For a need of 5 four faces fail and two win: 4/6 gives 66 and
// 2/6 gives 33, both cut down to whole percent, so the pair need not add up to 100. Needs above 6
// or below 2 are held at certain failure or certain success, as 8 and -2 show.
TEST(WarChances, FailureAndSuccessInWholePercent)
{
    const struct
    {
        int32_t need;
        std::array<int32_t, 2> chances;
    } cases[] = { { 4, { 50, 50 } },  { 5, { 66, 33 } }, { 8, { 100, 0 } },
                  { 12, { 100, 0 } }, { 1, { 0, 100 } }, { -2, { 0, 100 } } };
    for (const auto& c : cases)
        EXPECT_EQ(ActionPopup_War::Chances(c.need), c.chances) << c.need;
}

// Opens the war popup from records and reads back the parts that the tests compare. The popup is
// looked up afresh on each use.
class WarPopupTest : public PopupTable
{
protected:
    // Returns a reference to the scene's popup, so the lookup must succeed before a test uses it.
    ActionPopup_War& War() const { return *Popup<ActionPopup_War>(EPopups::WAR); }

    // The US attacks Angola (USSR 2, US 0), one neighbour held by the USSR: target 4, modifier -1.
    static PlayerWarCountryState Record()
    {
        // With modifier -1 against target 4, a face must be at least 5 to win: 5 - 1 = 4 succeeds,
        // 4 - 1 = 3 does not. The die result is left at zero, which makes this a preview.
        return { .war_player_index = k_USPlayer,
                 .war_country_id = k_Angola,
                 .war_country_before_influence_ussr = 2,
                 .war_country_before_influence_usa = 0,
                 .war_source_card_id = k_BrushWar,
                 .war_success_roll_target = 4,
                 .war_victory_point_gain = 2,
                 .war_military_ops_gain = 3,
                 .war_die_adjust_adjacent_control = -1,
                 .war_adjacent_control_count = 1,
                 .war_adjacent_control = { k_Cuba, 0, 0, 0, 0, 0, 0, 0 },
                 .war_country_after_influence_ussr = 0,
                 .war_country_after_influence_usa = 2 };
    }
    // The record's own player and country serve as the lookup key, so a test that changes the
    // attacker gets a matching entry. Record and DEFCON answer must be in place before
    // UpdateDisplay asks for them. Calling this again refills a popup that is already open.
    void Open(const PlayerWarCountryState& war)
    {
        m_Fake.SetRecord("GetGamePlayerWarCountryState", { war.war_player_index, war.war_country_id }, war);
        m_Fake.SetResult("GetPendingDefconLevel", { war.war_player_index }, 3);
        War().UpdateDisplay(war.war_player_index, war.war_country_id, *m_Controller);
        m_Popups->SetPopup(EPopups::WAR);
        Step();
    }
    // The attacker's side is recognised by the colour of this image.
    platform::ui::Color TitleBar() const
    {
        return Part(War(), "Panel/Title")->GetComponent<platform::ui::Image>()->GetColor();
    }
    // Victory-point markers in flight to the counter.
    size_t FlyingMarkers() const
    {
        // Tests compare the count before and after an action, so markers already on the layer do
        // not disturb them.
        const auto markers
            = m_World.Find("/uGui_HUD/AnimationLayer")->GetComponentsInChildren<board::MarkerVictoryPoints>(true);
        return markers.size();
    }
};

TEST_F(WarPopupTest, ThePreviewMarksTheFacesThatFailAndThoseThatWin)
{
    Open(Record());
    // The title has a space after every character, the last one included, so the gap between words
    // becomes three spaces wide.
    EXPECT_EQ(TextOf(War(), "Panel/Title/Text"), "W A R   I N   A N G O L A ");
    EXPECT_EQ(TextOf(War(), "Panel/Modifier/Value"), "-1");
    EXPECT_EQ(TextOf(War(), "Panel/Target/Value"), "4");
    for (int face = 1; face <= 6; ++face) {
        // The marks follow the modified roll and not the printed target: although the target reads
        // 4, face 4 is marked as failing.
        EXPECT_EQ(Shown(War(), "Panel/Preview/Fail" + std::to_string(face)), face < 5) << face;
        EXPECT_EQ(Shown(War(), "Panel/Preview/Win" + std::to_string(face)), face >= 5) << face;
    }
    EXPECT_EQ(TextOf(War(), "Panel/Preview/FailureChance"), "FAILURE 66%");
    EXPECT_EQ(TextOf(War(), "Panel/Preview/SuccessChance"), "SUCCESS 33%");
    EXPECT_EQ(TextOf(War(), "Panel/Preview/MilOps/Value"), "3");
    EXPECT_TRUE(Shown(War(), "Panel/Preview/VP_USA"));
    EXPECT_FALSE(Shown(War(), "Panel/Preview/VP_USSR"));
    // Victory points are padded to two digits, while military operations are not.
    EXPECT_EQ(TextOf(War(), "Panel/Preview/VP_USA/Value"), "02");
    board::Country* after = CountryIn(War(), "Panel/Preview/After/Country");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->USInfluence(), 2);
    EXPECT_EQ(after->USSRInfluence(), 0);
    EXPECT_EQ(CardOn(War(), "Panel/Card"), k_BrushWar);
    EXPECT_EQ(Count(SoundEffects::WarCard), 1u);
    EXPECT_TRUE(Shown(War(), "Panel/Buttons/Button_Roll"));
    EXPECT_TRUE(Shown(War(), "Panel/Buttons/Button_Cancel"));
}

TEST_F(WarPopupTest, TheModifierReadsWithASignOnlyAboveZero)
{
    // The value shown is the sum of three parts: control of the target, the Chinese Civil War and
    // the neighbours. 1 + 1 + 0 reads "+2", a negative sum brings its own sign, and zero has none.
    const std::pair<std::array<int32_t, 3>, const char*> cases[]
        = { { { 0, 0, 0 }, "0" }, { { 1, 1, 0 }, "+2" }, { { 0, 0, -2 }, "-2" } };
    for (const auto& [parts, text] : cases) {
        PlayerWarCountryState war = Record();
        war.war_die_adjust_opponent_control = parts[0];
        war.war_die_adjust_chinese_civil_war = parts[1];
        war.war_die_adjust_adjacent_control = parts[2];
        Open(war);
        EXPECT_EQ(TextOf(War(), "Panel/Modifier/Value"), text);
    }
}

TEST_F(WarPopupTest, TheCausesListTheTargetTheCivilWarAndThenTheNeighbours)
{
    PlayerWarCountryState war = Record();
    war.war_die_adjust_opponent_control = 1;
    war.war_die_adjust_chinese_civil_war = 1;
    war.war_adjacent_control_count = 2;
    war.war_adjacent_control = { k_Cuba, k_Iran, 0, 0, 0, 0, 0, 0 };
    Open(war);
    // The target and the civil war take slots 0 and 1 because their modifiers are set here, and
    // the neighbours follow in record order. Four causes fill slots 0 to 3, so slot 4 must be
    // hidden.
    const std::vector<std::string> names { "Angola",
                                           board::Country::GetCountryDisplayName(ActionPopup_War::k_ChineseCivilWar),
                                           "Cuba", "Iran" };
    for (size_t slot = 0; slot < names.size(); ++slot)
        EXPECT_EQ(TextOf(War(), "Panel/Causes/Flag" + std::to_string(slot) + "/Name"), names[slot]) << slot;
    EXPECT_FALSE(Shown(War(), "Panel/Causes/Flag4"));
}

TEST_F(WarPopupTest, ASuccessFliesItsVictoryPointsWhenAcknowledged)
{
    PlayerWarCountryState war = Record();
    // A non-zero die result switches the popup to its result. 5 with modifier -1 makes 4, which
    // just meets the target.
    war.war_die_result = 5;
    Open(war);
    EXPECT_TRUE(Shown(War(), "Panel/Result"));
    EXPECT_FALSE(Shown(War(), "Panel/Preview"));
    EXPECT_EQ(TextOf(War(), "Panel/Result/Die/Message"), "SUCCESS!");
    EXPECT_EQ(TextOf(War(), "Panel/Result/Influence/Value"), "2");
    EXPECT_EQ(TextOf(War(), "Panel/Result/MilOps/Value"), "3");
    EXPECT_TRUE(Shown(War(), "Panel/Result/VP_USA"));
    EXPECT_FALSE(Shown(War(), "Panel/Result/VP_USSR"));
    EXPECT_EQ(TextOf(War(), "Panel/Result/VP_USA/Value"), "02");
    // The points wait in the popup from opening until the check button is pressed.
    EXPECT_EQ(War().GetResultVictoryPoints(), 2);
    EXPECT_TRUE(War().GetResultVPForUSA());
    EXPECT_EQ(Count(SoundEffects::DieRollSuccess), 1u);
    // The opponent's war plays the war sound as well.
    EXPECT_EQ(Count(SoundEffects::WarCard), 1u);

    // Counted before the press, so the check is for exactly one new marker.
    const size_t before = FlyingMarkers();
    EXPECT_TRUE(Press(War(), "Panel/Buttons/Button_Check"));
    EXPECT_EQ(FlyingMarkers(), before + 1);
    const auto* flying
        = m_World.Find("/uGui_HUD/AnimationLayer")->GetComponentInChildren<board::MarkerVictoryPoints>(true);
    ASSERT_NE(flying, nullptr);
    // US points fly on the US face.
    EXPECT_TRUE(flying->m_VictoryPointsBase_US->IsActiveSelf());
    EXPECT_EQ(flying->m_VictoryPointsText_US->GetText(), "+2");
    // The stored points are cleared once they fly, so they cannot be sent a second time.
    EXPECT_EQ(War().GetResultVictoryPoints(), 0);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(WarPopupTest, AFailureOrAnotherWayOutFliesNothing)
{
    PlayerWarCountryState war = Record();
    // The roles are turned round: the USSR attacks and the US holds the country. A 2 with modifier
    // -1 makes 1, well below the target of 4.
    war.war_player_index = k_USSRPlayer;
    war.war_die_result = 2;
    war.war_country_before_influence_usa = 2;
    war.war_country_before_influence_ussr = 0;
    Open(war);
    EXPECT_EQ(TextOf(War(), "Panel/Result/Die/Message"), "FAILURE...");
    EXPECT_EQ(TextOf(War(), "Panel/Result/Influence/Value"), "0");
    EXPECT_FALSE(Shown(War(), "Panel/Result/VP_USA"));
    EXPECT_FALSE(Shown(War(), "Panel/Result/VP_USSR"));
    EXPECT_EQ(Count(SoundEffects::DieRollFailure), 1u);
    EXPECT_EQ(Count(SoundEffects::WarCard), 0u) << "the local side's own result plays only the die";
    const size_t before = FlyingMarkers();
    EXPECT_TRUE(Press(War(), "Panel/Buttons/Button_Check"));
    EXPECT_EQ(FlyingMarkers(), before);

    // Now 6 - 1 = 5 succeeds and two points are stored. Closing through the manager, without the
    // check button, must drop them and send no marker.
    war.war_die_result = 6;
    Open(war);
    EXPECT_EQ(War().GetResultVictoryPoints(), 2);
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_EQ(War().GetResultVictoryPoints(), 0);
    EXPECT_EQ(FlyingMarkers(), before);
}

TEST_F(WarPopupTest, ThePopupTakesTheAttackersColoursInBothModes)
{
    // The US is tried in result mode with a die of 5, the USSR in preview with a die of 0, so the
    // colour is shown to depend on the attacker and not on the mode.
    PlayerWarCountryState war = Record();
    war.war_die_result = 5;
    Open(war);
    EXPECT_EQ(TitleBar(), popups::PopupKit::k_USA);
    m_Popups->SetPopup(EPopups::NONE);
    war.war_player_index = k_USSRPlayer;
    war.war_die_result = 0;
    Open(war);
    EXPECT_EQ(TitleBar(), popups::PopupKit::k_USSR);
    EXPECT_TRUE(Shown(War(), "Panel/Title/USSR_Display"));
    EXPECT_FALSE(Shown(War(), "Panel/Title/USA_Display"));
}

TEST_F(WarPopupTest, RollAndCancelAnswerThroughTheOptionsAndAMissingRecordFillsNothing)
{
    Offer({ Option(k_Angola, SelectionHint::SELECT_WAR_COUNTRY), Option(0, SelectionHint::CANCEL) });
    Open(Record());
    EXPECT_TRUE(Press(War(), "Panel/Buttons/Button_Roll"));
    ASSERT_EQ(m_Fake.MoveBuffer().size(), 1u);
    // Roll selects the war option by its place in the list, which is 0; Cancel below finds its own
    // at 1.
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 0);

    // The options are offered again because the first answer has already been given.
    Offer({ Option(k_Angola, SelectionHint::SELECT_WAR_COUNTRY), Option(0, SelectionHint::CANCEL) });
    Open(Record());
    EXPECT_TRUE(Press(War(), "Panel/Buttons/Button_Cancel"));
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 1);

    Step();
    // An answer of 0 stands for a record that is not there. The popup showed Angola before, so the
    // empty country holder proves that the old content was cleared, and with nothing to roll for
    // the button goes too.
    m_Fake.SetResult("GetGamePlayerWarCountryState", { k_USPlayer, k_Iran }, 0);
    War().UpdateDisplay(k_USPlayer, k_Iran, *m_Controller);
    EXPECT_EQ(Part(War(), "Panel/Before/Country")->GetChildCount(), 0u);
    EXPECT_FALSE(Shown(War(), "Panel/Buttons/Button_Roll"));
}

TEST_F(WarPopupTest, Snapshot)
{
    Open(Record());
    Snapshot("popup-war");
    PlayerWarCountryState war = Record();
    // The second picture refills the open popup with a success, 6 - 1 = 5 against 4, so it covers
    // the result layout.
    war.war_die_result = 6;
    Open(war);
    Snapshot("popup-war-result");
}

}
}
