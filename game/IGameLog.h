#pragma once

#include "platform/scene/Component.h"

namespace game {

// The game log tray. The controller reaches it only through this contract; the component that does the
// work derives from it.
class IGameLog : public platform::scene::Component
{
public:
    // Re-reads the library's turn log.
    virtual void UpdateGameLog() = 0;
    // Drops every log item and renders the log again from the library's turn log.
    virtual void ResetGameLog() = 0;
    virtual void ScrollLogToRight() = 0;
};

}
