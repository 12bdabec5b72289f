#pragma once

#include "game/SoundEffects.h"
#include "platform/scene/Component.h"
#include <cstdint>

namespace game {

// Music and sound effects of the game scene. The controller, the announcements and the pause panel
// reach it only through this contract; the component that does the work derives from it.
class IMusicHandler_Kelvor : public platform::scene::Component
{
public:
    virtual void PlaySoundEffect(SoundEffects effect) = 0;
    virtual void SetNewDefconMusic(int32_t newDefcon) = 0;
    virtual void PlayVictoryMusic(bool bUSAVictory) = 0;
    // The clip of a turn, 1 to the number of turn clips; sound effects are dropped while it plays.
    virtual void PlayTurnTrackAudio(int32_t turnNumber) = 0;
    virtual bool GetIsTurnTrackPlaying() const = 0;
    // The music volume in force (0 to 1), applied to the mix at once; no preference is stored.
    virtual void UpdateMusicVolume(float newVolume) = 0;
};

}
