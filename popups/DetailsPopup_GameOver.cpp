/*
 * Fills and shows the popup that ends a game. UpdateDisplay turns the winner's player ID into a
 * side through the game world, and that side decides the draw flag, the colours, the title, the
 * names and the victory line. The two static text helpers depend on their arguments alone.
 * ActivatePopup and DismissPopup share SetActive, which works through the park, and LateUpdate
 * gives the park its check while the popup has an object.
 */
#include "popups/DetailsPopup_GameOver.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "platform/ui/Markup.h"
#include "popups/PopupFields.h"
#include "popups/PopupTable.h"

#include <cstdlib>

namespace popups {

using engine::KelvorLib;
using engine::records::EPlayer;
using engine::records::GameOverType;

namespace {

std::string PlayerName(int32_t playerID)
{
    engine::RecordBuffer buffer(DetailsPopup_GameOver::k_maxDataSize);
    KelvorLib::GetGamePlayerInfo(playerID, buffer.Data(), buffer.Size());
    // Names come from profiles and the server: never markup.
    return platform::ui::EscapeMarkup(buffer.Read<engine::records::GamePlayerInfo>().displayName);
}

}

// The local player's result matters for a forfeit alone, where winner and loser read different
// sentences. A type without a case of its own gets the general ending.
std::string DetailsPopup_GameOver::WinConditionText(GameOverType endType, bool bLocalPlayerWon)
{
    switch (endType) {
    case GameOverType::VictoryPoints:
        return "The Game was Ended by Victory Point Track";
    case GameOverType::EuropeControl:
        return "The Game was Ended by European Control!";
    case GameOverType::FinalScoring:
        return "The Game was Ended by Final Scoring!";
    case GameOverType::DEFCON:
        return "The Game was Ended by DEFCON 1!";
    case GameOverType::HeldCards:
        return "The Game was Ended by Held Scoring Cards!";
    case GameOverType::CubanMissileCrisis:
        return "The Game was Ended by Cuban Missile Crisis!";
    case GameOverType::Wargames:
        return "The Game was Ended by Wargames!";
    case GameOverType::Forfeit:
        return bLocalPlayerWon ? "Your Opponent has Forfeited the Game!" : "You have Forfeited the Game!";
    default:
        return "The Game has Ended!";
    }
}

// Positive values favour the USA: 7 gives "FINAL SCORE: USA +7 VP", -3 gives "FINAL SCORE: USSR +3
// VP".
std::string DetailsPopup_GameOver::FinalScoreText(int32_t vpTrack)
{
    if (vpTrack == 0)
        return "FINAL SCORE: EVEN";
    return std::string("FINAL SCORE: ") + (vpTrack > 0 ? "USA +" : "USSR +") + std::to_string(std::abs(vpTrack))
        + " VP";
}

void DetailsPopup_GameOver::UpdateDisplay(int32_t winnerID, GameOverType endType)
{
    m_EndType = endType;
    ShowField(m_checkButton, true);
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    const game::GameWorld* world = kd != nullptr ? kd->GetGameWorld() : nullptr;
    const EPlayer winner = world != nullptr ? world->GetSuperpowerFromPlayerID(winnerID) : EPlayer::NONE;
    // A missing controller or world leaves the winner at NONE, so that case reads as a draw too.
    m_bIsDraw = winner != EPlayer::USSR && winner != EPlayer::US;
    // False covers a draw as well as a USSR win, so the texts below test m_bIsDraw first.
    m_bIsWinnerUSA = winner == EPlayer::US;
    if (board::ColorBySuperPower* colorizer = m_colorizer.Get())
        colorizer->Colorize(m_bIsWinnerUSA);

    // One line is drawn at random with both bounds included, so three lines give index 0, 1 or 2.
    // The check for an empty list keeps size() - 1 from wrapping around; the description then
    // keeps its old text.
    const std::vector<std::string>& lines = m_bIsWinnerUSA ? m_USA_VictoryLines : m_USSR_VictoryLines;
    if (m_bIsDraw)
        WriteField(m_TextDesc, m_DrawLine);
    else if (!lines.empty())
        WriteField(m_TextDesc, lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(m_Random)]);

    // In m_PlayerID the USSR is 0 and the USA 1, so 1 - winnerSide is the other side. A draw uses
    // index 0 as "winner" and reads "USSR player and USA player". Without a world both IDs are -1.
    const std::size_t winnerSide = m_bIsWinnerUSA ? 1 : 0;
    const int32_t winnerPlayer = world != nullptr ? world->m_PlayerID[winnerSide] : -1;
    const int32_t loserPlayer = world != nullptr ? world->m_PlayerID[1 - winnerSide] : -1;
    const std::string winnerName = PlayerName(winnerPlayer);
    const std::string loserName = PlayerName(loserPlayer);
    WriteField(m_TitleText, m_bIsDraw ? "D R A W " : m_bIsWinnerUSA ? "U S A   W I N S " : "U S S R   W I N S ");
    WriteField(m_NameWinner, m_bIsDraw ? winnerName + " and " + loserName : winnerName);
    WriteField(m_NameLoser, m_bIsDraw ? std::string() : "defeats " + loserName);
    const bool bLocalWon = kd != nullptr && winnerID == kd->GetLocalPlayerIndex();
    WriteField(m_WinConditionText, WinConditionText(endType, bLocalWon));
    WriteField(m_FinalScoreText, FinalScoreText(world != nullptr ? world->m_VPTrack : 0));
}

void DetailsPopup_GameOver::ActivatePopup()
{
    SetActive(true);
}

void DetailsPopup_GameOver::DismissPopup()
{
    SetActive(false);
}

void DetailsPopup_GameOver::SetActive(bool bActive)
{
    // The park is told to stop hiding before both opening and closing, so that a popup parked
    // earlier does not begin its next showing parked.
    m_park.HidePopup(false);
    if (GetObject() != nullptr)
        m_park.Animate(*GetObject(), bActive);
}

void DetailsPopup_GameOver::LateUpdate()
{
    if (GetObject() != nullptr)
        m_park.LateCheck(*GetObject());
}

}
