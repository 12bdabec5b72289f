/*
 * Forwards each button action to the shared ScreenManager together with the button's name. Popping
 * passes no target, and without a manager the call does nothing.
 */
#include "shell/NavigationButton.h"

#include "shell/ScreenManager.h"

namespace shell {

void NavigationButton::PushScene()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushScene(targetScene, name);
}

void NavigationButton::PopScene()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PopScene(name);
}

void NavigationButton::GoToScene()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->GoToScene(targetScene, name);
}

}
