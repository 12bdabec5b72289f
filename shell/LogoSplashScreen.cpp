/*
 * Turns the end of the logo animation into the release of the held scene: the animator's state
 * exit reaches the logo component, which triggers activation on the loading screen.
 */
#include "shell/LogoSplashScreen.h"

#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"
#include "shell/LoadLevelSplashScreen.h"

namespace shell {

void LogoSplashScreen::SetAnimationComplete()
{
    LoadLevelSplashScreen* splash = m_loadLevelSplashScreen.Get();
    // The assigned handle goes first; the shared instance stands in when it yields nothing.
    if (!splash)
        splash = LoadLevelSplashScreen::Instance();
    if (splash)
        splash->TriggerSceneActivation();
}

void UISM_LogoScreen::OnStateEnter(platform::anim::Animator& animator, const std::string& state)
{
    if (state != k_LogoState)
        return;
    m_logoScript = animator.GetObject()->GetComponent<LogoSplashScreen>();
    if (LogoSplashScreen* logo = m_logoScript.Get())
        logo->OnLogoStateEntered();
}

void UISM_LogoScreen::OnStateExit(platform::anim::Animator& animator, const std::string& state)
{
    if (state != k_LogoState)
        return;
    // Looked up again in case entering the state left no logo in the handle.
    if (!m_logoScript.Get())
        m_logoScript = animator.GetObject()->GetComponent<LogoSplashScreen>();
    if (LogoSplashScreen* logo = m_logoScript.Get())
        logo->SetAnimationComplete();
}

}
