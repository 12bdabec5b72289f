#pragma once

// Scene: on "/uGui_HUD/HUD_Upper/VP_Round_Frame". Give it the counter and leader labels, the tint image
// and the three tint colours.

#include "board/hud/RedrawnTrack.h"
#include "game/IHUD_VictoryPointTrack.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace hud {

// The victory-point track of the upper heads-up bar: how far the leading side is ahead, who leads,
// and a tint in the leader's colour.
class HUD_VictoryPointTrack : public RedrawnTrack<game::IHUD_VictoryPointTrack>
{
public:
    // vpTrack: above 0 the US leads, below 0 the USSR.
    void UpdateVictoryPointTrackDisplay(int32_t vpTrack);

    static std::string CounterText(int32_t vpTrack);
    static std::string LeaderText(int32_t vpTrack);

    platform::ui::Color m_ColorEven {};
    platform::ui::Color m_ColorUSSR {};
    platform::ui::Color m_ColorUS {};
    platform::scene::Handle<platform::ui::Text> m_VPCounterText;
    platform::scene::Handle<platform::ui::Text> m_VPLeaderText;
    platform::scene::Handle<platform::ui::Image> m_VPColorTint;

protected:
    void Redraw(const game::GameWorld& world, const game::IHudController& controller) override;
};

}
