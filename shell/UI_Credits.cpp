/*
 * Rewinds the scrolling credits when the menu is entered, provided the scroller handle still
 * resolves.
 */
#include "shell/UI_Credits.h"

#include "shell/ScrollRect_AutoScroll.h"

namespace shell {

void UI_Credits::OnEnterMenu()
{
    if (ScrollRect_AutoScroll* scroll = m_scrollRect.Get())
        scroll->ResetScroll();
}

}
