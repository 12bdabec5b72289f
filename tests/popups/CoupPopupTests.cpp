/*
 * Drives the coup popup against a fake game library, from a coup record and a die roll to what the
 * player sees and sends. A roll of 0 opens the preview, with one marker for each face of the die;
 * another roll opens the result. The numbers all rest on one sum: die plus operations points less
 * the target is the margin, which first removes the defender's influence and then adds the
 * attacker's. Tests start from Record, change some fields and pass it to Open, which prepares the
 * fake before filling and showing the popup. The options on offer decide which buttons appear and
 * what a press selects, so they are set before opening.
 */
#include "PopupTableFixture.h"

#include "board/Country.h"
#include "board/ECountry.h"
#include "game/ECard.h"
#include "game/TutorialStep.h"
#include "popups/ActionPopup_Coup.h"

namespace popupstest {
namespace {

using engine::records::GameData::PlayerCoupCountryState;
using game::SoundEffects;
using popups::ActionPopup_Coup;

constexpr int32_t k_Iran = static_cast<int32_t>(board::ECountry::IRAN);
constexpr int32_t k_Cuba = static_cast<int32_t>(board::ECountry::CUBA);
// The record's source card and the card read back from the popup use the same numbering, the enum
// value plus 100.
constexpr int32_t k_DuckAndCover = static_cast<int32_t>(game::ECard::DUCKANDCOVER) + 100;

class CoupPopupTest : public PopupTable
{
protected:
    ActionPopup_Coup& Coup() const { return *Popup<ActionPopup_Coup>(EPopups::COUP); }

