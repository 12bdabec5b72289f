#pragma once

// Scene: on "/uGui_HUD/HUD_Upper/DEFCON_MilOps". Give it the five DEFCON lamp objects (object i lights
// for DEFCON i + 1), both sides' rows of military-operations cell objects (each with an image) and the
// four grid colours.

#include "board/hud/RedrawnTrack.h"
#include "game/IHUD_DefconTrack.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Color.h"

#include <cstdint>
#include <vector>

namespace hud {

// The DEFCON track of the upper heads-up bar: one lamp for the DEFCON level and each side's military
// operations, with the cells the local side still has to fill for this turn's DEFCON requirement in
// amber. The colour each cell was last given is kept, one list per side.
class HUD_DefconTrack : public RedrawnTrack<game::IHUD_DefconTrack>
{
public:
    using CellRow = std::vector<platform::scene::Handle<platform::scene::SceneObject>>;

    // The lamps change only when the level does.
    void SetDefconLevel(int32_t level);
    // bLocal: the side is the one at the device. Always repaints.
    void SetMilOpsUSSR(int32_t milops, bool bLocal);
    void SetMilOpsUS(int32_t milops, bool bLocal);

    int32_t GetCurrentDefconLevel() const { return m_CurrentDefconLevel; }
    int32_t GetCurrentMilOpsUSSR() const { return m_CurrentMilOpsUSSR; }
    int32_t GetCurrentMilOpsUS() const { return m_CurrentMilOpsUS; }
    const std::vector<platform::ui::Color>& GetColorMilOpsUSSR() const { return m_ColorMilOpsUSSR; }
    const std::vector<platform::ui::Color>& GetColorMilOpsUS() const { return m_ColorMilOpsUS; }

    platform::ui::Color m_GridLitUSSR {};
    platform::ui::Color m_GridUnlitUSSR {};
    platform::ui::Color m_GridLitUS {};
    platform::ui::Color m_GridUnlitUS {};
    CellRow m_DefconLevel;
    CellRow m_MilOpsGridUSSR;
    CellRow m_MilOpsGridUS;
    platform::ui::Color m_ColorRequiredDefcon { k_Amber };

protected:
    void Redraw(const game::GameWorld& world, const game::IHudController& controller) override;

private:
    // A cache that does not match its grid is made anew, every cell painted black.
    static void MatchCache(const CellRow& grid, std::vector<platform::ui::Color>& cache);
    void PaintMilOps(const CellRow& grid, std::vector<platform::ui::Color>& cache, int32_t milops, bool bLocal,
                     platform::ui::Color lit, platform::ui::Color unlit) const;

    int32_t m_CurrentDefconLevel { 0 };
    int32_t m_CurrentMilOpsUSSR { 0 };
    int32_t m_CurrentMilOpsUS { 0 };
    std::vector<platform::ui::Color> m_ColorMilOpsUSSR;
    std::vector<platform::ui::Color> m_ColorMilOpsUS;
};

}
