#pragma once

#include <cstdint>

namespace game {

// The sound effects the in-game code plays through the music handler, by the handler's clip number.
enum class SoundEffects : int32_t
{
    OpenTray = 0,
    CloseMenu = 2,
    DefconChange = 3,
    MagnifyCard = 4,
    CardSelected = 5,
    CardReleased = 6,
    PlaceInfluence = 7,
    TakeAction = 11,
    OpenScore = 12,
    ScoreCard = 14,
    CardDrawn = 16,
    CardStateBanner_Coup = 23,
};

}
