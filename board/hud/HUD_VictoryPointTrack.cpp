/*
 * Turns the signed victory-point value of the state mirror into a magnitude of at least two
 * digits, a leader word and a tint. The base class decides when to redraw; here the sign alone
 * picks side and colour, so -7 shows "07", "USSR" and m_ColorUSSR.
 */
#include "board/hud/HUD_VictoryPointTrack.h"

#include <cstdlib>
#include <fmt/format.h>

namespace hud {

std::string HUD_VictoryPointTrack::CounterText(int32_t vpTrack)
{
    // Widened first: the magnitude of the lowest 32-bit value does not fit 32 bits.
    return fmt::format("{:02}", std::llabs(static_cast<long long>(vpTrack)));
}

std::string HUD_VictoryPointTrack::LeaderText(int32_t vpTrack)
{
    return vpTrack == 0 ? "EVEN" : vpTrack < 0 ? "USSR" : "US";
}

void HUD_VictoryPointTrack::UpdateVictoryPointTrackDisplay(int32_t vpTrack)
{
    SetLabel(m_VPCounterText, CounterText(vpTrack));
    SetLabel(m_VPLeaderText, LeaderText(vpTrack));
    SetTint(m_VPColorTint, vpTrack == 0 ? m_ColorEven : vpTrack < 0 ? m_ColorUSSR : m_ColorUS);
}

void HUD_VictoryPointTrack::Redraw(const game::GameWorld& world, const game::IHudController&)
{
    UpdateVictoryPointTrackDisplay(world.m_VPTrack);
}

}
