#pragma once

#include "engine/records/EPlayer.h"
#include "platform/scene/Component.h"

namespace game {

// The lower heads-up display. The controller reaches it only through this contract; the component that
// does the work derives from it.
class IHUD_Lower : public platform::scene::Component
{
public:
    // The card tray shows the hand row, or the discard row scrolled to its newest card.
    virtual void OnClickDisplayHandCards() = 0;
    virtual void OnClickDisplayDiscardCards() = 0;
    virtual void ResetDiscardScroll() = 0;
    virtual void SetTrayColors(engine::records::EPlayer side) = 0;
};

}
