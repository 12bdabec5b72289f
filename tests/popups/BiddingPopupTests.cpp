/*
 * Drives the bidding popup against a fake game library, covering both of its modes: entering a bid
 * for a side, and showing how two bids came out. The helpers fill the popup first, then make it
 * active through m_Popups and step the table, and only then do the tests read it. Where a test
 * needs options on offer, it hands them to the fake before opening. Checks go two ways: scene
 * parts are read by path, and the fake's recorded calls and moves show what the popup sent.
 */
#include "PopupTableFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "popups/ActionPopup_Bidding.h"
#include "popups/HoldButton.h"

namespace popupstest {
namespace {

using game::SoundEffects;
using popups::ActionPopup_Bidding;

constexpr int32_t k_USSRSide = 1;
constexpr int32_t k_USASide = 2;

// The side travels in the sign and the bid in the magnitude, raised by one because 0 has no sign:
// without the one, a bid of 0 could not say which side it is for. So 7 for the USA is 8, and 50
// for the USSR is -51.
TEST(BidDatum, TheSignGivesTheSideAndTheMagnitudeLessOneTheBid)
{
    const struct
    {
        int32_t bid;
        bool bUSA;
        int32_t datum;
    } cases[] = { { 0, true, 1 }, { 0, false, -1 }, { 50, false, -51 }, { 7, true, 8 } };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int32_t>(ActionPopup_Bidding::BidDatum(c.bid, c.bUSA)), c.datum) << c.bid;
}

class BiddingPopupTest : public PopupTable
{
protected:
    ActionPopup_Bidding& Bidding() const { return *Popup<ActionPopup_Bidding>(EPopups::BIDDING); }
    // Fills the input mode before the popup becomes active. The bid goes back to 0 here, while the
    // side toggle keeps its last state.
    void OpenInput()
    {
        Bidding().UpdateDisplay();
        m_Popups->SetPopup(EPopups::BIDDING);
        Step();
    }
    // A tieBreaker of 0 favours player 1 and 1 favours player 2; it decides only when the two bids
    // are equal. The sides are the players' wishes, not the sides they end up with.
    void OpenResults(const std::string& name1, const std::string& name2, int32_t bid1, int32_t bid2, int32_t side1,
                     int32_t side2, int32_t tieBreaker)
    {
        Bidding().UpdateDisplayResults(name1, name2, bid1, bid2, side1, side2, tieBreaker);
        m_Popups->SetPopup(EPopups::BIDDING);
        Step();
    }
    std::string Bid() const { return Bidding().m_numberText->GetText(); }
};

TEST_F(BiddingPopupTest, ArrowsStepTheBidWithinItsRange)
{
    OpenInput();
    EXPECT_TRUE(Shown(Bidding(), "Panel/Input"));
    EXPECT_FALSE(Shown(Bidding(), "Panel/Results"));
    EXPECT_EQ(Bid(), "0");
    EXPECT_FALSE(Bidding().m_downArrow->IsInteractable()) << "at 0 the down arrow does nothing";
    EXPECT_TRUE(Bidding().m_upArrow->IsInteractable());
    // The handler is called directly, past the disabled arrow, so the lower limit has to hold
    // inside the handler as well.
    Bidding().OnDownArrowPress();
    Bidding().OnArrowRelease();
    EXPECT_EQ(Bid(), "0");
    EXPECT_EQ(Count(SoundEffects::PlaceInfluence), 1u) << "the click sounds even at the end of the range";
    // Three presses more than the range has steps: the bid must stop at 50 and not run on to 53 or
    // wrap to 0.
    for (int i = 0; i < 53; ++i) {
        Bidding().OnUpArrowPress();
        Bidding().OnArrowRelease();
    }
    EXPECT_EQ(Bid(), "50");
    EXPECT_FALSE(Bidding().m_upArrow->IsInteractable());
    EXPECT_TRUE(Bidding().m_downArrow->IsInteractable());
    Bidding().OnDownArrowPress();
    Bidding().OnArrowRelease();
    EXPECT_EQ(Bid(), "49");
}

TEST_F(BiddingPopupTest, HoldingAnArrowRepeatsAfterASecondAndThenEveryTenth)
{
    OpenInput();
    Bidding().OnUpArrowPress();
    EXPECT_EQ(Bid(), "1");
    // The press itself counts at once, then 58 frames are about 0.97 s, just short of the first
    // repeat.
    Step(58);
    EXPECT_EQ(Bid(), "1") << "no repeat before a second of holding";
    // 1.25 s at 60 frames a second: the press, the first repeat at 1 s, then two more.
    Step(75 - 58);
    EXPECT_EQ(Bid(), "4");
    Bidding().OnArrowRelease();
    // A further second without a change shows that the release ended the repeat.
    Step(60);
    EXPECT_EQ(Bid(), "4");
}

TEST_F(BiddingPopupTest, CheckSendsTheBidForTheChosenSideAndCommits)
{
    // CANCEL stands first so that the bid option sits at position 1; a popup that sent a fixed
    // position 0 would fail here.
    Offer({ Option(0, SelectionHint::CANCEL), Option(0, SelectionHint::SELECT_BIDFORSIDES) });
    OpenInput();
    for (int i = 0; i < 3; ++i) {
        Bidding().OnUpArrowPress();
        Bidding().OnArrowRelease();
    }
    Bidding().m_toggleUSA->SetIsOn(true);
    EXPECT_EQ(TextOf(Bidding(), "Panel/Input/Toggle_Side/Text"), "USA");
    EXPECT_TRUE(Press(Bidding(), "Panel/Buttons/Button_Check"));
    ASSERT_EQ(m_Fake.CommittedMoves().size(), 1u);
    // Position 1 is the bid option, and the datum 4 is the bid of 3 plus one, positive for the
    // USA.
    EXPECT_EQ(m_Fake.CommittedMoves()[0], (support::FakeKelvorLib::Selection { 1, 4u }));
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);