    // A USSR coup on Iran worth 3 operations against stability 2: target 4, base -1.
    static PlayerCoupCountryState Record()
    {
        // Returned by value, so a test can change its copy freely. Iran starts with 2 US influence
        // and none of the USSR's, and DEFCON would drop from 4 to 3.
        return { .coup_player_index = k_USSRPlayer,
                 .coup_country_id = k_Iran,
                 .coup_country_stability = 2,
                 .coup_country_before_influence_ussr = 0,
                 .coup_country_before_influence_usa = 2,
                 .coup_source_card_id = k_DuckAndCover,
                 .coup_operations_points = 3,
                 .coup_stability_target = 4,
                 .coup_gain_military_ops = 3,
                 .coup_degrade_defcon = 1,
                 .coup_current_defcon = 4,
                 .coup_phasing_player = k_USSRPlayer };
    }
    // The fake must hold its answers before UpdateDisplay, since the popup gets the coup's details
    // from the library and not from the arguments. Both answers are keyed by the attacker, the
    // record by the country too, so they have to match the ids passed on. The pending DEFCON level
    // is separate from the one in the record.
    void Open(const PlayerCoupCountryState& coup, int32_t roll, int32_t pendingDefcon = 4)
    {
        m_Fake.SetRecord("GetGamePlayerCoupCountryState", { coup.coup_player_index, coup.coup_country_id }, coup);
        m_Fake.SetResult("GetPendingDefconLevel", { coup.coup_player_index }, pendingDefcon);
        Coup().UpdateDisplay(coup.coup_player_index, coup.coup_country_id, roll);
        m_Popups->SetPopup(EPopups::COUP);
        Step();
    }
    // Faces run from 1 to 6 and the markers from 0 to 5. A face of 0 would turn into a huge index,
    // so callers must stay in range.
    MarkerShown Face(int face) const { return ReadMarker(*Coup().m_rolls[static_cast<size_t>(face - 1)].Get()); }
    // Lists the shown parts in the fixed order of the names below, so a test can compare the whole
    // list and catch a button that should be hidden, not just one that is missing.
    std::vector<std::string> ShownButtons() const
    {
        std::vector<std::string> shown;
        for (const char* name : { "Button_Cancel", "DefconWarning", "Button_Roll", "Button_Roll/RerollCaption",
                                  "Button_Check", "Button_Commit", "Button_Commit/AcceptCaption" })
            if (Shown(Coup(), std::string("Panel/Buttons/") + name))
                shown.emplace_back(name);
        return shown;
    }
};

// Each marker holds a side, its influence and whether it has control, which needs a lead of at
// least the stability. In the first case the base is -3 and the US has 2: a 4 gives margin 1 and
// leaves US 1, a 5 leaves 0, and a 6 gives margin 3, which removes both and adds one USSR. In the
// second the US reaches control with a 5, since 3 against 0 meets the stability of 3.
TEST_F(CoupPopupTest, ThePreviewShowsTheCountryAfterEachFaceOfTheDie)
{
    struct Case
    {
        const char* name;
        int32_t attacker;
        int32_t ussr;
        int32_t us;
        int32_t stability;
        int32_t base;
        std::array<MarkerShown, 6> faces;
    };
    const MarkerShown us2 { "US", "2", true };
    const Case cases[] = {
        // A margin of 0 leaves the defender as it was.
        { "base -3",
          k_USSRPlayer,
          0,
          2,
          2,
          -3,
          { us2, us2, us2, MarkerShown { "US", "1", false }, MarkerShown { "US", "0", false },
            MarkerShown { "USSR", "1", false } } },
        { "US attacker, USSR 2, stability 3",
          k_USPlayer,
          2,
          0,
          3,
          0,
          { MarkerShown { "USSR", "1", false }, MarkerShown { "USSR", "0", false }, MarkerShown { "US", "1", false },
            MarkerShown { "US", "2", false }, MarkerShown { "US", "3", true }, MarkerShown { "US", "4", true } } },
        // The defender keeps control while what it keeps beats the attacker by the stability.
        { "defender keeps control",
          k_USSRPlayer,
          0,
          5,
          2,
          -4,
          { MarkerShown { "US", "5", true }, MarkerShown { "US", "5", true }, MarkerShown { "US", "5", true },
            MarkerShown { "US", "5", true }, MarkerShown { "US", "4", true }, MarkerShown { "US", "3", true } } },
    };
    for (const Case& c : cases) {
        PlayerCoupCountryState coup = Record();
        coup.coup_player_index = c.attacker;
        coup.coup_country_before_influence_ussr = c.ussr;
        coup.coup_country_before_influence_usa = c.us;
        coup.coup_country_stability = c.stability;
        coup.coup_operations_points = 3;
        // The target is worked back from the wanted base: 3 operations and a base of -3 need a
        // target of 6. That is not twice the stability here, so the popup has to take the target
        // from the record and not compute its own.
        coup.coup_stability_target = 3 - c.base;
        Open(coup, 0);
        for (int face = 1; face <= 6; ++face)
            EXPECT_EQ(Face(face), c.faces[static_cast<size_t>(face - 1)]) << c.name << ", face " << face;
        EXPECT_TRUE(Shown(Coup(), "Panel/Preview"));
        EXPECT_FALSE(Shown(Coup(), "Panel/Result"));
        EXPECT_FALSE(Shown(Coup(), "Panel/Reroll"));
        // Closes the popup so that the next case opens it afresh.
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(CoupPopupTest, ThePreviewNamesTheCountryTheCardAndTheNumbers)
{
    PlayerCoupCountryState coup = Record();
    // The bonus and the die adjustment add up to 0, and the Operations value expected below is
    // still the record's 3.
    coup.coup_operations_bonus = 1;
    coup.coup_die_roll_adjust = -1;
    Open(coup, 0);
    // A space follows each letter and one more parts the words, so the title has double gaps
    // between words and a space at its end.
    EXPECT_EQ(TextOf(Coup(), "Panel/Title/Text"), "M I L I T A R Y  C O U P  I N  I R A N ");
    EXPECT_EQ(TextOf(Coup(), "Panel/Operations/Value"), "3");
    EXPECT_EQ(TextOf(Coup(), "Panel/Target/Value"), "4");
    EXPECT_EQ(TextOf(Coup(), "Panel/MilOps/Value"), "3");
    EXPECT_TRUE(Shown(Coup(), "Panel/Title/USSR_Display"));
    EXPECT_FALSE(Shown(Coup(), "Panel/Title/USA_Display"));
    board::Country* before = CountryIn(Coup(), "Panel/Before/Country");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->USSRInfluence(), 0);
    EXPECT_EQ(before->USInfluence(), 2);
    EXPECT_EQ(before->GetStabilityValue(), 2);
    EXPECT_EQ(CardOn(Coup(), "Panel/Card"), k_DuckAndCover);
    EXPECT_EQ(Count(SoundEffects::Coup), 1u);
}

// The text and the warning use different levels. The text takes the record's current level less
// the coup's drop, while the warning takes the move's pending level less the same drop and appears
// when that comes to 1. With current 3, pending 2 and a drop of 1, the text says 2 but the warning
// shows, because 2 less 1 is 1. The Cuban Missile Crisis overrides both: it warns even at level 4
// and names the attacker as the loser.
TEST_F(CoupPopupTest, TheDefconLineAndTheWarningBesideRoll)
{
    struct Case
    {
        const char* name;
        int32_t current;
        int32_t degrade;
        int32_t pending;
        int32_t cuba;
        bool bAttackerUSA;
        std::string text;
        bool bRed;
        bool bWarning;
    };
    const Case cases[] = {
        { "no battleground", 3, 0, 3, 0, false, "DEFCON Status\nwill remain at 3", false, false },
        { "no battleground after an earlier drop to 1", 2, 0, 1, 0, false, "DEFCON Status\nwill remain at 2", false,
          true },
        // The pending level is the move's so far; the coup's own drop comes on top of it.
        { "DEFCON 3", 3, 1, 3, 0, false, "DEFCON Status\nwill degrade to 2!", true, false },
        { "DEFCON 3 after an earlier drop in the move", 3, 1, 2, 0, false, "DEFCON Status\nwill degrade to 2!", true,
          true },
        { "DEFCON 2", 2, 1, 2, 0, false, "DEFCON Status\nwill degrade to 1!\nUSSR will Lose the Game!\n", true, true },
        { "Cuban Missile Crisis", 4, 1, 4, 1, true, "WARNING!\nCuban Missile Crisis!\nUS will Lose the Game!\n", true,
          true },
    };
    for (const Case& c : cases) {
        PlayerCoupCountryState coup = Record();
        coup.coup_current_defcon = c.current;
        coup.coup_degrade_defcon = c.degrade;
        coup.coup_cuban_missile_crisis = c.cuba;
        coup.coup_player_index = c.bAttackerUSA ? k_USPlayer : k_USSRPlayer;
        Open(coup, 0, c.pending);
        EXPECT_EQ(Part(Coup(), "Panel/Defcon/Text")->GetComponent<platform::ui::Text>()->GetText(), c.text) << c.name;
        // The colour goes with the text and not with the warning: a drop to 2 is red without a
        // warning, and a level that stays at 2 is calm although the warning shows.
        EXPECT_EQ(Part(Coup(), "Panel/Defcon/Text")->GetComponent<platform::ui::Text>()->GetColor(),
                  c.bRed ? ActionPopup_Coup::k_DefconDanger : ActionPopup_Coup::k_DefconCalm)
            << c.name;
        EXPECT_EQ(Shown(Coup(), "Panel/Buttons/DefconWarning"), c.bWarning) << c.name;
        m_Popups->SetPopup(EPopups::NONE);
    }
}

// A margin of 0 counts as a failure: with base -1, a die of 1 leaves the country at 0 and 2. The
// US case mirrors the influence, so a 6 gives margin 5, which removes the USSR's 2 and adds 3 for
// the US.
TEST_F(CoupPopupTest, AResultShowsTheDieTheOutcomeAndTheCountryAfter)
{
    struct Case
    {
        int32_t attacker;
        int32_t die;
        const char* message;
        int32_t ussrAfter;
        int32_t usAfter;
        SoundEffects sound;
        size_t coupSounds;
    };
    const Case cases[] = {
        // Base -1: a 4 removes both US and adds one USSR.
        { k_USSRPlayer, 4, "SUCCESS!", 1, 0, SoundEffects::DieRollSuccess, 0 },
        { k_USSRPlayer, 1, "FAILURE...", 0, 2, SoundEffects::DieRollFailure, 0 },
        // The opponent's coup plays the coup sound too.
        { k_USPlayer, 6, "SUCCESS!", 0, 3, SoundEffects::DieRollSuccess, 1 },
    };
    for (const Case& c : cases) {
        // The recorded effects pile up over the cases; without clearing them, the counts below
        // would include earlier sounds.
        m_Music->m_Effects.clear();
        PlayerCoupCountryState coup = Record();
        coup.coup_player_index = c.attacker;
        coup.coup_die_result = c.die;
        // The record gives the 2 influence to the US, so it is swapped over to the USSR to leave
        // the US attacker a defender to push out.
        if (c.attacker == k_USPlayer)
            std::swap(coup.coup_country_before_influence_ussr, coup.coup_country_before_influence_usa);
        Open(coup, c.die);
        EXPECT_TRUE(Shown(Coup(), "Panel/Result"));
        EXPECT_FALSE(Shown(Coup(), "Panel/Preview"));
        EXPECT_EQ(TextOf(Coup(), "Panel/Result/Die/Message"), c.message);
        const auto* dice = Part(Coup(), "Panel/Result/Die")->GetComponent<popups::DiceDisplay>();
        EXPECT_EQ(dice->ShownFace(Part(Coup(), "Panel/Result/Die/CenterDie")->GetComponent<platform::ui::Image>()),
                  c.die);
        board::Country* after = CountryIn(Coup(), "Panel/Result/After/Country");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->USSRInfluence(), c.ussrAfter) << c.die;
        EXPECT_EQ(after->USInfluence(), c.usAfter) << c.die;
        EXPECT_EQ(Count(c.sound), 1u);
        EXPECT_EQ(Count(SoundEffects::Coup), c.coupSounds);
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(CoupPopupTest, AfterARerollBothDiceShowWithTheirOutcomes)
{
    PlayerCoupCountryState coup = Record();
    // The reroll field holds the first die and the result field the final one. With base -1, the 1
    // comes to 0 and fails, while the 6 comes to 5 and succeeds.
    coup.coup_die_reroll = 1;
    coup.coup_die_result = 6;
    Open(coup, 6);
    EXPECT_TRUE(Shown(Coup(), "Panel/Reroll"));
    EXPECT_FALSE(Shown(Coup(), "Panel/Result"));
    EXPECT_EQ(TextOf(Coup(), "Panel/Reroll/FirstDie/Message"), "FAILURE...");
    EXPECT_EQ(TextOf(Coup(), "Panel/Reroll/FinalDie/Message"), "SUCCESS!");
    // Only the final die is heard, and it alone decides the country: margin 5 removes the 2 US and
    // adds 3 USSR.
    EXPECT_EQ(Count(SoundEffects::DieRollSuccess), 1u);
    board::Country* after = CountryIn(Coup(), "Panel/Reroll/After/Country");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->USSRInfluence(), 3);
    EXPECT_EQ(after->USInfluence(), 0);
}

// The mode comes from the roll together with the options on offer. Roll stands for the coup itself
// in the preview and for the reroll afterwards, so the same button must find a different option
// each time. A result with neither choice on offer shows Check alone.
TEST_F(CoupPopupTest, TheButtonsOfEachModeAndWhatTheySelect)
{
    using Names = std::vector<std::string>;
    // Preview: Roll selects the country's coup.
    Offer({ Option(k_Iran, SelectionHint::SELECT_COUP_COUNTRY), Option(0, SelectionHint::CANCEL) });
    Open(Record(), 0);
    EXPECT_EQ(ShownButtons(), (Names { "Button_Cancel", "Button_Roll" }));
    EXPECT_TRUE(Press(Coup(), "Panel/Buttons/Button_Roll"));
    ASSERT_EQ(m_Fake.MoveBuffer().size(), 1u);
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 0);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    // Closing resets the selected country, so a later press cannot act on the old one.
    EXPECT_EQ(Coup().GetSelectedCoupCountry(), 0);

    // The reroll choice: Roll rerolls, Commit keeps the result and commits the move.
    Offer({ Option(0, SelectionHint::SELECT_COUP_ACCEPT), Option(0, SelectionHint::SELECT_COUP_REROLL) });
    PlayerCoupCountryState rolled = Record();
    rolled.coup_die_result = 2;
    Open(rolled, 2);
    EXPECT_EQ(ShownButtons(),
              (Names { "Button_Roll", "Button_Roll/RerollCaption", "Button_Commit", "Button_Commit/AcceptCaption" }));
    EXPECT_TRUE(Press(Coup(), "Panel/Buttons/Button_Commit"));
    // Two moves are committed by a single call: the Roll from the preview only went into the
    // buffer and was still waiting there when Commit added the acceptance.
    ASSERT_EQ(m_Fake.CommittedMoves().size(), 2u);
    EXPECT_EQ(m_Fake.CommittedMoves().back().position, 0);
    EXPECT_EQ(m_Fake.Calls("CommitTemporaryMoveBuffer").size(), 1u);

    Offer({ Option(0, SelectionHint::SELECT_COUP_ACCEPT), Option(0, SelectionHint::SELECT_COUP_REROLL) });
    Open(rolled, 2);
    EXPECT_TRUE(Press(Coup(), "Panel/Buttons/Button_Roll"));
    // The reroll is second in the offer, hence position 1. Like the first roll, it is read from
    // the buffer.
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 1);

