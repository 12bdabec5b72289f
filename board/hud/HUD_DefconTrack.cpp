/*
 * Paints the DEFCON lamps and both sides' military-operations rows from the game world. Redraw
 * sets the level, then sends each side through one shared painter, which reads the stored level to
 * see how far the local side's requirement reaches. A level change by itself does not repaint the
 * rows, so code that calls the setters directly must set the level before the operations.
 */
#include "board/hud/HUD_DefconTrack.h"

namespace hud {

using engine::records::EPlayer;

void HUD_DefconTrack::SetDefconLevel(int32_t level)
{
    if (level == m_CurrentDefconLevel)
        return;
    m_CurrentDefconLevel = level;
    // Object i stands for level i + 1: level 3 shows object 2 and hides the others, and a level
    // without a lamp hides them all.
    for (std::size_t i = 0; i < m_DefconLevel.size(); ++i)
        SetShown(m_DefconLevel[i], static_cast<int64_t>(level) == static_cast<int64_t>(i) + 1);
}

void HUD_DefconTrack::SetMilOpsUSSR(int32_t milops, bool bLocal)
{
    m_CurrentMilOpsUSSR = milops;
    PaintMilOps(m_MilOpsGridUSSR, m_ColorMilOpsUSSR, milops, bLocal, m_GridLitUSSR, m_GridUnlitUSSR);
}

void HUD_DefconTrack::SetMilOpsUS(int32_t milops, bool bLocal)
{
    m_CurrentMilOpsUS = milops;
    PaintMilOps(m_MilOpsGridUS, m_ColorMilOpsUS, milops, bLocal, m_GridLitUS, m_GridUnlitUS);
}

void HUD_DefconTrack::MatchCache(const CellRow& grid, std::vector<platform::ui::Color>& cache)
{
    if (cache.size() == grid.size())
        return;
    cache.assign(grid.size(), platform::ui::Color::Black());
    for (const auto& cell : grid)
        if (platform::ui::Image* image = CellImage(cell))
            image->SetColor(platform::ui::Color::Black());
}

void HUD_DefconTrack::PaintMilOps(const CellRow& grid, std::vector<platform::ui::Color>& cache, int32_t milops,
                                  bool bLocal, platform::ui::Color lit, platform::ui::Color unlit) const
{
    // Also when called on its own: a grid changed in the scene must not be indexed past its cache.
    MatchCache(grid, cache);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const auto cell = static_cast<int64_t>(i);
        // Operations already made win over the requirement. With milops 2 and level 4 on the local
        // side, cells 0 and 1 are lit, 2 and 3 amber and the rest unlit; the other side gets no
        // amber.
        const platform::ui::Color color = cell < milops ? lit
            : bLocal && cell < m_CurrentDefconLevel     ? m_ColorRequiredDefcon
                                                        : unlit;
        cache[i] = color;
        if (platform::ui::Image* image = CellImage(grid[i]))
            image->SetColor(color);
    }
}

void HUD_DefconTrack::Redraw(const game::GameWorld& world, const game::IHudController&)
{
    // The level first: the amber cells depend on it.
    SetDefconLevel(world.m_DefconLevel);
    const EPlayer local = game::GameWorld::m_LocalPlayerSuperpower;
    SetMilOpsUSSR(world.m_MilitaryOps[0], local == EPlayer::USSR);
    SetMilOpsUS(world.m_MilitaryOps[1], local == EPlayer::US);
}

}
