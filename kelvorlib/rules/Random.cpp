#include "kelvorlib/rules/Random.h"

namespace kelvorlib::rules {

uint64_t Random::Next()
{
    m_State += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Random::Below(uint32_t bound)
{
    // Reject the top partial block so every result is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t value = Next();
    while (value >= limit)
        value = Next();
    return static_cast<uint32_t>(value % bound);
}

}