    // A reroll without the acceptance on offer; then a plain result.
    Offer({ Option(0, SelectionHint::SELECT_COUP_REROLL) });
    Open(rolled, 2);
    EXPECT_EQ(ShownButtons(), (Names { "Button_Roll", "Button_Roll/RerollCaption" }));
    Offer({ Option(k_Cuba, SelectionHint::SELECT_COUP_COUNTRY) });
    Open(rolled, 2);
    EXPECT_EQ(ShownButtons(), (Names { "Button_Check" }));
    // The buffer may still hold moves from the steps above, so the check compares sizes before and
    // after instead of expecting it to be empty.
    const size_t sent = m_Fake.MoveBuffer().size();
    EXPECT_TRUE(Press(Coup(), "Panel/Buttons/Button_Check"));
    EXPECT_EQ(m_Fake.MoveBuffer().size(), sent);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(CoupPopupTest, ButtonsWhoseOptionIsGoneOnlyClose)
{
    // A coup is on offer, but for Cuba, while the popup shows Iran. Roll must match the country as
    // well as the hint, or it would start a coup in the wrong place.
    Offer({ Option(k_Cuba, SelectionHint::SELECT_COUP_COUNTRY) });
    for (const char* button : { "Panel/Buttons/Button_Roll", "Panel/Buttons/Button_Cancel" }) {
        Open(Record(), 0);
        EXPECT_TRUE(Press(Coup(), button));
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE) << button;
    }
    // Called directly with no acceptance on offer. Unlike Check in the bidding popup, this button
    // commits nothing when it finds no option to select.
    Coup().OnActionButtonCommit();
    EXPECT_TRUE(m_Fake.MoveBuffer().empty());
    EXPECT_TRUE(m_Fake.Calls("CommitTemporaryMoveBuffer").empty());

