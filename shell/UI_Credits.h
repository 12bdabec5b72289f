#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace shell {

class ScrollRect_AutoScroll;

// The credits: a text that scrolls by itself and starts from its top each time it is entered.
class UI_Credits : public platform::scene::Component
{
public:
    platform::scene::Handle<ScrollRect_AutoScroll> m_scrollRect;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup) { (void)bUnderPopup; }
};

}
