#pragma once

#include "kelvorlib/rules/RulesTypes.h"

#include <array>

namespace kelvorlib::rules {

class GameContext;

// One side's standing in a region: the countries it controls by kind, its level and its VP.
struct SideRegionScore
{
    int32_t m_BattlegroundCount { 0 };
    std::array<int32_t, 8> m_Battlegrounds {};
    int32_t m_OtherCount { 0 };
    std::array<int32_t, 16> m_Others {};
    int32_t m_AdjacentToEnemyCount { 0 };
    std::array<int32_t, 4> m_AdjacentToEnemy {};
    int32_t m_Level { 0 }; // 0 none, 1 presence, 2 domination, 3 control
    int32_t m_LevelVP { 0 }; // above 99 for a control that wins the game
    int32_t m_VP { 0 }; // level VP + battleground and adjacency bonuses (0 for a game-winning control)

    bool operator==(const SideRegionScore&) const = default;
};

// A region's score for both sides as things stand, the content of the region score record.
struct RegionScore
{
    ERegion m_Region { ERegion::None };
    int32_t m_ScoringCard { 0 };
    int32_t m_Battlegrounds { 0 };
    std::array<SideRegionScore, 2> m_Side {};
    EPlayer m_WinsGame { EPlayer::NONE }; // the side whose control of the region wins at once
    // Lasting effects on this region's score, for the score records.
    bool m_ShuttleDiplomacy { false }; // in play, for the Middle East and Asia
    bool m_Chernobyl { false }; // the region Chernobyl closed to USSR operations influence
    int32_t m_SetAside { 0 }; // the USSR battleground Shuttle Diplomacy leaves out of this score

    int32_t NetVP() const { return m_Side[1].m_VP - m_Side[0].m_VP; }
    bool operator==(const RegionScore&) const = default;
};

// Region scoring (presence, domination, control, bonuses; Southeast Asia's count), scoring
// cards played as events, and the final scoring after the last turn.
class Scoring
{
public:
    static constexpr int32_t k_WinningLevelVP = 100;

    // `scoringCard`: the score of the region's scoring card, to which Shuttle Diplomacy applies
    // (final scoring and Southeast Asia's count ignore it).
    static RegionScore Score(const GameContext& ctx, ERegion region, bool scoringCard = false);
    // The scoring card's event: scores its region, applies the net VP or ends the game.
    static void PlayScoringCard(GameContext& ctx, int card, EPlayer player);
    // Final scoring: Europe control wins; otherwise the regions scored at final scoring and
    // the China card's point are added as one change, and the sign of the track decides.
    static void FinalScoring(GameContext& ctx);
};

}
