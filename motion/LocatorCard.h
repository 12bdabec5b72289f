#pragma once

namespace motion {

// What a card locator asks of the cards lying below it: the card view implements this next to its
// component, so the locators can turn cards face down without knowing the card view.
class LocatorCard
{
public:
    virtual ~LocatorCard() = default;

    virtual void DisplayCardBack(bool bCardBackEnabled) = 0;
};

}
