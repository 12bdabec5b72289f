#pragma once

#include "platform/scene/Handle.h"
#include "popups/PopupTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace game {
class KelvorDrovik;
}
namespace motion {
class KelvorAnimationLocator;
}

namespace popups {

// The cards that change a roll, shown on a row of small card places. The records give up to four
// entries, each a card instance id in its low 16 bits and the owning player's id in its high 16
// bits; an entry below 100 is no card and hides its place, and places from the count on hide.
class ModifyingCards
{
public:
    void Show(game::KelvorDrovik* controller, int32_t count, const std::array<int32_t, 4>& entries);
    void Reset();

    // Scene data.
    std::vector<platform::scene::Handle<motion::KelvorAnimationLocator>> m_locators;

private:
    std::vector<DisplayCopy> m_cards;
};

}
