#pragma once

#include <cstdint>

namespace game {

// The sound effects the in-game code plays through the music handler, by the handler's clip number.
enum class SoundEffects : int32_t
{
    OpenTray = 0,
    CloseTray = 1,
    CloseMenu = 2,
    DefconChange = 3,
    MagnifyCard = 4,
    CardSelected = 5,
    CardReleased = 6,
    PlaceInfluence = 7,
    SpaceRace = 8,
    Realignment = 9,
    Coup = 10,
    TakeAction = 11,
    OpenScore = 12,
    WarCard = 13,
    ScoreCard = 14,
    TurnMenu = 15,
    CardDrawn = 16,
    DieRollSuccess = 17,
    RoundUssr = 18,
    RoundUsa = 19,
    SpaceDetails = 20,
    DieRollFailure = 21,
    EndTurn = 22,
    CardStateBanner_Coup = 23,
};

}
