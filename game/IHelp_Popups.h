#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

// The help panels' state that the controller reads and writes: whether a panel is shown (the frame
// loop holds while one is) and which panel the help button opens for the current choice.
class IHelp_Popups : public platform::scene::Component
{
public:
    enum class HelpPanels : int32_t
    {
        INFLUENCE = 0,
        COUP = 1,
        REALIGNMENT = 2,
    };

    bool m_bDisplayingPanel { false };
    HelpPanels m_PanelToDisplayFromRules { HelpPanels::INFLUENCE };
};

}
