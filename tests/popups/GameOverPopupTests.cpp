/*
 * Checks what the game-over popup writes for a range of endings. Open first fills the popup
 * through UpdateDisplay and then makes it active through the popup manager, and the tests read the
 * labels back by their path. The winner arrives as a player id, 0 for the draw, while the final
 * score comes from the world's m_VPTrack, so a test that cares about the score sets the track
 * before Open.
 */
#include "PopupTableFixture.h"

#include "engine/records/GameOverType.h"
#include "game/GameWorld.h"
#include "popups/DetailsPopup_GameOver.h"

namespace popupstest {
namespace {

using engine::records::GameOverType;
using popups::DetailsPopup_GameOver;

// The game-over popup of the game scene; the USSR player 123 sits at the device.
class GameOverPopupTest : public PopupTable
{
protected:
    GameOverPopupTest() { m_GameOver = Popup<DetailsPopup_GameOver>(EPopups::DETAILS_GAME_OVER); }
    void Open(int32_t winner, GameOverType endType)
    {
        m_GameOver->UpdateDisplay(winner, endType);
        m_Popups->SetPopup(EPopups::DETAILS_GAME_OVER);
    }
    // Takes paths relative to the Panel. A missing label comes back as "<no text at ...>", so a
    // wrong path fails the comparison instead of crashing.
    std::string Text(const std::string& path) const { return TextOf(*m_GameOver, "Panel/" + path); }

    DetailsPopup_GameOver* m_GameOver { nullptr };
};

TEST_F(GameOverPopupTest, EveryEndOfAGameSaysHowItEnded)
{
    ASSERT_NE(m_GameOver, nullptr);
    const struct
    {
        GameOverType type;
        int32_t winner;
        const char* reason;
    } cases[] = {
        { GameOverType::VictoryPoints, k_USPlayer, "The Game was Ended by Victory Point Track" },
        { GameOverType::EuropeControl, k_USSRPlayer, "The Game was Ended by European Control!" },
        { GameOverType::FinalScoring, k_USPlayer, "The Game was Ended by Final Scoring!" },
        { GameOverType::DEFCON, k_USSRPlayer, "The Game was Ended by DEFCON 1!" },
        { GameOverType::HeldCards, k_USPlayer, "The Game was Ended by Held Scoring Cards!" },
        { GameOverType::CubanMissileCrisis, k_USSRPlayer, "The Game was Ended by Cuban Missile Crisis!" },
        { GameOverType::Wargames, k_USPlayer, "The Game was Ended by Wargames!" },
        // A forfeit reads from the side of the player at the device.
        { GameOverType::Forfeit, k_USSRPlayer, "Your Opponent has Forfeited the Game!" },
        { GameOverType::Forfeit, k_USPlayer, "You have Forfeited the Game!" },
        { GameOverType::None, k_USPlayer, "The Game has Ended!" },
    };
    for (const auto& c : cases) {
        Open(c.winner, c.type);
        EXPECT_EQ(Text("Reason/Text"), c.reason);
        EXPECT_EQ(m_GameOver->GetEndType(), c.type);
        // The id decides the side: 456 is the US player, so Sam wins and the loser line reads
        // "defeats Ivan"; with 123 the names swap.
        const bool bUSA = c.winner == k_USPlayer;
        EXPECT_EQ(m_GameOver->GetIsWinnerUSA(), bUSA);
        EXPECT_FALSE(m_GameOver->GetIsDraw());
        EXPECT_EQ(Text("Winner"), bUSA ? "Sam" : "Ivan");
        EXPECT_EQ(Text("Loser"), bUSA ? "defeats Ivan" : "defeats Sam");
        EXPECT_EQ(Text("Title/Text"), bUSA ? "U S A   W I N S " : "U S S R   W I N S ");
        EXPECT_TRUE(Shown(*m_GameOver, "Panel/Buttons/Button_Check"));
        // Closes the popup so that the next case opens it anew.
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(GameOverPopupTest, AnEvenFinalScoringIsADrawAndNeverAUSSRWin)
{
    m_Controller->GetGameWorld()->m_VPTrack = 0;
    Open(0, GameOverType::FinalScoring);
    EXPECT_TRUE(m_GameOver->GetIsDraw());
    // This would be false for a USSR win too, so only the draw flag and the title tell the two
    // apart.
    EXPECT_FALSE(m_GameOver->GetIsWinnerUSA());
    EXPECT_EQ(Text("Title/Text"), "D R A W ");
    EXPECT_EQ(Text("Loser"), "");
    EXPECT_EQ(Text("FinalScore"), "FINAL SCORE: EVEN");
    EXPECT_EQ(Text("Description"), m_GameOver->m_DrawLine);
}

TEST_F(GameOverPopupTest, TheFinalScoreAndTheNamesShowAsTheyAre)
{
    // The sign of the track picks the side and the number is printed by its size, so -20 reads as
    // USSR +20.
    const std::pair<int32_t, const char*> scores[]
        = { { 7, "FINAL SCORE: USA +7 VP" }, { -20, "FINAL SCORE: USSR +20 VP" } };
    for (const auto& [track, text] : scores)
        EXPECT_EQ(DetailsPopup_GameOver::FinalScoreText(track), text);
    SetPlayerName(k_USPlayer, "<b>Sam</b>");
    // A list of one leaves a single line to show, so the description is known however the popup
    // picks from it.
    m_GameOver->m_USA_VictoryLines = { "Only line." };
    Open(k_USPlayer, GameOverType::VictoryPoints);
    EXPECT_EQ(Text("Winner"), "<b>Sam</b>") << "a name never reads as markup";
    EXPECT_EQ(Text("Description"), "Only line.");
}

TEST_F(GameOverPopupTest, SnapshotOfTheEndOfAGame)
{
    m_Controller->GetGameWorld()->m_VPTrack = 20;
    Open(k_USPlayer, GameOverType::VictoryPoints);
    Step(30);
    // Paints the small window first and the large one last, so the canvas stays at 1920 x 1080
    // afterwards.
    Snapshot("popup-game-over");
    EXPECT_EQ(Text("FinalScore"), "FINAL SCORE: USA +20 VP");
}

}
}
