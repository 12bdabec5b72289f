#pragma once

#include "game/Popup_Base.h"

#include <cstdint>
#include <string>

namespace game {

// The side-bidding popup. The controller talks to it only through this contract; the popup itself is
// built with the decision popups and derives from it.
class IActionPopup_Bidding : public Popup_Base
{
public:
    // Opens the bid input.
    virtual void UpdateDisplay() = 0;
    virtual void UpdateDisplayResults(const std::string& player1Name, const std::string& player2Name,
                                      int32_t player1Bid, int32_t player2Bid, int32_t player1BidSide,
                                      int32_t player2BidSide, int32_t tieBreaker)
        = 0;
    // The ids of the two players of the result event, given before UpdateDisplayResults: the local
    // player is found among them by id, since two hot-seat players may share a display name.
    virtual void SetResultPlayerIDs(int32_t player1ID, int32_t player2ID) = 0;
};

}
