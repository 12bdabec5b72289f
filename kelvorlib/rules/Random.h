#pragma once

#include <cstdint>

namespace kelvorlib::rules {

// The game's seeded generator. It is a plain value inside the game state, so copying the state
// copies the generator and a replayed game draws exactly the same numbers (SplitMix64, whose
// output depends only on the seed and the number of draws).
class Random
{
public:
    Random() = default;
    explicit Random(uint64_t seed) : m_State(seed) { }

    uint64_t Next();
    // Uniform in [0, bound), without modulo bias; bound must be positive.
    uint32_t Below(uint32_t bound);
    int Die() { return static_cast<int>(Below(6)) + 1; }

    uint64_t GetState() const { return m_State; }
    void SetState(uint64_t state) { m_State = state; }

    bool operator==(const Random&) const = default;

private:
    uint64_t m_State { 0 };
};

}
