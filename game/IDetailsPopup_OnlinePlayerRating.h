#pragma once

#include "game/Popup_Base.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace game {

// The rating popup that follows the game-over popup of an online game. The controller talks to it
// only through this contract; the popup itself is built with the online screens and derives from it.
class IDetailsPopup_OnlinePlayerRating : public Popup_Base
{
public:
    // Shows both players and asks the library for the game's result.
    virtual void UpdateDisplay() = 0;

    // Each side's rating before the game; 0 until the library has sent the result.
    int32_t m_USSR_OldRating { 0 };
    int32_t m_USA_OldRating { 0 };
    // Set before UpdateDisplay; runs once, when the result has given both old ratings (at once when the
    // library already has it, else in a later frame).
    std::function<void()> m_OnRatingsArrived;

protected:
    void RatingsArrived()
    {
        if (std::function<void()> arrived = std::exchange(m_OnRatingsArrived, nullptr))
            arrived();
    }
};

}
