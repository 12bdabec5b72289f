#pragma once

#include "platform/scene/Component.h"

namespace game {

// The sound settings of the in-game pause panel, on the panel's object: it fills its music,
// effects and ambience sliders from the preferences whenever the panel is shown, and stores them
// when told the panel closes. The controller reaches it only through this contract; the component
// that does the work is built with the settings screens and derives from it.
class IUI_InGamePause : public platform::scene::Component
{
public:
    virtual void OnExit() = 0;
};

}
