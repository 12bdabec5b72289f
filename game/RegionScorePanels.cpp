/*
 * Finds the score panels by their scene paths and fills them from a single reading of the
 * library's score; until Find has run, Refresh has no panel to draw.
 */
#include "game/RegionScorePanels.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "platform/scene/World.h"

#include <fmt/format.h>

#include <cstddef>

namespace game {

namespace {

constexpr int32_t k_ScoreBufferSize = 512;

}

void RegionScorePanels::Find(platform::scene::World* world)
{
    if (world == nullptr)
        return;
    for (std::size_t i = 0; i < m_Panels.size(); ++i) {
        auto* object = world->Find(fmt::format("/MapCanvas/Map/GameMap/RegionScoring/Scoring_{}", k_Names[i]));
        IScorePanel* panel = object != nullptr ? object->GetComponent<IScorePanel>() : nullptr;
        // Null is stored too, so a repeated Find clears a panel that is gone.
        m_Panels[i] = panel;
        if (panel != nullptr)
            panel->m_index = static_cast<int32_t>(i) + 1;
    }
}

void RegionScorePanels::Refresh()
{
    std::array<std::byte, k_ScoreBufferSize> buffer {};
    // On a zero result the panels keep what they last showed.
    if (engine::KelvorLib::GetGameFinalScoreState(0, buffer.data(), static_cast<int32_t>(buffer.size())) == 0)
        return;
    const auto score = engine::records::GameData::GameFinalScoreState::Read(buffer);
    for (std::size_t i = 0; i < m_Panels.size(); ++i)
        if (IScorePanel* panel = m_Panels[i].Get()) {
            // Indexes 0 to 5 take the normal bars; only 6, the last, takes the Southeast Asia
            // ones.
            if (i + 1 < m_Panels.size())
                panel->UpdateBarsNormal(score.region[i]);
            else
                panel->UpdateBars_SEAsia(score.region[i]);
        }
}

}
