/*
 * Checks the space race popup before, during and after a roll. Standing gives the fake engine a
 * player's place in the race, and Open fills the popup from it with a roll: 0 for none yet, 1 to 6
 * for a die, 7 for an automatic success. The roll decides the die, points, marker, sounds and
 * buttons. Results can also come through UpdateDisplayResult, which takes the attempt from a
 * report instead of the engine's record. The last tests cover the two tracks, the options sent by
 * Roll and Cancel, and a picture.
 */
#include "PopupTableFixture.h"

#include "engine/records/EAdditionalCardFlags.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/GameWorld.h"
#include "popups/ActionPopup_SpaceRace.h"

namespace popupstest {
namespace {

using engine::records::GamePlayerSpaceRaceState;
using game::SoundEffects;
using popups::ActionPopup_SpaceRace;

// The space race popup of the game scene; the USSR player 123 at the device attempts.
class SpaceRacePopupTest : public PopupTable
{
protected:
    SpaceRacePopupTest() { m_SpaceRace = Popup<ActionPopup_SpaceRace>(EPopups::SPACE_RACE); }

    // Places the player before the attempt: the next level is one above the current one, and a
    // roll no higher than requiredRoll reaches it. The record is stored under the player, so it
    // must be set before Open asks for that player.
    void Standing(int32_t player, int32_t level, int32_t opponent, int32_t requiredRoll, int32_t points)
    {
        m_Fake.SetRecord("GetGamePlayerSpaceRaceState", { player },
                         GamePlayerSpaceRaceState { .space_race_player_index = player,
                                                    .space_race_current_level = level,
                                                    .space_race_opponent_level = opponent,
                                                    .space_race_next_level = level + 1,
                                                    .space_race_required_roll = requiredRoll,
                                                    .space_race_advance_victory_points = points });
    }
    void Open(int32_t player, int32_t roll)
    {
        // Card 20 is the card spent on the attempt. A roll of 0 leaves the decision open with Roll
        // and Cancel; any other roll is shown as a result.
        m_SpaceRace->UpdateDisplay(player, 20, nullptr, roll);
        m_Popups->SetPopup(EPopups::SPACE_RACE);
    }
    bool Visible(const std::string& path) const { return Shown(*m_SpaceRace, "Panel/" + path); }
    // The spaces whose marker of the kind shows on the standard track.
    std::vector<int> Marked(const std::string& marker) const
    {
        // Collecting all marked spaces, rather than testing the expected one, also catches a
        // second marker left on an old space.
        std::vector<int> spaces;
        for (int j = 0; j < ActionPopup_SpaceRace::k_Spaces; ++j)
            if (Visible("StandardTrack/Space" + std::to_string(j) + "/" + marker))
                spaces.push_back(j);
        return spaces;
    }

