/*
 * Checks the realignment popup from its arithmetic up to its buttons. The first two tests call the
 * static chance functions directly; the others feed a realignment record to the fake engine, let
 * the popup read it and inspect texts, flags, dice, sounds and the country shown. A record without
 * dice gives the preview with its outcome rows, one with dice gives the result. Button tests also
 * need options offered beforehand, since a press looks for a matching option and records its
 * position in the move buffer.
 */
#include "PopupTableFixture.h"

#include "board/Country.h"
#include "board/ECountry.h"
#include "game/TutorialStep.h"
#include "popups/ActionPopup_Realignment.h"

namespace popupstest {
namespace {

using engine::records::GameData::PlayerRealignmentCountryState;
using game::SoundEffects;
using popups::ActionPopup_Realignment;
using ProbRes = ActionPopup_Realignment::ProbRes;

constexpr int32_t k_Italy = static_cast<int32_t>(board::ECountry::ITALY);
constexpr int32_t k_France = static_cast<int32_t>(board::ECountry::FRANCE);

// The side with the lower total of die and modifier loses the difference, but no more than the
// influence it has. With equal modifiers a difference of 1 comes up in 5 of the 36 pairs for
// either side and a difference of 5 in one, while 6 pairs are ties.
TEST(RealignmentOutcomes, TheChancesOverThe36PairsOfDice)
{
    struct Case
    {
        const char* name;
        int32_t usMod;
        int32_t ussrMod;
        int32_t us;
        int32_t ussr;
        // Expected rows, the likeliest first. The flag tells who loses, true for the US, and the
        // number after it how much; the no-change row is written as true with 0. Rows are compared
        // in order, so the order among equal chances is fixed too.
        std::vector<ProbRes> rows;
    };
    // With one influence each, all 15 pairs that go against a side cap at a loss of 1 and share a
    // row. With the US three ahead, the USSR must roll 3 higher to tie (3 pairs) and 4 or 5 higher
    // to win (2 + 1 pairs), which leaves 30 pairs against it.
    const Case cases[] = {
        { "equal modifiers, plenty of influence",
          0,
          0,
          5,
          5,
          { { 6, true, 0 },
            { 5, true, 1 },
            { 5, false, 1 },
            { 4, true, 2 },
            { 4, false, 2 },
            { 3, true, 3 },
            { 3, false, 3 },
            { 2, true, 4 },
            { 2, false, 4 },
            { 1, true, 5 },
            { 1, false, 5 } } },
        { "one influence each", 0, 0, 1, 1, { { 15, true, 1 }, { 15, false, 1 }, { 6, true, 0 } } },
        { "US three ahead", 3, 0, 1, 1, { { 30, false, 1 }, { 3, true, 1 }, { 3, true, 0 } } },
        // Nothing of the US to lose: its losses merge into the no-change row.
        { "no US influence",
          0,
          0,
          0,
          5,
          { { 21, true, 0 }, { 5, false, 1 }, { 4, false, 2 }, { 3, false, 3 }, { 2, false, 4 }, { 1, false, 5 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionPopup_Realignment::Outcomes(c.usMod, c.ussrMod, c.us, c.ussr), c.rows) << c.name;
}

TEST(RealignmentOutcomes, ChancesReadInPercentWithOneDecimal)
{
    // Chances are counts out of 36, rounded to one decimal: 6 / 36 is 16.67 percent and reads
    // 16.7%, and 15 / 36 is 41.67 percent and reads 41.7%.
    const std::pair<int32_t, const char*> cases[]
        = { { 6, "16.7%" }, { 5, "13.9%" }, { 1, "2.8%" }, { 15, "41.7%" }, { 36, "100.0%" } };
    for (const auto& [chances, text] : cases)
        EXPECT_EQ(ActionPopup_Realignment::ChanceText(chances), text);
}

class RealignmentPopupTest : public PopupTable
{
protected:
    ActionPopup_Realignment& Realign() const { return *Popup<ActionPopup_Realignment>(EPopups::REALIGN); }

    // The base record has no die results, so the popup treats it as a realignment still to be
    // rolled. Tests copy it and change single fields. The adjacency list holds country ids, and
    // its zero entries yield no flag.
    static PlayerRealignmentCountryState Record()
    {
        return { .realign_player_index = k_USSRPlayer,
                 .realign_country_id = k_Italy,
                 .realign_country_before_influence_ussr = 2,
                 .realign_country_before_influence_usa = 1,
                 .realign_die_roll_adjust_ussr = 1,
                 .realign_die_roll_bonus_ussr = 0,
                 .realign_adjacent_control_ussr = { k_France, 0, 0, 0, 0, 0, 0, 0 },
                 .realign_die_roll_adjust_usa = -1 };
    }
    // The record is stored under the player and country that the popup asks by, and it must be
    // there before UpdateDisplay reads it. A caller that changes the realigner in the record
    // changes the key along with it.
    void Open(const PlayerRealignmentCountryState& record)
    {
        m_Fake.SetRecord("GetGamePlayerRealignmentCountryState",
                         { record.realign_player_index, record.realign_country_id }, record);
        m_Fake.SetResult("GetPendingDefconLevel", { record.realign_player_index }, 4);
        Realign().UpdateDisplay(record.realign_player_index, record.realign_country_id, *m_Controller);
        m_Popups->SetPopup(EPopups::REALIGN);
        Step();
    }
    // Reads the influence marker of preview row k as the side it belongs to, the number on it and
    // a flag, so that one comparison covers the whole marker.
    MarkerShown Row(size_t k) const { return ReadMarker(*Realign().m_rolls[k].influenceDisplay.Get()); }
};

TEST_F(RealignmentPopupTest, ThePreviewListsTheOutcomesTheModifiersAndTheFlags)
{
    Open(Record());
    EXPECT_EQ(TextOf(Realign(), "Panel/Title/Text"), "R E A L I G N M E N T  I N  I T A L Y ");
    EXPECT_EQ(TextOf(Realign(), "Panel/USModifier/Value"), "-1");
    EXPECT_EQ(TextOf(Realign(), "Panel/USSRModifier/Value"), "+1");
    EXPECT_TRUE(Shown(Realign(), "Panel/Preview"));
    EXPECT_FALSE(Shown(Realign(), "Panel/Result"));
    // USSR two ahead with 1 US and 2 USSR there: US loses 1 (26), no change (4), USSR loses 1 (3) or 2 (3).
    const std::vector<ProbRes> rows = ActionPopup_Realignment::Outcomes(-1, 1, 1, 2);
    // After the modifiers the US needs a die 2 higher than the USSR's to tie, which 4 pairs give.
    // A die 3 higher costs the USSR 1, and 4 or 5 higher costs 2 because it has only 2 there: 3
    // pairs each. The remaining 26 pairs cost the US its single influence.
    ASSERT_EQ(rows, (std::vector<ProbRes> { { 26, true, 1 }, { 4, true, 0 }, { 3, false, 1 }, { 3, false, 2 } }));
    EXPECT_EQ(Row(0), (MarkerShown { "US", "-1", false }));
    EXPECT_EQ(TextOf(Realign(), "Panel/Preview/Outcome0/Chance"), ActionPopup_Realignment::ChanceText(rows[0].chances));
    // The no-change row takes the neutral marker, although its ProbRes carries the US flag.
    EXPECT_EQ(Row(1), (MarkerShown { "zero", "0", false }));
    EXPECT_EQ(Row(2), (MarkerShown { "USSR", "-1", false }));
    EXPECT_EQ(Row(3), (MarkerShown { "USSR", "-2", false }));
    EXPECT_EQ(TextOf(Realign(), "Panel/Preview/Outcome3/Chance"), "8.3%");
    // Rows beyond the outcomes of this record must be hidden, or they would show as further
    // chances.
    for (size_t k = 4; k < ActionPopup_Realignment::k_OutcomeRows; ++k)
        EXPECT_FALSE(Shown(Realign(), "Panel/Preview/Outcome" + std::to_string(k)));
    EXPECT_TRUE(Shown(Realign(), "Panel/USSRFlags/Flag0"));
    EXPECT_EQ(TextOf(Realign(), "Panel/USSRFlags/Flag0/Name"), "France");
    // The flag carries the country name twice, as its label and in the tooltip.
    EXPECT_EQ(Realign().m_USSRflags.At(0).tooltip->m_tooltipText, "France");
    EXPECT_FALSE(Shown(Realign(), "Panel/USSRFlags/Flag1"));
    EXPECT_FALSE(Shown(Realign(), "Panel/USFlags/Flag0"));
    board::Country* before = CountryIn(Realign(), "Panel/Before/Country");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->USSRInfluence(), 2);
    EXPECT_EQ(before->USInfluence(), 1);
    // The preview plays the realignment sound for the local player's own realignment as well; a
    // result plays it just for the opponent's, as the next test counts.
    EXPECT_EQ(Count(SoundEffects::Realignment), 1u);
}

TEST_F(RealignmentPopupTest, AResultShowsBothDiceWhoLosesAndTheCountryAfter)
{
    // The sound judges the result from the realigner's side: success when the other side loses
    // influence, failure on a tie or when the realigner loses. realignSounds is 1 where the US
    // player, here the opponent, realigns.
    struct Case
    {
        const char* name;
        int32_t realigner;
        int32_t usDie;
        int32_t ussrDie;
        const char* message;
        int32_t ussrAfter;
        int32_t usAfter;
        SoundEffects sound;
        size_t realignSounds;
    };
    // Totals are the die plus the modifier. 5 - 1 against 3 + 1 is 4 to 4, no change. 1 - 1
    // against 6 + 1 would cost the US 7, but it has 1 to lose. 6 - 1 against 1 + 1 would cost the
    // USSR 3, capped at its 2.
    const Case cases[] = {
        // Modifiers: US -1, USSR +1.
        { "equal totals", k_USSRPlayer, 5, 3, "NO CHANGE", 2, 1, SoundEffects::DieRollFailure, 0 },
        { "the US loses what it has", k_USSRPlayer, 1, 6, "USA LOSES 1", 2, 0, SoundEffects::DieRollSuccess, 0 },
        { "the opponent's realignment goes well for it", k_USPlayer, 6, 1, "USSR LOSES 2", 0, 1,
          SoundEffects::DieRollSuccess, 1 },
        { "the realigner loses", k_USPlayer, 1, 4, "USA LOSES 1", 2, 0, SoundEffects::DieRollFailure, 1 },
    };
    for (const Case& c : cases) {
        // Sounds are counted per case, so those of the case before must go first.
        m_Music->m_Effects.clear();
        PlayerRealignmentCountryState record = Record();
        record.realign_player_index = c.realigner;
        record.realign_die_result_usa = c.usDie;
        record.realign_die_result_ussr = c.ussrDie;
        Open(record);
        EXPECT_TRUE(Shown(Realign(), "Panel/Result")) << c.name;
        EXPECT_FALSE(Shown(Realign(), "Panel/Preview")) << c.name;
        EXPECT_EQ(TextOf(Realign(), "Panel/Result/Dice/Message"), c.message) << c.name;
        const popups::DiceDisplay& dice = *Realign().m_dice.Get();
        // The dice show the bare rolls without the modifiers, blue for the US and red for the
        // USSR.
        EXPECT_EQ(dice.ShownFace(dice.m_blueDie->GetComponent<platform::ui::Image>()), c.usDie);
        EXPECT_EQ(dice.ShownFace(dice.m_redDie->GetComponent<platform::ui::Image>()), c.ussrDie);
        board::Country* after = CountryIn(Realign(), "Panel/Result/After/Country");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->USSRInfluence(), c.ussrAfter) << c.name;
        EXPECT_EQ(after->USInfluence(), c.usAfter) << c.name;
        EXPECT_EQ(Count(c.sound), 1u) << c.name;
        EXPECT_EQ(Count(SoundEffects::Realignment), c.realignSounds) << c.name;
        // A rolled result can just be acknowledged, so Check takes the place of Roll.
        EXPECT_TRUE(Shown(Realign(), "Panel/Buttons/Button_Check"));
        EXPECT_FALSE(Shown(Realign(), "Panel/Buttons/Button_Roll"));
        // Closing here lets the next case open the popup afresh instead of refilling one already
        // on screen.
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(RealignmentPopupTest, RollAndCancelSelectTheirOptionsAndCloseWithoutThem)
{
    Offer({ Option(0, SelectionHint::CANCEL), Option(k_Italy, SelectionHint::SELECT_REALIGNMENT_COUNTRY) });
    Open(Record());
    EXPECT_TRUE(Press(Realign(), "Panel/Buttons/Button_Roll"));
    ASSERT_EQ(m_Fake.MoveBuffer().size(), 1u);
    // The move buffer holds positions in the offered list, not country ids: Italy is the second
    // option, so its position is 1.
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 1);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    // Closing forgets the country, which goes back to 0.
    EXPECT_EQ(Realign().GetSelectedRealignCountry(), 0);

    Offer({ Option(0, SelectionHint::CANCEL), Option(k_Italy, SelectionHint::SELECT_REALIGNMENT_COUNTRY) });
    Open(Record());
    EXPECT_TRUE(Press(Realign(), "Panel/Buttons/Button_Cancel"));
    // Cancel answers with the CANCEL option, at position 0 this time, as a second entry in the
    // buffer.
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 0);

    // With France alone on offer, neither the popup's Italy nor a cancel can be matched. Roll
    // still closes the popup, and the buffer stays at the 2 entries of the presses before.
    Offer({ Option(k_France, SelectionHint::SELECT_REALIGNMENT_COUNTRY) });
    Open(Record());
    EXPECT_TRUE(Press(Realign(), "Panel/Buttons/Button_Roll"));
    EXPECT_EQ(m_Fake.MoveBuffer().size(), 2u);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(RealignmentPopupTest, WithoutARecordOrAPlayerNothingChanges)
{
    // A return of 0 means that no record exists. The popup has remembered Italy by then, but it
    // builds no country, shows no Roll button and plays no sound.
    m_Fake.SetResult("GetGamePlayerRealignmentCountryState", { k_USSRPlayer, k_Italy }, 0);
    Realign().UpdateDisplay(k_USSRPlayer, k_Italy, *m_Controller);
    EXPECT_EQ(Part(Realign(), "Panel/Before/Country")->GetChildCount(), 0u);
    EXPECT_FALSE(Shown(Realign(), "Panel/Buttons/Button_Roll"));
    EXPECT_TRUE(m_Music->m_Effects.empty());

    Realign().UpdateDisplay(-1, k_France, *m_Controller);
    EXPECT_EQ(Realign().GetSelectedRealignCountry(), k_Italy) << "a player id of -1 does not even remember the country";
    // The count of 1 comes from the Italy query, so the call with player -1 returned before it
    // asked the engine.
    EXPECT_EQ(m_Fake.Calls("GetGamePlayerRealignmentCountryState").size(), 1u);
}

TEST_F(RealignmentPopupTest, TheDefconWarningAndTheTutorialFlags)
{
    PlayerRealignmentCountryState record = Record();
    m_Fake.SetRecord("GetGamePlayerRealignmentCountryState", { k_USSRPlayer, k_Italy }, record);
    // A pending DEFCON of 1 brings up the warning beside the buttons. The test fills the popup
    // itself because Open would set the level to 4.
    m_Fake.SetResult("GetPendingDefconLevel", { k_USSRPlayer }, 1);
    Realign().UpdateDisplay(k_USSRPlayer, k_Italy, *m_Controller);
    m_Popups->SetPopup(EPopups::REALIGN);
    EXPECT_TRUE(Shown(Realign(), "Panel/Buttons/DefconWarning"));
    using game::TutorialStep;
    // Hiding Cancel through the tutorial takes the DEFCON warning away too, while Roll stays in
    // view.
    Realign().HandleTutorialFlags(TutorialStep::HidePopupButtonCancel | TutorialStep::EnablePopupButtonRoll);
    EXPECT_FALSE(Shown(Realign(), "Panel/Buttons/Button_Cancel"));
    EXPECT_TRUE(Shown(Realign(), "Panel/Buttons/Button_Roll"));
    EXPECT_FALSE(Shown(Realign(), "Panel/Buttons/DefconWarning"));
    // Check's enable flag is not one this popup takes.
    Realign().HandleTutorialFlags(TutorialStep::EnablePopupButtonCheck);
    EXPECT_FALSE(Shown(Realign(), "Panel/Buttons/Button_Check"));
}

TEST_F(RealignmentPopupTest, Snapshot)
{
    PlayerRealignmentCountryState record = Record();
    // Three influence on each side gives the preview more distinct losses to list than the base
    // record does, and the flag moves to the US side.
    record.realign_country_before_influence_usa = 3;
    record.realign_country_before_influence_ussr = 3;
    record.realign_adjacent_control_usa = { k_France, 0, 0, 0, 0, 0, 0, 0 };
    record.realign_adjacent_control_ussr = { 0, 0, 0, 0, 0, 0, 0, 0 };
    Open(record);
    Snapshot("popup-realignment");
    // The same record with dice turns the second picture into a result: 5 - 1 against 2 + 1 is 4
    // to 3, so the USSR loses 1 of its 3.
    record.realign_die_result_usa = 5;
    record.realign_die_result_ussr = 2;
    Open(record);
    Snapshot("popup-realignment-result");
}

}
}
