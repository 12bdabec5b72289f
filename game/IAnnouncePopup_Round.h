#pragma once

#include "game/IAnnouncePopup.h"

#include <cstdint>

namespace game {

// The action-round announcement. The controller talks to it only through this contract; the
// announcement derives from it.
class IAnnouncePopup_Round : public IAnnouncePopup
{
public:
    virtual void SetRoundNumber(int32_t turnNumber, int32_t roundNumber, int32_t totalRounds, int32_t milOps,
                                int32_t milOpsNeeded, bool bIsSpaceRaceRound)
        = 0;
    virtual void SetCardIcons(int32_t playerID, bool bAffectedByMissileCrisis, bool bAffectedByKremlinFlu) = 0;
    virtual void SetScoreCardCount(int32_t cardCount) = 0;
};

}
