/*
 * Checks the trap popup in its two modes: a preview filled from the fake engine's trap record and
 * the options on offer, and a result filled from a stored roll. The options must be offered before
 * the preview opens, because they decide which buttons and notices it has. Card copies live only
 * while the popup is open, so the tests follow them through closing, replacement by the scoring
 * popup and return.
 */
#include "PopupTableFixture.h"

#include "engine/records/GameData.h"
#include "popups/ActionPopup_Scoring.h"
#include "popups/ActionPopup_Trap.h"

namespace popupstest {
namespace {

using engine::records::GameData::PlayerTrapState;
using popups::ActionPopup_Trap;

// The trap popup of the game scene; Quagmire (card 45) holds the USSR player 123 at the device.
class TrapPopupTest : public PopupTable
{
protected:
    // The preview looks the trap up by player, so the record has to be in place before a test
    // opens it. The source id 145 is the instance form of card 45, that is the card number plus
    // 100.
    TrapPopupTest()
    {
        m_Trap = Popup<ActionPopup_Trap>(EPopups::TRAP);
        m_Fake.SetRecord(
            "GetGamePlayerTrapState", { k_USSRPlayer },
            PlayerTrapState { .trap_player_index = k_USSRPlayer, .trap_source_id = 145, .trap_escape_roll_target = 4 });
    }
    // Filling comes before activation, so the popup is complete when it becomes the active one.
    void OpenPreview()
    {
        m_Trap->UpdateDisplay(k_USSRPlayer, 0);
        m_Popups->SetPopup(EPopups::TRAP);
    }
    bool Visible(const std::string& path) const { return Shown(*m_Trap, path); }

