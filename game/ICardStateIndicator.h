#pragma once

namespace game {

// The state banners an announced card carries while it rests at the announcement slot, as the
// controller sees them. The card views' indicator implements it next to its component.
class ICardStateIndicator
{
public:
    virtual ~ICardStateIndicator() = default;

    // Banner i, counted from 1, shows exactly when i is stateIndex.
    virtual void SetCardState(int stateIndex) = 0;
};

}
