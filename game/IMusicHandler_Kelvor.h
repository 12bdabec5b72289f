#pragma once

#include "game/SoundEffects.h"
#include "platform/scene/Component.h"
#include <cstdint>

namespace game {

// Music and sound effects of the game scene. The controller reaches it only through this contract; the
// component that does the work derives from it.
class IMusicHandler_Kelvor : public platform::scene::Component
{
public:
    virtual void PlaySoundEffect(SoundEffects effect) = 0;
    virtual void SetNewDefconMusic(int32_t newDefcon) = 0;
    virtual void PlayVictoryMusic(bool bUSAVictory) = 0;
};

}