    Offer({ Option(k_Iran, SelectionHint::SELECT_COUP_COUNTRY), Option(0, SelectionHint::CANCEL) });
    Open(Record(), 0);
    EXPECT_TRUE(Press(Coup(), "Panel/Buttons/Button_Cancel"));
    ASSERT_EQ(m_Fake.MoveBuffer().size(), 1u);
    // With its option back on offer, Cancel selects it by its place in the list, which is 1 here.
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 1);
}

TEST_F(CoupPopupTest, ModifyingCardsTakeTheirPlacesAndAnEmptyEntryHidesItsPlace)
{
    PlayerCoupCountryState coup = Record();
    coup.coup_operations_adjust_count = 3;
    // An entry packs the card number in its low 16 bits and a player above them, so the first must
    // still read as card 105. The 7 counts as empty and hides its own place, but 130 stays in the
    // third place and does not move up. The 140 lies at index 3, past the count of 3, and is
    // ignored.
    coup.coup_operations_adjust_id = { 105 | (k_USPlayer << 16), 7, 130, 140 };
    Open(coup, 0);
    EXPECT_TRUE(Shown(Coup(), "Panel/AffectingCard0"));
    EXPECT_EQ(CardOn(Coup(), "Panel/AffectingCard0"), 105);
    EXPECT_FALSE(Shown(Coup(), "Panel/AffectingCard1"));
    EXPECT_TRUE(Shown(Coup(), "Panel/AffectingCard2"));
    EXPECT_EQ(CardOn(Coup(), "Panel/AffectingCard2"), 130);
    EXPECT_FALSE(Shown(Coup(), "Panel/AffectingCard3")) << "places from the count on stay hidden";
}

