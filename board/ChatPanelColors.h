#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace board {

// The part of the chat panel that side recolouring sets: the colour of the local player's lines
// and of the opponent's. The chat panel derives from it and rebuilds its colour markup on request.
class ChatPanelColors : public platform::scene::Component
{
public:
    // Rebuilds the panel's colour markup from the three colours.
    virtual void ResetColorStrings() = 0;

    platform::ui::Color m_localChatColor {};
    platform::ui::Color m_otherChatColor1 {};
    platform::ui::Color m_otherChatColor2 {};
};

}
