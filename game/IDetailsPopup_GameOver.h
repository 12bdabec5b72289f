#pragma once

#include "engine/records/GameOverType.h"
#include "game/Popup_Base.h"
#include <cstdint>

namespace game {

// The game-over popup. The controller talks to it only through this contract; the popup itself is
// built with the decision popups and derives from it.
class IDetailsPopup_GameOver : public Popup_Base
{
public:
    virtual void UpdateDisplay(int32_t winnerID, engine::records::GameOverType endType) = 0;

    // Written by UpdateDisplay: why the game ended, whether the winner shown plays the USA, and whether
    // the game ended without a winner (an even final score), when neither side won.
    engine::records::GameOverType m_EndType { engine::records::GameOverType::None };
    bool m_bIsWinnerUSA { false };
    bool m_bIsDraw { false };
};

}
