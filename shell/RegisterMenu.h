#pragma once

#include "game/IScreenManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Event.h"

#include <string>

namespace platform::anim {
class Animator;
}
namespace platform::ui {
class CanvasGroup;
}

namespace shell {

// Marks a panel of the front-end scene as the screen of one id: it registers the panel with the
// screen manager as it is created, plays the panel's opening and closing through the animator
// bool "IsOpen" and tells the screen's class when the screen becomes current and when it stops
// being current.
class RegisterMenu : public platform::scene::Component
{
public:
    using SceneNameRefs = game::IScreenManager::SceneNameRefs;

    explicit RegisterMenu(SceneNameRefs menuName, bool bIsPopup = false, bool bIsBuiltInPopup = false)
        : menuName(menuName), isPopup(bIsPopup || bIsBuiltInPopup), isBuiltInPopup(bIsBuiltInPopup)
    { }

    SceneNameRefs menuName;
    bool isPopup;
    bool isBuiltInPopup;
    platform::ui::Event<> m_OnEnterMenu;
    platform::ui::Event<bool> m_OnExitMenu;

    void SetInteractable(bool bActive);
    void SetEnabled(bool bOn);
    void SetAnimation(bool bOn);
    bool HasAnimation() const { return animator.Get() != nullptr; }
    platform::anim::Animator* GetAnimation() const { return animator.Get(); }
    const std::string& GetName() const { return sceneName; }
    bool IsInteractable() const;
    bool IsRegistered() const { return m_bRegistered; }

    virtual void OnMenuStart() { m_OnEnterMenu.Invoke(); }
    virtual void OnMenuEnd(bool bUnderPopup) { m_OnExitMenu.Invoke(bUnderPopup); }

    // The member name of an id, as "MainMenu"; the number for an id without one.
    static std::string NameOf(SceneNameRefs id);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ScreenManager;

    platform::scene::Handle<platform::anim::Animator> animator;
    platform::scene::Handle<platform::ui::CanvasGroup> canvasGroup;
    std::string sceneName;
    bool m_bRegistered { false };
};

}
