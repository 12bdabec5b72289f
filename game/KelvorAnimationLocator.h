#pragma once

#include "platform/scene/Component.h"

namespace game {

// A card locator as the controller's event handling sees it: whether the cards that arrive there
// show their faces to the player at the device. The card locators derive from this contract.
class KelvorAnimationLocator : public platform::scene::Component
{
public:
    virtual void SetVisibleToLocalPlayer(bool bVisible) = 0;
};

}
