/*
 * Numbers the reasons a game can end as explicit 32-bit values, starting from zero.
 */
#pragma once

#include <cstdint>

namespace engine::records {

// Why a game ended.
enum class GameOverType : int32_t
{
    None = 0,
    VictoryPoints = 1,
    EuropeControl = 2,
    FinalScoring = 3,
    DEFCON = 4,
    HeldCards = 5,
    CubanMissileCrisis = 6,
    Wargames = 7,
    Forfeit = 8,
};

}
