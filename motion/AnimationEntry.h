#pragma once

#include "game/AnimationEntry.h"

#include <cstdint>

namespace motion {

// One running flight or one queued leg. The flying object (m_AnimateObject) and the
// apply-on-landing flag come from the controller's view of an entry.
struct AnimationEntry : game::AnimationEntry
{
    int32_t m_SourceLocatorIndex { 0 };
    int32_t m_SourceLocatorInstanceID { 0 };
    int32_t m_DestinationLocatorIndex { 0 };
    int32_t m_DestinationLocatorInstanceID { 0 };
    // Passed through from the starter; the controller reads its announcement bits back.
    int32_t m_AnimationHint { 0 };
    float m_PauseAtDestination { 0 };
    // How many later library flights to the same destination this flight stands for.
    int32_t m_IgnoreMatchingAnimationEntryCount { 0 };
    // Set while a removal reports this entry to the end listeners, so a nested removal started
    // by one of them does not report it a second time.
    bool m_bEnding { false };
};

}
