/*
 * Draws both sides' space race rows and, for the local side, the picture of its box and the text
 * for its next attempt. Redraw passes player ids to the two grid setters, whose shared painter
 * asks the library for that player's level and remaining attempts. The local side's level comes
 * from the game world instead, and the controller is needed only to find out which sprite set the
 * game uses.
 */
#include "board/hud/HUD_SpaceRaceTrack.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GamePlayerRecords.h"

#include <fmt/format.h>

namespace hud {

using engine::records::EAdditionalCardFlags;

namespace {

bool IsOnTrack(int32_t level)
{
    return level >= 0 && level <= HUD_SpaceRaceTrack::k_MaxLevel;
}

}

std::string HUD_SpaceRaceTrack::NextStepText(int32_t level)
{
    // The check must come before the conversion: a negative level would become a huge index into
    // the two tables. Level 4 reads 3 and 3 and gives "3 OPS: Roll 1-3".
    if (!IsOnTrack(level))
        return {};
    const auto at = static_cast<std::size_t>(level);
    return fmt::format("{} OPS: Roll 1-{}", s_SpaceRaceOpsRequirement[at], s_SpaceRaceRollRequirement[at]);
}

void HUD_SpaceRaceTrack::SetSpaceRaceUSSR(int32_t playerID)
{
    PaintGrid(m_SpaceRaceGridUSSR, playerID, m_GridLitUSSR, m_GridUnlitUSSR);
}

void HUD_SpaceRaceTrack::SetSpaceRaceUS(int32_t playerID)
{
    PaintGrid(m_SpaceRaceGridUS, playerID, m_GridLitUS, m_GridUnlitUS);
}

void HUD_SpaceRaceTrack::PaintGrid(const CellRow& grid, int32_t playerID, platform::ui::Color lit,
                                   platform::ui::Color unlit) const
{
    if (playerID == -1)
        return;
    engine::RecordBuffer buffer(k_maxDataSize);
    engine::KelvorLib::GetGamePlayerSpaceRaceState(playerID, buffer.Data(), buffer.Size());
    const auto state = buffer.Read<engine::records::GamePlayerSpaceRaceState>();
    // Widened: the sum of two values from the library must not overflow.
    const int64_t level = state.space_race_current_level;
    // Cells below the level are lit and the next ones, one per remaining attempt, get the attempt
    // colour. Level 2 with 1 attempt left lights cells 0 and 1, marks cell 2 and leaves the rest
    // unlit.
    const int64_t reachable = level + state.space_race_remaining_attempts;
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (platform::ui::Image* image = CellImage(grid[i])) {
            const auto cell = static_cast<int64_t>(i);
            image->SetColor(cell < level ? lit : cell < reachable ? m_GridAvailableAttempt : unlit);
        }
}

void HUD_SpaceRaceTrack::SetLocalPlayerSpaceRace(int32_t level, const game::IHudController& controller)
{
    const game::GameWorld* world = controller.GetGameWorld();
    // Without a world the standard sprites are used.
    const bool bAlternate = world != nullptr
        && engine::records::HasFlag(world->m_GameParameters.additionalCardFlags,
                                    EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE);
    const std::vector<platform::ui::Sprite>& sprites = bAlternate ? m_AlternateSpaceRaceSprites : m_SpaceRaceSprites;
    // A level the list has no sprite for keeps the picture shown.
    if (platform::ui::Image* icon = m_LocalPlayerSpaceRaceIcon.Get();
        icon != nullptr && level >= 0 && static_cast<std::size_t>(level) < sprites.size())
        icon->SetSprite(sprites[static_cast<std::size_t>(level)]);
    // Off the track NextStepText would return an empty string and blank the label; the check keeps
    // the previous text instead.
    if (IsOnTrack(level))
        SetLabel(m_NextSpaceRaceText, NextStepText(level));
}

void HUD_SpaceRaceTrack::Redraw(const game::GameWorld& world, const game::IHudController& controller)
{
    SetSpaceRaceUSSR(world.m_PlayerID[0]);
    SetSpaceRaceUS(world.m_PlayerID[1]);
    const auto side = game::GameWorld::m_LocalPlayerSuperpower;
    // The side serves as an array index below, so any value other than the two superpowers is
    // skipped and the icon and label stay as they are.
    if (side == engine::records::EPlayer::USSR || side == engine::records::EPlayer::US)
        SetLocalPlayerSpaceRace(world.m_SpaceRaceTrack[static_cast<std::size_t>(side)], controller);
}

}
