#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform::anim {
class Animator;
}
namespace platform::ui {
class CanvasGroup;
}

namespace shell {

// An animated panel opened and closed through its animator's bool "IsOpen"; it takes input only
// while its animator rests in the state "Open".
class Menu : public platform::scene::Component
{
public:
    static constexpr const char* k_OpenParameter = "IsOpen";
    static constexpr const char* k_OpenState = "Open";

    bool IsOpen() const;
    void SetIsOpen(bool bOpen);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::scene::Handle<platform::anim::Animator> _animator;
    platform::scene::Handle<platform::ui::CanvasGroup> _canvasGroup;
};

// Keeps exactly one Menu open: showing another closes the current one.
class MenuManager : public platform::scene::Component
{
public:
    platform::scene::Handle<Menu> CurrentMenu;

    void ShowMenu(Menu* menu);

protected:
    void Start() override;
};

}
