#pragma once

#include "kelvorlib/data/RulesDatabase.h"

#include <array>
#include <cstdint>

namespace kelvorlib::rules {

enum class ECrisisPhase : uint8_t
{
    None = 0,
    Running,
    Over
};

// The pre-game crisis phase of a game, part of the game state: the secret order of the six
// crisis cards, the crisis under way with the statecraft cards both sides committed to it,
// its roll, the results so far, and the results that change the game after the phase (the
// Europe scoring card, The China Card, Nationalist China). Cards are card numbers; sides
// index the arrays as everywhere in the state.
struct CrisisState
{
    static constexpr int k_Crises = 6;

    ECrisisPhase m_Phase { ECrisisPhase::None };
    std::array<int16_t, k_Crises> m_Order {}; // resolution order, fixed when the phase begins
    int8_t m_Index { 0 }; // 1 to 6: the crisis being resolved (or last resolved)
    int16_t m_Card { 0 }; // the crisis card under way, 0 between crises
    std::array<int16_t, 2> m_Committed {}; // each side's face-down statecraft card, 0 before it commits
    bool m_Revealed { false };
    int8_t m_Die { 0 };
    std::array<int8_t, 2> m_Modifier {};
    int8_t m_Result { 0 };
    uint8_t m_ResolvedCount { 0 };
    std::array<int16_t, k_Crises> m_ResolvedCards {};
    std::array<int8_t, k_Crises> m_ResolvedResults {};

    // Results that outlast the phase.
    bool m_AlliedBerlin { false }; // Europe Scoring - Allied Berlin replaces Europe Scoring
    kelvorlib::data::EChinaCardStart m_ChinaCard { kelvorlib::data::EChinaCardStart::Unchanged };
    kelvorlib::data::ENationalistChina m_NationalistChina { kelvorlib::data::ENationalistChina::None };

    bool operator==(const CrisisState&) const = default;
};

}