TEST_F(CoupPopupTest, ClosingDestroysEveryCopyAndForgetsTheCountry)
{
    PlayerCoupCountryState coup = Record();
    coup.coup_operations_adjust_count = 1;
    coup.coup_operations_adjust_id = { 105, 0, 0, 0 };
    Open(coup, 0);
    // Proves that a copy was there before closing; otherwise the zero counts below would pass with
    // nothing ever created.
    EXPECT_NE(CountryIn(Coup(), "Panel/Before/Country"), nullptr);
    m_Popups->SetPopup(EPopups::NONE);
    // The children are counted only after this step, which gives any removal left to the frame's
    // update time to finish.
    Step();
    EXPECT_EQ(Part(Coup(), "Panel/Card")->GetChildCount(), 0u);
    EXPECT_EQ(Part(Coup(), "Panel/AffectingCard0")->GetChildCount(), 0u);
    EXPECT_EQ(Part(Coup(), "Panel/Before/Country")->GetChildCount(), 0u);
    EXPECT_EQ(Coup().GetSelectedCoupCountry(), 0);
    EXPECT_FALSE(Coup().GetObject()->IsActiveSelf());
}

TEST_F(CoupPopupTest, TutorialFlagsHideAndShowTheButtons)
{
    using game::TutorialStep;
    // The pending level of 1 puts the warning beside Roll in play, so the flags have something to
    // hide.
    Open(Record(), 0, 1);
    // Roll gets both a hide and an enable flag, and the enable wins. The warning does not come
    // back with it: it stays hidden although the button is shown.
    Coup().HandleTutorialFlags(TutorialStep::HidePopupButtonCancel | TutorialStep::HidePopupButtonRoll
                               | TutorialStep::EnablePopupButtonRoll);
    EXPECT_FALSE(Shown(Coup(), "Panel/Buttons/Button_Cancel"));
    EXPECT_TRUE(Shown(Coup(), "Panel/Buttons/Button_Roll"));
    EXPECT_FALSE(Shown(Coup(), "Panel/Buttons/DefconWarning"));
    // The flags can also bring up a button that does not belong to the preview, as Check does
    // here.
    Coup().HandleTutorialFlags(TutorialStep::EnablePopupButtonCheck | TutorialStep::HidePopupButtonCommit);
    EXPECT_TRUE(Shown(Coup(), "Panel/Buttons/Button_Check"));
}

