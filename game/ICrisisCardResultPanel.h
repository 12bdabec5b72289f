#pragma once

#include "game/IAnimationControl.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

// The crisis card result panel. The controller reaches it only through this contract; the component
// that does the work derives from it.
class ICrisisCardResultPanel : public platform::scene::Component
{
public:
    virtual void SetCrisisCardResult(int32_t resultIndex, int32_t crisisCardNumber, int32_t resultValue) = 0;
    // Registers the result slots as (CRISISRESULT, 1 to n).
    virtual void UpdateAnimationLocators(IAnimationControl& manager) = 0;
};

}
