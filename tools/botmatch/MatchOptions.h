#pragma once

#include "engine/records/AppPlayerData.h"
#include "engine/records/EChooseSidesMethod.h"
#include "engine/records/EScenario.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace botmatch {

// The command line of botmatch: how many games, from which seed, with which players.
struct MatchOptions
{
    using Level = engine::records::AppPlayerData::AIDifficultyLevel;

    int m_Games { 1 };
    // The number of the first game: a long match runs in parts that play the same games.
    int m_FirstGame { 0 };
    uint32_t m_Seed { 1 };
    Level m_Level { Level::AIDifficultyLevel_Easy };
    Level m_VsLevel { Level::AIDifficultyLevel_Easy };
    // One seat is a local player choosing at random instead of a computer player.
    bool m_bLocal { false };
    bool m_bOptional { false };
    engine::records::EScenario m_Scenario { engine::records::EScenario::STANDARD };
    // Promotional packs as their card-set flags (2, 4 or both).
    uint32_t m_PromoFlags { 0 };
    bool m_bAlternateSpace { false };
    // How sides are chosen; none alternates the creator's side from game to game.
    std::optional<engine::records::EChooseSidesMethod> m_Sides;
    // Print how often each card was played as an event over the match.
    bool m_bCardStats { false };
    // Print how long the first level's decisions take as the front end sees them, and the longest
    // UpdateGame call.
    bool m_bTiming { false };
    int m_Jobs { 1 };
    // The bound of one search decision of the medium and hard levels; 0 keeps the library's own.
    int m_ThinkMs { 0 };
    // The hard level's thinking over one game, in seconds (medium takes a third); 0 keeps the
    // library's own.
    int m_BudgetS { 0 };

    // None, with the reason in error, for a command line it does not understand.
    static std::optional<MatchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static constexpr const char* k_Usage
        = "usage: botmatch --games N --seed S [--first-game F] [--level easy|medium|hard] [--vs LEVEL] [--local] "
          "[--optional] "
          "[--jobs J] [--think-ms MS] [--budget-s S] [--card-stats] [--timing] [--scenario "
          "standard|ccw|latewar|ostrel] [--promo "
          "1|2|both] "
          "[--alt-space] [--sides bid|random]";
    // The card-set flags of the games: optional cards, promotional packs, alternate space race.
    uint32_t CardFlags() const;
};

}