TEST_F(CoupPopupTest, WithNoPlayerNothingIsReadAndTheButtonsFollowTheRoll)
{
    // A player index of -1 means there is no attacker to look up. Open is passed over because it
    // would prepare a record, while this test needs to see that none is requested. The roll of 0
    // is then enough to choose the preview's Roll button, and without a pending level no warning
    // appears.
    Coup().UpdateDisplay(-1, k_Iran, 0);
    m_Popups->SetPopup(EPopups::COUP);
    EXPECT_TRUE(m_Fake.Calls("GetGamePlayerCoupCountryState").empty());
    EXPECT_TRUE(Shown(Coup(), "Panel/Buttons/Button_Roll"));
    EXPECT_FALSE(Shown(Coup(), "Panel/Buttons/DefconWarning"));
}

TEST_F(CoupPopupTest, Snapshot)
{
    PlayerCoupCountryState coup = Record();
    // Level 2 with a drop of 1 gives the picture the red text about losing the game and the
    // warning beside Roll.
    coup.coup_current_defcon = 2;
    Open(coup, 0, 2);
    Snapshot("popup-coup");
    PlayerCoupCountryState rolled = Record();
    // A 5 with base -1 gives margin 4, so the second picture shows a success that removes the 2 US
    // and adds 2 USSR.
    rolled.coup_die_result = 5;
    Open(rolled, 5);
    Snapshot("popup-coup-result");
}

}
}
