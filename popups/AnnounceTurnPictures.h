#pragma once

#include "platform/ui/Sprite.h"

#include <array>

namespace popups {

// The pictures of the new-turn announcement, one a turn, drawn at run time: a clock face whose
// minute hand nears midnight turn by turn, inside a ring that fills a tenth a turn in the colour of
// the turn's war period (early, mid, late). Drawn once and shared.
class AnnounceTurnPictures
{
public:
    static constexpr int k_Size = 160;
    static constexpr int k_Turns = 10;

    // Turn t at index t - 1.
    static const std::array<platform::ui::Sprite, k_Turns>& Sprites();
    // The minutes before midnight that the hand of turn t shows: fewer each turn.
    static float MinutesToMidnight(int turn);
    // The colour of the period turn t belongs to.
    static platform::ui::Color PeriodColour(int turn);
};

}
