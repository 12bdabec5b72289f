#pragma once

#include "platform/anim/IAnimatorListener.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace shell {

class LoadLevelSplashScreen;

// The logo shown at start-up while the front end loads behind it: when the logo's animation
// leaves its state, the held front-end scene is let in.
class LogoSplashScreen : public platform::scene::Component
{
public:
    platform::scene::Handle<LoadLevelSplashScreen> m_loadLevelSplashScreen;

    void SetAnimationComplete();
    void OnLogoStateEntered() { }
};

// The hook on the logo's animator state: entering finds the logo, leaving completes it.
class UISM_LogoScreen : public platform::scene::Component, public platform::anim::IAnimatorListener
{
public:
    static constexpr const char* k_LogoState = "Logo";

    platform::scene::Handle<LogoSplashScreen> m_logoScript;

    void OnStateEnter(platform::anim::Animator& animator, const std::string& state) override;
    void OnStateExit(platform::anim::Animator& animator, const std::string& state) override;
};

}
