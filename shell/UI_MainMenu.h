#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform::device {
class Device;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Text;
}

namespace shell {

class AutoTypeRich;

// The main menu: types the app's version when the front end loads, says what failed when the
// last load did not go through, and quits on request. Its buttons are bound in the scene.
class UI_MainMenu : public platform::scene::Component
{
public:
    explicit UI_MainMenu(platform::device::Device* device) : m_Device(device) { }

    platform::scene::Handle<platform::scene::SceneObject> m_QuitGameButton;
    platform::scene::Handle<platform::scene::SceneObject> m_FaqButton;
    platform::scene::Handle<platform::ui::Text> m_versionText;
    // Shown only while there is a load failure to report.
    platform::scene::Handle<platform::ui::Text> m_LoadFailureText;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup) { (void)bUnderPopup; }
    void OnExitButtonPress();
    void OnFaqPressed() { }
    void OnMoreGamesEnter() { }
    void OnMoreGamesExit() { }

protected:
    void Start() override;

private:
    platform::device::Device* m_Device;
};

// The version of this build, as the main menu shows it.
class WindowsBundleVersionBindings
{
public:
    static const std::string& BundleVersion();
};

}
