#pragma once

#include "game/EAchievements.h"
#include "platform/scene/Component.h"
#include <cstdint>

namespace game {

// The achievements layer on "/ScreenManager": progress is queued while enabled and reaches the
// platform only when the queue is committed. The controller reaches it only through this contract; the
// component that does the work derives from it.
class IAchievementManagerWrapper : public platform::scene::Component
{
public:
    virtual void IncrementAchievement(EAchievements id, int32_t addedValue) = 0;
    virtual void CommitQueue() = 0;
    virtual void ClearQueue() = 0;

    bool m_bEnabled { true };
};

}
