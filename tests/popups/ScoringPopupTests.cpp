/*
 * Checks the scoring popup on region score records handed to it by the fake engine. Region builds
 * a bare record, a test adds what it needs, and OpenDecision stores it, fills the popup and opens
 * it as the local player's own decision. From there the tests read the panel's texts and
 * visibility: titles, net result, victory marks, country chips. Two other ways in, the opponent's
 * scoring and a region's standing without a card, end in a Check button instead of a commit.
 */
#include "PopupTableFixture.h"

#include "board/CountryDefinitions.h"
#include "engine/records/GameData.h"
#include "popups/ActionPopup_Scoring.h"
#include "popups/PopupKit.h"

namespace popupstest {
namespace {

using engine::records::GameData::GameRegionScoreState;
using popups::ActionPopup_Scoring;

// The scoring popup of the game scene over the library's region records.
class ScoringPopupTest : public PopupTable
{
protected:
    ScoringPopupTest() { m_Scoring = Popup<ActionPopup_Scoring>(EPopups::SCORING); }

    // Fields not named here start at zero, so a test that sets nothing more gets a region without
    // controlled countries or a score state, just the two totals.
    static GameRegionScoreState Region(int32_t region, int32_t card, int32_t ussrVP, int32_t usaVP)
    {
        GameRegionScoreState record { .score_region_index = region, .score_card_number = card };
        record.ussr.region_victory_points = ussrVP;
        record.usa.region_victory_points = usaVP;
        return record;
    }
    // The popup filled for the local player's own scoring card and opened.
    void OpenDecision(const GameRegionScoreState& record)
    {
        // A query by card passes region 0 and the card number, so the record is stored under that
        // pair. UpdateDisplay reads it and must come after; its last argument is false for the
        // local player's own scoring.
        m_Fake.SetRecord("GetGameRegionScoreState", { 0, record.score_card_number }, record);
        m_Scoring->UpdateDisplay(k_USSRPlayer, record.score_card_number, nullptr, *m_Controller, false);
        m_Popups->SetPopup(EPopups::SCORING);
    }
    std::string Text(const std::string& path) const { return TextOf(*m_Scoring, "Panel/" + path); }
    bool Visible(const std::string& path) const { return Shown(*m_Scoring, "Panel/" + path); }