    ActionPopup_SpaceRace* m_SpaceRace { nullptr };
};

TEST_F(SpaceRacePopupTest, TheRollDecidesWhatShowsAndWhereTheMarkerStands)
{
    ASSERT_NE(m_SpaceRace, nullptr);
    // The player stands on space 2 and needs a 3 or less. A 3 succeeds and moves the marker to 3,
    // a 4 fails and leaves it on 2, and 7 succeeds without a die.
    const struct
    {
        int32_t roll;
        const char* message;
        bool bDie, bAutomatic, bPoints;
        int ussrSpace;
    } cases[] = {
        { 3, "SUCCESS!", true, false, true, 3 },
        { 4, "FAILURE...", true, false, false, 2 },
        // An automatic success needs no die, and its marker moves all the same.
        { 7, "", false, true, true, 3 },
    };
    for (const auto& c : cases) {
        Standing(k_USSRPlayer, 2, 1, 3, 2);
        Open(k_USSRPlayer, c.roll);
        const std::string context = "roll " + std::to_string(c.roll);
        EXPECT_EQ(Visible("DieRoll"), c.bDie) << context;
        EXPECT_EQ(Visible("AutoSuccess"), c.bAutomatic) << context;
        EXPECT_EQ(Visible("VictoryPoints"), c.bPoints) << context;
        if (c.bDie) {
            EXPECT_EQ(TextOf(*m_SpaceRace, "Panel/DieRoll/Die/Message"), c.message) << context;
        }
        // The points belong to the side that made the attempt, so the other side's box must stay
        // hidden.
        if (c.bPoints) {
            EXPECT_TRUE(Visible("VictoryPoints/USSR"));
            EXPECT_FALSE(Visible("VictoryPoints/USA"));
            EXPECT_EQ(TextOf(*m_SpaceRace, "Panel/VictoryPoints/USSR/Points"), "2");
        }
        EXPECT_EQ(Marked("USSR"), std::vector<int> { c.ussrSpace }) << context;
        EXPECT_EQ(Marked("USA"), std::vector<int> { 1 }) << context;
        EXPECT_TRUE(Visible("Buttons/Button_Check"));
        EXPECT_FALSE(Visible("Buttons/Button_Roll"));
        m_Popups->SetPopup(EPopups::NONE);
    }
}

// The roll's report comes after the advance: the library's record already stands on the new
// space and names the next one. The result shows the attempt as the report carries it.
TEST_F(SpaceRacePopupTest, AResultShowsTheAttemptFromTheRollsReportNotTheRecordAfterIt)
{
    const struct
    {
        int32_t roll;
        int ussrSpace;
        bool bPoints;
    } cases[] = { { 3, 3, true }, { 5, 2, false }, { 7, 3, true } };
    for (const auto& c : cases) {
        // The record stands one step further than the report and has other values, so reading it
        // by mistake would show. Roll 3 would fail against its required 2, roll 5 would leave the
        // marker on 3 instead of 2, and roll 7 would move it to 4.
        Standing(k_USSRPlayer, 3, 1, 2, 1);
        m_SpaceRace->UpdateDisplayResult(k_USSRPlayer, 20,
                                         { .roll = c.roll,
                                           .currentLevel = 2,
                                           .opponentLevel = 1,
                                           .nextLevel = 3,
                                           .requiredRoll = 3,
                                           .victoryPoints = 2 });
        m_Popups->SetPopup(EPopups::SPACE_RACE);
        const std::string context = "roll " + std::to_string(c.roll);
        EXPECT_EQ(Marked("USSR"), std::vector<int> { c.ussrSpace }) << context;
        EXPECT_EQ(Marked("USA"), std::vector<int> { 1 }) << context;
        EXPECT_EQ(Visible("VictoryPoints"), c.bPoints) << context;
        // The result is the report's 2 points on success, not the record's 1, and 0 on failure.
        EXPECT_EQ(m_SpaceRace->GetResultVictoryPoints(), c.bPoints ? 2 : 0) << context;
        // The card shown carries its number plus 100, so card 20 appears as 120.
        EXPECT_EQ(CardOn(*m_SpaceRace, "Panel/Card"), 120) << context;
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(SpaceRacePopupTest, OnlyTheOpponentsAttemptPlaysTheSpaceRaceSound)
{
    const struct
    {
        int32_t player, roll;
        // The local player's own attempt plays the space race sound too while it waits for its
        // roll, and not again with the result. The opponent's result plays it together with the
        // die sound. An automatic success has no die and so no die sound: roll 7 is silent for the
        // local player.
        size_t spaceRace, success, failure;
    } cases[] = {
        { k_USSRPlayer, 0, 1, 0, 0 },
        { k_USSRPlayer, 2, 0, 1, 0 },
        { k_USSRPlayer, 7, 0, 0, 0 },
        { k_USPlayer, 5, 1, 0, 1 },
    };
    for (const auto& c : cases) {
        // Sounds are counted per case, so the earlier ones are dropped before the popup is filled.
        m_Music->m_Effects.clear();
        Standing(c.player, 1, 1, 3, 0);
        Open(c.player, c.roll);
        EXPECT_EQ(Count(SoundEffects::SpaceRace), c.spaceRace) << c.player << " " << c.roll;
        EXPECT_EQ(Count(SoundEffects::DieRollSuccess), c.success) << c.roll;
        EXPECT_EQ(Count(SoundEffects::DieRollFailure), c.failure) << c.roll;
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(SpaceRacePopupTest, EqualLevelsShareOneMarkAndTheAlternateTrackShowsTheUsedReroll)
{
    // With both players on space 4 the shared mark replaces the two single ones; otherwise they
    // would lie on top of each other.
    Standing(k_USSRPlayer, 4, 4, 3, 0);
    Open(k_USSRPlayer, 0);
    EXPECT_EQ(Marked("Both"), std::vector<int> { 4 });
    EXPECT_TRUE(Marked("USSR").empty());
    EXPECT_TRUE(Marked("USA").empty());
    m_Popups->SetPopup(EPopups::NONE);

    // The card flags of the game world choose the track, and the popup reads them when it is
    // filled, so they are set while it is closed.
    m_Controller->GetGameWorld()->m_GameParameters.additionalCardFlags
        = engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE;
    // Written out in full because Standing has no argument for the used reroll. The USSR is on
    // space 4 and the US on space 2, so the ability of space 4 is the USSR's alone, and it is
    // marked as used.
    m_Fake.SetRecord("GetGamePlayerSpaceRaceState", { k_USSRPlayer },
                     GamePlayerSpaceRaceState { .space_race_player_index = k_USSRPlayer,
                                                .space_race_current_level = 4,
                                                .space_race_opponent_level = 2,
                                                .player_used_coup_reroll = 1 });
    Open(k_USSRPlayer, 0);
    EXPECT_FALSE(Visible("StandardTrack"));
    EXPECT_TRUE(Visible("AlternateTrack/Space4/AbilityUSSR"));
    EXPECT_TRUE(Visible("AlternateTrack/Space4/UsedUSSR"));
    // Space 3 gives no ability; space 2 lies behind the US marker.
    EXPECT_FALSE(Visible("AlternateTrack/Space3/AbilityUSSR"));
    EXPECT_FALSE(Visible("AlternateTrack/Space2/AbilityUSSR"));
    EXPECT_FALSE(Visible("AlternateTrack/Space4/UsedUSA"));
}

TEST_F(SpaceRacePopupTest, RollSendsTheAttemptAndCancelTakesItBack)
{
    // Both buttons go through the same steps and differ just in the option they must find.
    for (const auto& [button, hint] : { std::pair { "Button_Roll", SelectionHint::SELECT_SPACE_RACE },
                                        std::pair { "Button_Cancel", SelectionHint::CANCEL } }) {
        m_Fake.ClearCalls();
        // Cancel sits at position 0 and the attempt at 1, under card 20's option id of 120. The
        // engine is sent the position, so the two buttons must give 0 and 1.
        Offer({ Option(0, SelectionHint::CANCEL), Option(120, SelectionHint::SELECT_SPACE_RACE) });
        Standing(k_USSRPlayer, 1, 0, 4, 0);
        Open(k_USSRPlayer, 0);
        ASSERT_TRUE(Press(*m_SpaceRace, std::string("Panel/Buttons/") + button)) << button;
        const auto selections = m_Fake.Calls("SelectGameOption");
        ASSERT_EQ(selections.size(), 1u) << button;
        EXPECT_EQ(selections[0].Int(0), hint == SelectionHint::CANCEL ? 0 : 1);
        // Either choice closes the popup at once, without waiting for a result.
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    }
    // Nothing offered any more: Roll only closes.
    m_Fake.ClearCalls();
    Open(k_USSRPlayer, 0);
    ASSERT_TRUE(Press(*m_SpaceRace, "Panel/Buttons/Button_Roll"));
    EXPECT_TRUE(m_Fake.Calls("SelectGameOption").empty());
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(SpaceRacePopupTest, SnapshotOfASuccessfulAttempt)
{
    Standing(k_USPlayer, 3, 2, 3, 2);
    // The US needs a 3 or less, so a 2 succeeds: its marker moves from space 3 to 4, and the 2
    // points appear on the US side.
    Open(k_USPlayer, 2);
    Snapshot("popup-space-race");
    EXPECT_TRUE(Visible("VictoryPoints/USA"));
}

}
}
