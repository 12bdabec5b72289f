#pragma once

#include "board/ColorBySuperPower.h"
#include "game/IAvatar_UI.h"
#include "game/IHotseatOverlay.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {
class GameWorld;
}

namespace popups {

// The hot-seat hand-over screen: it covers the whole table between two players' turns so the next
// player never sees the other's hand. It names the next player with his avatar in his side's
// colours and, on the half of the side to act, the turn, the phase and who leads on victory points.
// The controller shows it when the library's local player changes and hides it on the tap.
class HotseatOverlay : public game::IHotseatOverlay
{
public:
    // One side's half of the turn information.
    struct Half
    {
        platform::scene::Handle<platform::scene::SceneObject> m_PhasingPlayerBase;
        platform::scene::Handle<platform::ui::Text> m_TurnText;
        platform::scene::Handle<platform::ui::Text> m_RoundText;
        // The mark that the next player is this half's side.
        platform::scene::Handle<platform::scene::SceneObject> m_PhasingPlayerNode;
        platform::scene::Handle<platform::ui::Text> m_VPLeaderText;
        platform::scene::Handle<platform::ui::Text> m_VPText;
        platform::scene::Handle<platform::ui::Text> m_RoundsRemainingText;
    };
    static constexpr std::size_t k_USSRHalf = 0;
    static constexpr std::size_t k_USAHalf = 1;

    // The screen over the whole canvas, hidden; the returned button is the tap that hands over.
    static HotseatOverlay* Build(platform::scene::SceneObject& hud, platform::ui::Button*& tap);

    void SetIsVisible(bool bVisible) override;
    void SetData(const std::string& name, int32_t avatarIndex, bool bIsUSA) override;

    // The texts of one half as the screen would show them.
    static std::string TurnText(int32_t turn);
    static std::string RoundText(int32_t turn, int32_t actionRound);
    static std::string LeaderText(int32_t vpTrack);
    static std::string PointsText(int32_t vpTrack);

    // Scene data.
    platform::scene::Handle<platform::scene::SceneObject> m_HotseatBase;
    platform::scene::Handle<game::IAvatar_UI> m_HotseatAvatar;
    platform::scene::Handle<platform::ui::Text> m_HotseatName;
    platform::scene::Handle<board::ColorBySuperPower> m_HotseatColorizer;
    std::array<Half, 2> m_Halves {};

private:
    const game::GameWorld* FindGameWorld() const;
};

}
