#pragma once

#include <cstdint>

namespace game {

// The places objects fly to, shared by number with the library's animation events. NONE is the
// source of flights started toward a locator object or a placeholder and never counts as a
// destination. The registry has room for 32 indices.
enum class EAnimationLocatorIndex : int32_t
{
    NONE = 0,
    HAND = 1,
    CARDINPLAY = 2,
    DRAWPILE = 3,
    DISCARD = 4,
    REMOVED = 5,
    RESOLVING = 6,
    REVEALED = 7,
    HEADLINE = 8,
    ANNOUNCEMENT = 9,
    INPLAYDISCARD = 10,
    COUNTRY = 11,
    VPCOUNTER = 12,
    CRISISSTATECRAFT = 13,
    CRISISDISCARD = 14,
    CRISISCARD = 15,
    CRISISRESULT = 16,
};

// The index as the library's events and the locator registry carry it.
constexpr int32_t LocatorIndex(EAnimationLocatorIndex index)
{
    return static_cast<int32_t>(index);
}

}
