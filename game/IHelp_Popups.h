#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

// The help panels' state that the controller reads and writes: whether a panel is shown (the frame
// loop holds while one is) and which panel the help button opens for the current choice.
class IHelp_Popups : public platform::scene::Component
{
public:
    // The panels, by their index among the help panels.
    enum class HelpPanels : int32_t
    {
        NONE = -1,
        INFLUENCE = 0,
        COUP = 1,
        REALIGNMENT = 2,
        WAR = 3,
        TURNTRACK = 4,
        SPACERACE = 5,
        DEFCON = 6,
        BEARTRAP = 7,
        LATEWAR = 8,
        CCW = 9,
        SCORING = 10,
        STANDARD = 11,
    };

    bool m_bDisplayingPanel { false };
    HelpPanels m_PanelToDisplayFromRules { HelpPanels::INFLUENCE };
};

}
