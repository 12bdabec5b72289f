#pragma once

#include <cstdint>

namespace cards {

// The deck period of each card, which the art sets print on the card face: a card joins the draw
// pile in its period, so players look for it at a glance. Statecraft, crisis and placeholder cards
// belong to no period.
class KelvorCardPeriods
{
public:
    enum class EPeriod : std::int32_t
    {
        None = 0,
        EarlyWar = 1,
        MidWar = 2,
        LateWar = 3
    };

    // None outside 0 to 146.
    static EPeriod GetPeriod(int definitionIndex);
};

}
