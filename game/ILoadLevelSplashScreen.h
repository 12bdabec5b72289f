#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace game {

// The app-wide loading screen as the in-game code sees it: the library's own loading is load step 2
// of the game scene's sequence and reaches the screen through the controller. The loading screen
// itself is built with the front end and derives from this contract.
class ILoadLevelSplashScreen : public platform::scene::Component
{
public:
    // Records a step's progress, 0 to 1; false when no sequence runs.
    virtual bool SetProgressDisplay(float loadAmount, int32_t sequenceIndex) = 0;
    // Marks a step complete once; false when no sequence runs or the step was complete already.
    virtual bool MarkLoadComplete(int32_t sequenceIndex) = 0;

    // True when no sequence runs or every step of the current one is complete.
    bool m_bLoadSequenceComplete { true };

    static platform::scene::Handle<ILoadLevelSplashScreen> instance;
};

}