    ActionPopup_Trap* m_Trap { nullptr };
};

TEST_F(TrapPopupTest, TheRollAgainstTheEscapeTargetDecidesTheMessage)
{
    ASSERT_NE(m_Trap, nullptr);
    const struct
    {
        int32_t roll;
        int32_t discard;
        const char* message;
    } cases[] = { { 4, 120, "SUCCESS!" }, { 5, 120, "FAILURE..." }, { 1, 0, "SUCCESS!" } };
    // A roll succeeds when it is at or below the target of 4: 4 and 1 succeed, 5 fails. The last
    // case has a discard id of 0, meaning no discard, so no second card copy may exist although
    // the roll succeeds.
    for (const auto& c : cases) {
        // Storing only keeps the roll and record; DisplayStoredResults puts them on the popup, so
        // the order of the two calls matters.
        m_Trap->StoreResult(k_USSRPlayer, c.roll,
                            PlayerTrapState { .trap_player_index = k_USSRPlayer,
                                              .trap_source_id = 145,
                                              .trap_escape_roll_target = 4,
                                              .trap_discard_card_id = c.discard });
        m_Trap->DisplayStoredResults();
        m_Popups->SetPopup(EPopups::TRAP);
        EXPECT_EQ(TextOf(*m_Trap, "Panel/Result/Die/Message"), c.message) << c.roll;
        EXPECT_EQ(m_Trap->GetDiscardCard() != nullptr, c.discard != 0) << c.roll;
        EXPECT_NE(m_Trap->GetPlayedCard(), nullptr);
        EXPECT_TRUE(Visible("Panel/Buttons/Button_Check"));
        // Closing at the end of a case also clears the card copies, so the next case starts from
        // an empty popup.
        ASSERT_TRUE(Press(*m_Trap, "Panel/Buttons/Button_Check"));
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
        EXPECT_EQ(m_Trap->GetPlayedCard(), nullptr) << "closing destroys the copies";
    }
}

TEST_F(TrapPopupTest, TheSkipButtonAndNoticeFollowTheOptionsOffered)
{
    const struct
    {
        std::vector<GameOption> options;
        bool bSkip, bNotice;
    } cases[] = {
        { { Option(0, SelectionHint::TRAP_INTERFACE), Option(0, SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP) },
          true,
          true },
        { { Option(0, SelectionHint::TRAP_INTERFACE), Option(110, SelectionHint::DISCARD_CARD_FOR_TRAP) },
          false,
          false },
        { { Option(0, SelectionHint::TRAP_INTERFACE), Option(102, SelectionHint::PLAY_SCORING_CARD_FOR_TRAP),
            Option(0, SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP) },
          true,
          false },
    };
    // The button follows the skip option alone. The notice needs the skip and no scoring card to
    // play: the first case shows both, the second neither because only a discard is offered, and
    // the third keeps the button but drops the notice.
    for (const auto& c : cases) {
        Offer(c.options);
        OpenPreview();
        EXPECT_EQ(Visible("Panel/Buttons/Button_Skip"), c.bSkip);
        EXPECT_EQ(Visible("Panel/SkipNotice"), c.bNotice);
        // No roll has been stored, so the result area and its check button stay out of the
        // preview.
        EXPECT_FALSE(Visible("Panel/Result"));
        EXPECT_FALSE(Visible("Panel/Buttons/Button_Check"));
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(TrapPopupTest, SkipSelectsTheSkipWhileItIsOffered)
{
    Offer({ Option(0, SelectionHint::TRAP_INTERFACE), Option(0, SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP) });
    OpenPreview();
    ASSERT_TRUE(Press(*m_Trap, "Panel/Buttons/Button_Skip"));
    ASSERT_EQ(m_Fake.Calls("SelectGameOption").size(), 1u);
    // Positions count from zero. The interface entry is at 0 and the skip at 1, so 1 is the value
    // that must be sent.
    EXPECT_EQ(m_Fake.Calls("SelectGameOption")[0].Int(0), 1);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(TrapPopupTest, ParkingHidesTheSkipButtonUntilThePopupIsBack)
{
    Offer({ Option(0, SelectionHint::TRAP_INTERFACE), Option(0, SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP) });
    OpenPreview();
    // Twenty frames let the popup settle before it is parked, and again after each change, so the
    // checks see the end state and not a transition.
    Step(20);
    ASSERT_TRUE(Press(*m_Trap, "Panel/Buttons/Button_Hide"));
    Step(20);
    EXPECT_TRUE(m_Trap->GetIsHidden());
    EXPECT_EQ(m_Popups->GetHiddenPopup(), EPopups::TRAP);
    // The skip option is still on offer while the popup is parked; the button disappears because
    // of the parking and must come back with the popup.
    EXPECT_FALSE(Visible("Panel/Buttons/Button_Skip"));
    EXPECT_TRUE(Visible("Parked/Button_Show"));
    ASSERT_TRUE(Press(*m_Trap, "Parked/Button_Show"));
    Step(20);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::TRAP);
    EXPECT_TRUE(Visible("Panel/Buttons/Button_Skip"));
}

TEST_F(TrapPopupTest, ADismissalAlwaysDestroysTheCopiesAndAReopeningShowsTheTrapAgain)
{
    Offer({ Option(0, SelectionHint::TRAP_INTERFACE), Option(102, SelectionHint::PLAY_SCORING_CARD_FOR_TRAP) });
    OpenPreview();
    ASSERT_NE(m_Trap->GetPlayedCard(), nullptr);
    // A scoring card played against the trap hides the trap's object and opens the scoring popup.
    m_Trap->GetObject()->SetActive(false);
    auto* scoring = Popup<popups::ActionPopup_Scoring>(EPopups::SCORING);
    // The scoring popup finds its record by card number 2, so the record is stored before
    // UpdateDisplay is called.
    m_Fake.SetRecord(
        "GetGameRegionScoreState", { 0, 2 },
        engine::records::GameData::GameRegionScoreState { .score_region_index = 1, .score_card_number = 2 });
    scoring->UpdateDisplay(k_USSRPlayer, 2, nullptr, *m_Controller, false);
    m_Popups->SetPopup(EPopups::SCORING);
    // The trap was hidden through its object and not closed through the manager, yet its card copy
    // must be gone once another popup takes over.
    EXPECT_EQ(m_Trap->GetPlayedCard(), nullptr);

    // Cancel goes back to the trap, which shows its card again.
    ASSERT_TRUE(Press(*scoring, "Panel/Buttons/Button_Cancel"));
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::TRAP);
    EXPECT_NE(m_Trap->GetPlayedCard(), nullptr);
    EXPECT_TRUE(m_Trap->GetObject()->IsActiveSelf());
}

TEST_F(TrapPopupTest, SnapshotOfATrapDecision)
{
    Offer({ Option(0, SelectionHint::TRAP_INTERFACE), Option(110, SelectionHint::DISCARD_CARD_FOR_TRAP) });
    OpenPreview();
    // The picture is taken after thirty frames, so that it shows a settled popup.
    Step(30);
    Snapshot("popup-trap");
    EXPECT_TRUE(Visible("Panel/DiscardZone"));
}

}
}
