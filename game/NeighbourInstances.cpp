#include "game/LoadLevelSplashScreen.h"
#include "game/Network.h"
#include "game/ScreenManager.h"

namespace game {

platform::scene::Handle<LoadLevelSplashScreen> LoadLevelSplashScreen::instance;
ScreenManager::SceneNameRefs ScreenManager::s_onStartScreen { ScreenManager::SceneNameRefs::NoScene };
platform::scene::Handle<ScreenManager> ScreenManager::instance;
platform::scene::Handle<Network> Network::m_Network;

}
