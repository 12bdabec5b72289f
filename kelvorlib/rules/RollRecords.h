#pragma once

#include <array>
#include <cstdint>

namespace kelvorlib::rules {

// A coup's preview or result, with what the coup record of the call surface shows. Player
// fields hold sides here; the C layer turns them into player ids.
struct CoupRecord
{
    int32_t m_Side { -1 };
    int32_t m_Country { 0 };
    int32_t m_Stability { 0 };
    int32_t m_BeforeUSSR { 0 };
    int32_t m_BeforeUS { 0 };
    int32_t m_Card { 0 };
    int32_t m_Operations { 0 }; // the card's value with its modifiers
    int32_t m_OperationsBonus { 0 }; // regional bonus (The China Card in Asia, Vietnam Revolts)
    int32_t m_StabilityTarget { 0 }; // 2 x stability
    int32_t m_DieAdjust { 0 };
    int32_t m_MilitaryOps { 0 };
    bool m_DegradesDefcon { false };
    bool m_CubanMissileCrisis { false }; // the coup would lose the game (Cuban Missile Crisis)
    int32_t m_Defcon { 5 };
    int32_t m_Phasing { -1 };
    int32_t m_Die { 0 }; // 0 before the roll
    int32_t m_Reroll { 0 }; // the first die when the coup reroll was used, else 0
    int32_t m_AfterUSSR { 0 };
    int32_t m_AfterUS { 0 };

    bool operator==(const CoupRecord&) const = default;
};

// A realignment roll's preview or result.
struct RealignRecord
{
    int32_t m_Side { -1 };
    int32_t m_Country { 0 };
    int32_t m_BeforeUSSR { 0 };
    int32_t m_BeforeUS { 0 };
    int32_t m_Card { 0 };
    int32_t m_RollsMade { 0 };
    int32_t m_RollsTotal { 0 };
    std::array<int32_t, 2> m_Adjust {}; // per side: adjacency, influence and superpower modifiers
    std::array<int32_t, 2> m_Bonus {}; // per side: modifiers of card effects
    std::array<std::array<int32_t, 8>, 2> m_AdjacentControlled {};
    std::array<int32_t, 2> m_Die {}; // 0 before the roll
    int32_t m_AfterUSSR { 0 };
    int32_t m_AfterUS { 0 };

    bool operator==(const RealignRecord&) const = default;
};

// A war card's attack: its preview before the roll, its result after.
struct WarRecord
{
    int32_t m_Side { -1 };
    int32_t m_Country { 0 };
    int32_t m_BeforeUSSR { 0 };
    int32_t m_BeforeUS { 0 };
    int32_t m_Card { 0 };
    int32_t m_TargetNumber { 0 };
    int32_t m_VictoryPoints { 0 };
    int32_t m_MilitaryOps { 0 };
    int32_t m_AdjustTargetControl { 0 }; // -1 when the defender controls the target itself and the card counts it
    int32_t m_AdjustAdjacentControl { 0 }; // -1 per neighbour the defender controls
    int32_t m_AdjustChineseCivilWar { 0 }; // -1 for a USSR war in Asia while the CCW civil war is open
    int32_t m_AdjacentCount { 0 };
    std::array<int32_t, 8> m_Adjacent {};
    int32_t m_Die { 0 };
    int32_t m_AfterUSSR { 0 };
    int32_t m_AfterUS { 0 };

    bool operator==(const WarRecord&) const = default;
};

// A side's standing on the space race track and what its next attempt needs.
struct SpaceRaceRecord
{
    int32_t m_Side { -1 };
    int32_t m_CurrentBox { 0 };
    int32_t m_OpponentBox { 0 };
    int32_t m_AttemptsLeft { 0 };
    int32_t m_NextBox { 0 };
    int32_t m_RequiredOps { 0 };
    int32_t m_RequiredRoll { 0 };
    int32_t m_VictoryPoints { 0 };
    int32_t m_GainBonus { 0 }; // the ability the next box gives (ESpaceRaceAbility)
    int32_t m_RemoveBonus { 0 }; // the opponent's ability the next box ends
    int32_t m_Roll { 0 };
    int32_t m_Success { 0 };
    int32_t m_Card { 0 };

    bool operator==(const SpaceRaceRecord&) const = default;
};

}