    // The toggle keeps its side at the next opening; the bid starts again at 0.
    Offer({ Option(0, SelectionHint::SELECT_BIDFORSIDES) });
    OpenInput();
    EXPECT_EQ(Bid(), "0");
    Bidding().m_toggleUSA->SetIsOn(false);
    EXPECT_TRUE(Press(Bidding(), "Panel/Buttons/Button_Check"));
    // Bid 0 for the USSR is -1, which reads as 0xFFFFFFFF in the unsigned datum. The new offer has
    // the bid option alone, hence position 0.
    EXPECT_EQ(m_Fake.CommittedMoves().back(), (support::FakeKelvorLib::Selection { 0, 0xFFFFFFFFu }));
}

// With no options offered there is nothing to select, yet Check still commits the move buffer once
// and closes the popup.
TEST_F(BiddingPopupTest, ABidNoLongerOfferedSelectsNothingButStillCommits)
{
    OpenInput();
    EXPECT_TRUE(Press(Bidding(), "Panel/Buttons/Button_Check"));
    EXPECT_TRUE(m_Fake.Calls("SelectGameOptionWithData").empty());
    EXPECT_EQ(m_Fake.Calls("CommitTemporaryMoveBuffer").size(), 1u);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(BiddingPopupTest, TheResultsNameTheWinnerTheLosersInfluenceAndTheLocalSide)
{
    struct Case
    {
        const char* name;
        int32_t bid1;
        int32_t bid2;
        int32_t side1;
        int32_t side2;
        int32_t tieBreaker;
        const char* winner;
        const char* loser;
        const char* influence;
        const char* localSide;
    };
    // Ivan, player 1, sits at the device.
    const Case cases[] = {
        { "equal bids for one side, the tie to player 2", 3, 3, k_USSRSide, k_USSRSide, 1, "Sam", "Ivan", "3", "USA" },
        { "equal bids, the tie to player 1", 3, 3, k_USASide, k_USASide, 0, "Ivan", "Sam", "3", "USA" },
        { "different wishes", 2, 5, k_USSRSide, k_USASide, 0, "Sam", "Ivan", "0", "USSR" },
        { "the higher bid for the other side", 4, 1, k_USSRSide, k_USSRSide, 0, "Ivan", "Sam", "4", "USSR" },
    };
    for (const Case& c : cases) {
        OpenResults("Ivan", "Sam", c.bid1, c.bid2, c.side1, c.side2, c.tieBreaker);
        EXPECT_FALSE(Shown(Bidding(), "Panel/Input")) << c.name;
        EXPECT_EQ(TextOf(Bidding(), "Panel/Results/Winner"), c.winner) << c.name;
        EXPECT_EQ(TextOf(Bidding(), "Panel/Results/Loser"), c.loser) << c.name;
        EXPECT_EQ(TextOf(Bidding(), "Panel/Results/LoserInfluence"), c.influence) << c.name;
        EXPECT_EQ(TextOf(Bidding(), "Panel/Results/LocalSide/Text"), c.localSide) << c.name;
        // The picture beside player 1 follows the wished side, even where the result gives him the
        // other: in the first case Ivan's picture is the USSR while his local side reads USA.
        EXPECT_EQ(Bidding().m_player1SideImage->GetSprite(),
                  c.side1 == k_USSRSide ? Bidding().m_spriteUSSR : Bidding().m_spriteUSA);
        EXPECT_EQ(TextOf(Bidding(), "Panel/Results/Player1/Bid"), std::to_string(c.bid1));
        // Check only closes the results.
        EXPECT_TRUE(Press(Bidding(), "Panel/Buttons/Button_Check"));
        // The fake's call list is not cleared between cases, so this also covers the presses of
        // the earlier ones.
        EXPECT_TRUE(m_Fake.Calls("CommitTemporaryMoveBuffer").empty());
    }
}

TEST_F(BiddingPopupTest, HotSeatPlayersOfOneNameAreToldApartByTheirIds)
{
    // Without ids, the first name that matches is the local player's.
    SetPlayerName(k_USSRPlayer, "Alex");
    OpenResults("Alex", "Alex", 2, 5, k_USSRSide, k_USASide, 0);
    EXPECT_EQ(TextOf(Bidding(), "Panel/Results/LocalSide/Text"), "USSR");

    // The device's player is player 2 of the event.
    Bidding().SetResultPlayerIDs(k_USPlayer, k_USSRPlayer);
    OpenResults("Alex", "Alex", 2, 5, k_USSRSide, k_USASide, 0);
    EXPECT_EQ(TextOf(Bidding(), "Panel/Results/LocalSide/Text"), "USA");
    EXPECT_EQ(Bidding().m_localPlayerSideImage->GetSprite(), Bidding().m_spriteUSA);
}

TEST_F(BiddingPopupTest, NamesShowAsTypedAndAnUnknownLocalPlayerShowsTheUSA)
{
    // Neither name is the local player's, so no entry matches and the side falls back to the USA.
    // The angle brackets and the ampersand must come through as plain characters, not as text
    // formatting.
    OpenResults("<b>Bo</b>", "Sam & co", 1, 0, k_USSRSide, k_USSRSide, 0);
    EXPECT_EQ(TextOf(Bidding(), "Panel/Results/Player1/Name"), "<b>Bo</b>");
    EXPECT_EQ(TextOf(Bidding(), "Panel/Results/Winner"), "<b>Bo</b>");
    EXPECT_EQ(TextOf(Bidding(), "Panel/Results/Player2/Name"), "Sam & co");
    EXPECT_EQ(TextOf(Bidding(), "Panel/Results/LocalSide/Text"), "USA");
}

TEST_F(BiddingPopupTest, Snapshot)
{
    OpenInput();
    Bidding().OnUpArrowPress();
    Bidding().OnArrowRelease();
    Snapshot("popup-bidding");
    // The results are opened over the input mode without closing it first, so the second picture
    // also depends on the switch between modes.
    OpenResults("Ivan", "Sam", 2, 5, k_USSRSide, k_USASide, 0);
    Snapshot("popup-bidding-results");
}

}
}
