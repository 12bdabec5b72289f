/*
 * Defines the static members that three interface classes declare: their shared handles start
 * default-constructed, and the start screen starts as NoScene.
 */
#include "game/ILoadLevelSplashScreen.h"
#include "game/INetwork.h"
#include "game/IScreenManager.h"

namespace game {

platform::scene::Handle<ILoadLevelSplashScreen> ILoadLevelSplashScreen::instance;
IScreenManager::SceneNameRefs IScreenManager::s_onStartScreen { IScreenManager::SceneNameRefs::NoScene };
platform::scene::Handle<IScreenManager> IScreenManager::instance;
platform::scene::Handle<INetwork> INetwork::m_Network;

}
