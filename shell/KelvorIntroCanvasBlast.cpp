/*
 * Hides the intro overlay on request, once the splash screen has counted more than one completed
 * loading sequence.
 */
#include "shell/KelvorIntroCanvasBlast.h"

#include "platform/scene/SceneObject.h"
#include "shell/LoadLevelSplashScreen.h"

namespace shell {

void KelvorIntroCanvasBlast::Start()
{
    m_loadLevelSplashScreen = LoadLevelSplashScreen::Instance();
}

void KelvorIntroCanvasBlast::CheckForDisableCanvasBlastCondition()
{
    // The handle stays empty if Start ran before a splash screen had registered.
    if (!m_loadLevelSplashScreen.Get())
        m_loadLevelSplashScreen = LoadLevelSplashScreen::Instance();
    const LoadLevelSplashScreen* splash = m_loadLevelSplashScreen.Get();
    // Failed sequences do not raise this count.
    if (splash && splash->GetNumLoadSequencesCompleted() > 1)
        DisableCanvasBlast();
}

void KelvorIntroCanvasBlast::DisableCanvasBlast()
{
    if (platform::scene::SceneObject* root = m_rootNode.Get())
        root->SetActive(false);
}

}
