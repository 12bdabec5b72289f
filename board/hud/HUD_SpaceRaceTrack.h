#pragma once

// Scene: on "/uGui_HUD/HUD_Upper/SpaceRace". Give it both sides' rows of cell objects (each with an
// image, in track order), the four grid colours, the local side's icon image and next-step label, and
// the nine sprites (levels 0 to 8) of the standard and of the alternate track.

#include "board/hud/RedrawnTrack.h"
#include "game/IHUD_SpaceRaceTrack.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hud {

// The space race track of the upper heads-up bar: each side's boxes reached, the attempts it has
// left this turn, and for the local side the picture of its box and what its next attempt needs.
class HUD_SpaceRaceTrack : public RedrawnTrack<game::IHUD_SpaceRaceTrack>
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr int32_t k_MaxLevel = 8;
    // By the local side's level: the operations an attempt needs and the highest roll that succeeds.
    static constexpr std::array<int32_t, k_MaxLevel + 1> s_SpaceRaceOpsRequirement { 2, 2, 2, 2, 3, 3, 3, 4, 0 };
    static constexpr std::array<int32_t, k_MaxLevel + 1> s_SpaceRaceRollRequirement { 3, 4, 3, 4, 3, 4, 3, 2, 0 };

    using CellRow = std::vector<platform::scene::Handle<platform::scene::SceneObject>>;

    // Player ids; -1 (no player yet) leaves the grid as it is.
    void SetSpaceRaceUSSR(int32_t playerID);
    void SetSpaceRaceUS(int32_t playerID);
    void SetLocalPlayerSpaceRace(int32_t level, const game::IHudController& controller);

    // "2 OPS: Roll 1-3"; empty for a level off the track.
    static std::string NextStepText(int32_t level);

    platform::ui::Color m_GridLitUSSR {};
    platform::ui::Color m_GridUnlitUSSR {};
    platform::ui::Color m_GridLitUS {};
    platform::ui::Color m_GridUnlitUS {};
    CellRow m_SpaceRaceGridUSSR;
    CellRow m_SpaceRaceGridUS;
    platform::scene::Handle<platform::ui::Image> m_LocalPlayerSpaceRaceIcon;
    platform::scene::Handle<platform::ui::Text> m_NextSpaceRaceText;
    std::vector<platform::ui::Sprite> m_SpaceRaceSprites;
    std::vector<platform::ui::Sprite> m_AlternateSpaceRaceSprites;
    platform::ui::Color m_GridAvailableAttempt { k_Amber };

protected:
    void Redraw(const game::GameWorld& world, const game::IHudController& controller) override;

private:
    void PaintGrid(const CellRow& grid, int32_t playerID, platform::ui::Color lit, platform::ui::Color unlit) const;
};

}
