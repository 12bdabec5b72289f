#pragma once

#include "platform/scene/Component.h"

namespace game {

// The drag manager of the game scene. The controller reaches it only through this contract; the
// component that does the work derives from it.
class IDragManager : public platform::scene::Component
{
public:
    virtual bool IsDraggingObject() const = 0;
};

}
