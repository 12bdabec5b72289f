/*
 * Hands the stored points to the controller's flight at most once.
 */
#include "popups/PendingVictoryPoints.h"

#include "game/KelvorDrovik.h"

namespace popups {

void PendingVictoryPoints::Fly(game::KelvorDrovik* controller, platform::scene::SceneObject* ussrSource,
                               platform::scene::SceneObject* usaSource)
{
    if (m_Points != 0 && controller != nullptr)
        controller->StartAnimationVictoryPoints(m_Points, IsForUSA() ? usaSource : ussrSource);
    // Cleared even without a controller, so a later call cannot fly old points.
    m_Points = 0;
}

}