    ActionPopup_Scoring* m_Scoring { nullptr };
};

TEST_F(ScoringPopupTest, TheRegionsFromTheLibrarysRecordShowTheirAdjacencyRowsAndTitles)
{
    ASSERT_NE(m_Scoring, nullptr);
    // Pairs the library's region numbers with their scoring cards. Regions 1, 2 and 5 have an
    // adjacency row, the others do not. Region 1 appears twice because two cards score it.
    const struct
    {
        int32_t region;
        int32_t card;
        bool bAdjacency;
        const char* name;
    } cases[] = {
        { 1, 2, true, "EUROPE SCORING" },
        { 2, 1, true, "ASIA SCORING" },
        { 3, 3, false, "MIDEAST SCORING" },
        { 4, 79, false, "AFRICA SCORING" },
        { 5, 37, true, "CENTRAL AMERICA SCORING" },
        { 6, 81, false, "SOUTH AMERICA SCORING" },
        { 7, 38, false, "SOUTHEAST ASIA SCORING" },
        // The promotional Europe card names the region it scores and loses its long title.
        { 1, 139, true, "EUROPE SCORING" },
    };
    for (const auto& c : cases) {
        OpenDecision(Region(c.region, c.card, 0, 0));
        EXPECT_EQ(Visible("USSR/Adjacent"), c.bAdjacency) << c.name;
        EXPECT_EQ(Visible("USA/Adjacent"), c.bAdjacency) << c.name;
        EXPECT_EQ(Text("CardName"), c.name);
        // The heading is the card name in spaced letters, so it is built with the popup's own
        // helper rather than written out.
        EXPECT_EQ(Text("Title/Text"), popups::PopupKit::SpacedTitle("", c.name));
        EXPECT_EQ(m_Scoring->GetScoringCardNumber(), c.card);
        // The popup is closed between cases, so that each record is shown by a fresh opening.
        m_Popups->SetPopup(EPopups::NONE);
    }
    // A region number beyond the library's seven has no row.
    EXPECT_FALSE(ActionPopup_Scoring::HasAdjacencyRow(8));
}

// The net is the US points minus the USSR points, and it moves the track: +20 or more is a US
// victory, -20 or less a USSR one. Equal points leave both boxes hidden.
TEST_F(ScoringPopupTest, TheNetResultSitsOnTheGainingSideAndNamesAWinnerOnTheTrack)
{
    // The track cases sit at the edge: 15 + 5 reaches 20 and wins, 14 + 5 is 19 and does not, -14
    // - 6 is -20 and wins for the USSR. That last case still reads 06, so WIN depends on the size
    // of the net and not on the victory. Single digits are padded to two.
    const struct
    {
        int32_t ussrVP, usaVP, track;
        bool bUSSRBox, bUSABox;
        const char *ussrText, *usaText;
        bool bWinnerMark, bUSSRVictory, bUSAVictory;
    } cases[] = {
        { 3, 3, 0, false, false, "", "", false, false, false },
        { 0, 7, 0, false, true, "", "07", false, false, false },
        { 150, 0, 0, true, false, "WIN", "", true, true, false },
        { 0, 5, 15, false, true, "", "05", true, false, true },
        { 0, 5, 14, false, true, "", "05", false, false, false },
        { 6, 0, -14, true, false, "06", "", true, true, false },
    };
    for (const auto& c : cases) {
        // The track has to be set before the popup is filled, since the winner marks are worked
        // out from it.
        m_Controller->GetGameWorld()->m_VPTrack = c.track;
        OpenDecision(Region(1, 2, c.ussrVP, c.usaVP));
        const std::string context
            = std::to_string(c.ussrVP) + ":" + std::to_string(c.usaVP) + " track " + std::to_string(c.track);
        EXPECT_EQ(Visible("USSR/Net"), c.bUSSRBox) << context;
        EXPECT_EQ(Visible("USA/Net"), c.bUSABox) << context;
        // The points text is compared just where its box shows; the empty strings in the table are
        // placeholders for hidden boxes.
        if (c.bUSSRBox) {
            EXPECT_EQ(Text("USSR/Net/Points"), c.ussrText) << context;
        }
        if (c.bUSABox) {
            EXPECT_EQ(Text("USA/Net/Points"), c.usaText) << context;
        }
        EXPECT_EQ(Visible("Winner"), c.bWinnerMark) << context;
        EXPECT_EQ(Visible("Buttons/VictoryUSSR"), c.bUSSRVictory) << context;
        EXPECT_EQ(Visible("Buttons/VictoryUSA"), c.bUSAVictory) << context;
        // The sign carries the side: positive for the US, negative for the USSR, whatever the box
        // reads.
        EXPECT_EQ(m_Scoring->GetResultVictoryPoints(), c.usaVP - c.ussrVP);
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(ScoringPopupTest, SoutheastAsiaAndEuropeCountTheirOwnWay)
{
    GameRegionScoreState asia = Region(7, 38, 0, 5);
    // In Southeast Asia a battleground counts 2 and another country 1, so 1 and 3 of them give 2 +
    // 3 = 5, the total in the record. The region has no presence or control level, so the state
    // line is hidden on both sides.
    asia.usa.control_battleground_count = 1;
    asia.usa.control_nonbattleground_count = 3;
    OpenDecision(asia);
    EXPECT_EQ(Text("USA/BattlegroundVP"), "2");
    EXPECT_EQ(Text("USA/NonBattlegroundVP"), "3");
    EXPECT_FALSE(Visible("USA/State"));
    EXPECT_FALSE(Visible("USSR/State"));
    m_Popups->SetPopup(EPopups::NONE);

    GameRegionScoreState europe = Region(1, 2, 3, 120);
    // State 1 reads PRESENCE and state 3 CONTROL. Control of Europe wins the game, so the US side
    // shows WIN for its 120 points and the EuropeWin mark in place of the state line, while the
    // USSR keeps its plain 3.
    europe.usa.player_score_state = 3;
    europe.usa.player_state_victory_points = 120;
    europe.ussr.player_score_state = 1;
    europe.ussr.player_state_victory_points = 3;
    europe.usa.control_battleground_count = 4;
    OpenDecision(europe);
    EXPECT_EQ(Text("USA/Total"), "WIN");
    EXPECT_EQ(Text("USSR/Total"), "3");
    EXPECT_EQ(Text("USA/Header/State"), "CONTROL");
    EXPECT_EQ(Text("USSR/Header/State"), "PRESENCE");
    EXPECT_TRUE(Visible("USA/EuropeWin"));
    EXPECT_FALSE(Visible("USA/State"));
    EXPECT_TRUE(Visible("USSR/State"));
    // Outside Southeast Asia a battleground is worth 1, so 4 of them read 4 here, where the other
    // rule would make 8.
    EXPECT_EQ(Text("USA/BattlegroundVP"), "4");
    EXPECT_EQ(Text("USA/NonBattlegroundVP"), "0");
}

TEST_F(ScoringPopupTest, CountryChipsNameTheControlledCountriesUpToTheSlotsThereAre)
{
    GameRegionScoreState record = Region(2, 1, 0, 0);
    // More battlegrounds than the popup has places for.
    record.ussr.control_battleground_count = 8;
    // The lists hold country ids, and the count beside a list tells how many of its entries are
    // meant.
    record.ussr.control_battleground_list = { 25, 26, 27, 28, 29, 30, 31, 32 };
    record.usa.control_nonbattleground_count = 2;
    record.usa.control_nonbattleground_list[0] = 33;
    record.usa.control_nonbattleground_list[1] = 34;
    OpenDecision(record);
    int shown = 0;
    // Walks the slots the popup really has, so the eighth country is never looked up as a part of
    // the panel.
    for (std::size_t i = 0; i < ActionPopup_Scoring::k_BattlegroundSlots; ++i)
        shown += Visible("USSR/BattlegroundFlag" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(shown, 7);
    // The count still tells the full 8 although 7 flags fit; cutting the flags short must not
    // change the number.
    EXPECT_EQ(Text("USSR/BattlegroundCount"), "8");
    EXPECT_EQ(Text("USA/NonBattlegroundFlag0/Name"), board::CountryDefinitions::GetCountryDisplayName(33));
    EXPECT_TRUE(Visible("USA/NonBattlegroundFlag1"));
    // Two controlled countries fill slots 0 and 1, and the slot after them must stay hidden.
    EXPECT_FALSE(Visible("USA/NonBattlegroundFlag2"));
}

TEST_F(ScoringPopupTest, CommitSendsTheCardWhileItIsOfferedAndCommitsEitherWay)
{
    for (const bool bOffered : { true, false }) {
        m_Fake.ClearCalls();
        // A card's option id is its number plus 100, so card 2 is offered as 102. In the second
        // pass 110 takes the same position with the same hint; a popup that went by position or
        // hint alone would play the wrong card.
        Offer({ Option(50, SelectionHint::SELECT_COUP_COUNTRY),
                Option(bOffered ? 102 : 110, SelectionHint::PLAY_SCORING_CARD) });
        OpenDecision(Region(1, 2, 0, 4));
        EXPECT_TRUE(Visible("Buttons/Button_Cancel"));
        EXPECT_FALSE(Visible("Buttons/Button_Check"));
        ASSERT_TRUE(Press(*m_Scoring, "Panel/Buttons/Button_Commit"));
        const auto selections = m_Fake.Calls("SelectGameOption");
        if (bOffered) {
            ASSERT_EQ(selections.size(), 1u);
            // The engine gets the position in the offered list: the coup option sits at 0, the
            // scoring card at 1.
            EXPECT_EQ(selections[0].Int(0), 1);
        } else {
            // The card's option is gone: nothing is chosen, least of all whatever now sits where it was.
            EXPECT_TRUE(selections.empty());
        }
        // The commit goes out even when nothing was selected, once per press.
        EXPECT_EQ(m_Fake.Calls("CommitTemporaryMoveBuffer").size(), 1u);
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
        EXPECT_EQ(m_Scoring->GetOwnedCard(), nullptr) << "the card copy goes with the popup";
    }
}

TEST_F(ScoringPopupTest, TheOpponentsScoringAndARegionsStandingCloseWithCheck)
{
    m_Fake.SetRecord("GetGameRegionScoreState", { 0, 3 }, Region(3, 3, 4, 0));
    // The last argument marks the opponent's scoring: there is nothing to decide, so Commit and
    // Cancel give way to Check, which closes without sending a commit.
    m_Scoring->UpdateDisplay(k_USSRPlayer, 3, nullptr, *m_Controller, true);
    m_Popups->SetPopup(EPopups::SCORING);
    EXPECT_TRUE(Visible("Buttons/Button_Check"));
    EXPECT_FALSE(Visible("Buttons/Button_Commit"));
    EXPECT_FALSE(Visible("Buttons/Button_Cancel"));
    EXPECT_NE(m_Scoring->GetOwnedCard(), nullptr) << "the opponent's card shows as a copy";
    ASSERT_TRUE(Press(*m_Scoring, "Panel/Buttons/Button_Check"));
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    EXPECT_TRUE(m_Fake.Calls("CommitTemporaryMoveBuffer").empty());

    // A standing is asked by region with card 0, the reverse of the query by card. The record
    // still names card 37, and the card name on the panel belongs to it.
    m_Fake.SetRecord("GetGameRegionScoreState", { 5, 0 }, Region(5, 37, 0, 3));
    m_Scoring->UpdateDisplayNoCard(5, *m_Controller);
    m_Popups->SetPopup(EPopups::SCORING);
    // The net box shows the 3 points the US would get, but the popup's result stays 0, so a caller
    // that reads it moves no points.
    EXPECT_EQ(m_Scoring->GetResultVictoryPoints(), 0) << "a region's standing scores nothing";
    EXPECT_TRUE(Visible("USA/Net"));
    EXPECT_TRUE(Visible("Buttons/Button_Check"));
    EXPECT_EQ(Text("CardName"), "CENTRAL AMERICA SCORING");
}

TEST_F(ScoringPopupTest, SnapshotOfAScoringDecision)
{
    // Fills as many kinds of rows as one record allows: flags of both kinds on both sides, a US
    // country next to the enemy, two different states, and a net of 7 - 5 = 2 for the US.
    GameRegionScoreState record = Region(1, 2, 5, 7);
    record.ussr.control_battleground_count = 2;
    record.ussr.control_battleground_list[0] = 11;
    record.ussr.control_battleground_list[1] = 12;
    record.ussr.control_nonbattleground_count = 1;
    record.ussr.control_nonbattleground_list[0] = 13;
    record.ussr.player_score_state = 1;
    record.ussr.player_state_victory_points = 3;
    record.usa.control_battleground_count = 3;
    // Assigning a short list sets its remaining entries to zero; the count of 3 tells how far it
    // is read.
    record.usa.control_battleground_list = { 14, 15, 16 };
    record.usa.control_nonbattleground_count = 1;
    record.usa.control_nonbattleground_list[0] = 17;
    record.usa.control_adjacent_to_enemy_count = 1;
    record.usa.control_adjacent_to_enemy_list[0] = 18;
    record.usa.player_score_state = 2;
    record.usa.player_state_victory_points = 7;
    m_Fake.SetResult("GetPendingDefconLevel", { k_USSRPlayer }, 3);
    OpenDecision(record);
    Snapshot("popup-scoring");
    EXPECT_TRUE(Visible("Buttons/Button_Commit"));
}

}
}
