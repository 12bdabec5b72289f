#pragma once

#include "engine/records/GameData.h"
#include "game/Popup_Base.h"
#include <cstdint>

namespace game {

// The trap popup. The controller talks to it only through this contract; the popup itself is built
// with the decision popups and derives from it.
class IActionPopup_Trap : public Popup_Base
{
public:
    virtual void UpdateDisplay(int32_t currentPlayerID, int32_t rollResult) = 0;
    // Keeps a roll for DisplayStoredResults; shows nothing.
    virtual void StoreResult(int32_t playerID, int32_t roll,
                             const engine::records::GameData::PlayerTrapState& trapState)
        = 0;
    virtual void DisplayStoredResults() = 0;
};

}
