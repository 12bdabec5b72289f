/*
 * Defines a bit set with typed operators, since a scoped enum has no built-in | or &.
 */
#pragma once

#include <cstdint>

namespace engine::records {

// The optional card sets and the alternate space race of a game, combined by or.
enum class EAdditionalCardFlags : uint32_t
{
    E_ADD_CARDS_NONE = 0,
    E_ADD_CARDS_OPTIONAL = 1,
    E_ADD_CARDS_PROMO_PACK_ONE = 2,
    E_ADD_CARDS_PROMO_PACK_TWO = 4,
    E_ADD_CARDS_ALTERNATE_SPACE_RACE = 8,
};

constexpr EAdditionalCardFlags operator|(EAdditionalCardFlags a, EAdditionalCardFlags b)
{
    return static_cast<EAdditionalCardFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

constexpr EAdditionalCardFlags operator&(EAdditionalCardFlags a, EAdditionalCardFlags b)
{
    return static_cast<EAdditionalCardFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

constexpr bool HasFlag(EAdditionalCardFlags flags, EAdditionalCardFlags flag)
{
    // Every bit of flag must be present: flags 5 with flag 4 gives true, with flag 3 false.
    // Without the second test NONE would match any set, because flags & 0 equals 0.
    return (flags & flag) == flag && flag != EAdditionalCardFlags::E_ADD_CARDS_NONE;
}

}
