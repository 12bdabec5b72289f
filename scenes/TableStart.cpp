/*
 * Adds the map scene to the running one and leaves the controller's initialisation to the load's
 * completion callback, so that the map is in place first.
 */
#include "scenes/TableStart.h"

#include "game/ILoadLevelSplashScreen.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace scenes {

void TableStart::Start()
{
    platform::scene::World* world = GetWorld();
    if (!world)
        return;
    // A game entered through the loading screen gets its map from the loading sequence.
    if (const game::ILoadLevelSplashScreen* splash = game::ILoadLevelSplashScreen::instance.Get();
        splash && !splash->m_bLoadSequenceComplete)
        return;
    m_Load = world->GetSceneManager().LoadSceneAsync(k_MapScene, platform::scene::ELoadSceneMode::Additive);
    if (!m_Load) {
        platform::log::Error("TableStart: no map scene; the table is not started");
        return;
    }
    // The callback holds a copy of the handle, not this component, and looks the controller up
    // again on completion; if none is found, nothing is initialised.
    m_Load->OnCompleted = [controller = m_Controller](platform::scene::Scene&) {
        if (game::KelvorDrovik* table = controller.Get())
            table->Initialize();
    };
}

}
