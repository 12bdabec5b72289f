#pragma once

#include <cstdint>

namespace kelvorlib::ai {

// SplitMix64's finaliser: spreads a seed or a hash of facts into well-mixed bits, so nearby
// inputs give unrelated generators.
inline uint64_t SeedMix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

}
