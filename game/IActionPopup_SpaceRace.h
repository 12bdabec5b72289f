#pragma once

#include "game/Popup_Base.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace game {

// The space race popup. The controller talks to it only through this contract; the popup itself is
// built with the decision popups and derives from it.
class IActionPopup_SpaceRace : public Popup_Base
{
public:
    // The track as an attempt found it, from the library's report of the roll: by the time the
    // report is read, the state records already hold the advance.
    struct Attempt
    {
        int32_t roll { 0 };
        int32_t currentLevel { 0 };
        int32_t opponentLevel { 0 };
        int32_t nextLevel { 0 };
        int32_t requiredRoll { 0 };
        int32_t victoryPoints { 0 };
    };

    // Before an attempt; without a card view the popup shows a display copy of the played card.
    virtual void UpdateDisplay(int32_t currentPlayerID, int32_t playedCardNumber, cards::KelvorCard* animateCard,
                               int32_t rollResult)
        = 0;
    // The outcome of any side's attempt, on a display copy of the played card.
    virtual void UpdateDisplayResult(int32_t currentPlayerID, int32_t playedCardNumber, const Attempt& attempt) = 0;
};

}
