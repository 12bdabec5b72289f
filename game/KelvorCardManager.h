#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace game {

// The card factory and registry of the game scene. The controller reaches it only through this
// contract; the component that does the work derives from it.
class KelvorCardManager : public platform::scene::Component
{
public:
    // The card object of an instance id; with bCreate a missing one is made.
    virtual cards::KelvorCard* GetCardFromInstanceID(int32_t instanceID, bool bCreate) = 0;
};

}
