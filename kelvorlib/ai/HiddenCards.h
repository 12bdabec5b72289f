#pragma once

#include "kelvorlib/rules/GameState.h"

#include <cstdint>

namespace kelvorlib::ai {

// What one side cannot see of a game, redrawn at random: the opponent's hand (The China Card
// excepted, whose holder is public), the opponent's headline while it is face down, and the
// order of the draw pile. The unseen cards are pooled in a fixed order before they are dealt
// again, so the sampled world depends only on what the viewer knows and on the seed; the real
// hidden cards leave no trace in it. The future dice are unknown too: the sample rolls its own.
class HiddenCards
{
public:
    static rules::GameState Sample(const rules::GameState& real, rules::EPlayer viewer, uint64_t seed);
};

}
