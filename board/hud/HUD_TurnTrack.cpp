/*
 * Turns the world's turn, action round, phasing player and end-of-turn flag into two labels and a
 * two-digit display. Redraw hands them to the two update methods, which take their wording from
 * static text functions that depend on their arguments alone.
 */
#include "board/hud/HUD_TurnTrack.h"

#include <array>
#include <fmt/format.h>

namespace hud {

namespace {

struct WarPeriod
{
    int32_t lastTurn;
    const char* name;
};

// Turns after the last listed period are the late war.
constexpr std::array<WarPeriod, 2> k_WarPeriods { { { 3, ": EARLY WAR" }, { 7, ": MID WAR" } } };
constexpr const char* k_LateWar = ": LATE WAR";

}

std::string HUD_TurnTrack::TurnText(int32_t turn)
{
    if (turn == 0)
        return "SETUP";
    const char* period = k_LateWar;
    // The first match wins, so the periods must stay in ascending order: turn 3 is early war, 4
    // fails the first test and is mid war, and 8 passes both entries and stays late war.
    for (const WarPeriod& candidate : k_WarPeriods)
        if (turn <= candidate.lastTurn) {
            period = candidate.name;
            break;
        }
    return fmt::format("TURN {}{}", turn, period);
}

std::string HUD_TurnTrack::ActionRoundText(int32_t actionRound, int32_t phasingPlayer, int32_t endOfTurn)
{
    // Tested first, so the end of the turn hides whatever action round is still set.
    if (endOfTurn != 0)
        return "End of Turn";
    if (actionRound == 0)
        return "Headline";
    if (actionRound == -1)
        return "Setup";
    const char* side = phasingPlayer == 2 ? ": US" : phasingPlayer == 1 ? ": USSR" : "";
    return fmt::format("AR {}{}", actionRound, side);
}

void HUD_TurnTrack::UpdateTurnTrackDisplay(int32_t turn)
{
    SetLabel(m_TurnTrackText, TurnText(turn));
    // Turn 10 shows 1 and 0, turn 7 shows 0 and 7. The outer remainder keeps the tens to one digit
    // from turn 100 on.
    ShowDigit(m_TurnTrackNumbersLeftTop, (turn / 10) % 10);
    ShowDigit(m_TurnTrackNumbersLeftBottom, (turn / 10) % 10);
    ShowDigit(m_TurnTrackNumbersRightTop, turn % 10);
    ShowDigit(m_TurnTrackNumbersRightBottom, turn % 10);
}

void HUD_TurnTrack::UpdateActionRoundDisplay(int32_t actionRound, int32_t phasingPlayer, int32_t endOfTurn)
{
    SetLabel(m_ActionRoundText, ActionRoundText(actionRound, phasingPlayer, endOfTurn));
}

void HUD_TurnTrack::Redraw(const game::GameWorld& world, const game::IHudController&)
{
    UpdateTurnTrackDisplay(world.m_Turn);
    UpdateActionRoundDisplay(world.m_ActionRound, world.m_PhasingPlayer, world.m_EndOfTurn);
}

void HUD_TurnTrack::ShowDigit(const DigitRow& row, int32_t digit)
{
    // A digit with no object in the row hides the whole row.
    for (std::size_t position = 0; position < row.size(); ++position)
        SetShown(row[position], static_cast<int32_t>(position) == digit);
}

}
