#pragma once

#include "game/AnimationEntry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace game {

// The game scene's flights as the controller sees them: whether the event stream must wait for a
// flight, a destination to wait for, and the flights heading for one place. The animation
// framework builds the manager and derives it from this contract.
class IAnimationManager : public platform::scene::Component
{
public:
    // True while a flight that the event stream asked to wait for is still under way.
    virtual bool PauseForAnimationManager() = 0;
    virtual void AddWaitForDestination(int32_t locatorIndex) = 0;
    // In the manager's order; the entries stay valid until the next frame step.
    virtual std::vector<AnimationEntry*> GetCurrentAnimationEntriesToDestination(int32_t locatorIndex,
                                                                                 int32_t instanceID)
        = 0;
};

}
