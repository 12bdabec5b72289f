#pragma once

#include "game/IScreenManager.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Color.h"
#include "scenes/WidgetKit.h"
#include "shell/RegisterMenu.h"

#include <string>

namespace platform::scene {
class Scene;
}
namespace platform::ui {
class Canvas;
class Text;
}

namespace scenes {

// The look shared by the front-end scenes: full-screen canvases on the 1920 x 1080 reference,
// localized labels, and screen panels that open and close with the animator bool "IsOpen".
class FrontEndKit
{
public:
    using SceneObject = platform::scene::SceneObject;

    static constexpr platform::ui::Color k_Backdrop { 0.05f, 0.07f, 0.1f, 1 };
    static constexpr platform::ui::Color k_Accent { 0.72f, 0.12f, 0.1f, 1 };
    static constexpr platform::ui::Color k_Disabled { 0.16f, 0.17f, 0.2f, 1 };
    static constexpr platform::ui::Color k_Panel { 0.09f, 0.11f, 0.15f, 0.96f };

    static SceneObject* AddCanvas(platform::scene::Scene& scene, std::string name, int sortingOrder);
    // A label whose text is the localized text of key.
    static platform::ui::Text*
    AddLocalizedLabel(SceneObject& parent, std::string key, float size, platform::ui::Color color,
                      platform::ui::EAlignment alignment = platform::ui::EAlignment::MiddleCenter);
    // A button whose label is the localized text of key; disabled, it shows dimmed and takes no press.
    static platform::ui::Button* AddLocalizedButton(SceneObject& parent, std::string name, WidgetKit::Rect rect,
                                                    std::string key, bool bEnabled);
    // Gives a screen panel its canvas group and an animator that scales it in and out between
    // "Closed" and "Open".
    static void AddOpenCloseAnimation(SceneObject& panel);

    using SceneNameRefs = game::IScreenManager::SceneNameRefs;
    static constexpr float k_TitleSize = 54;

    // A screen panel: full size, hidden until the screen manager opens it.
    static SceneObject* AddScreen(SceneObject& canvas, std::string name, SceneNameRefs id);
    // The screen's title at its top, localized.
    static void AddTitle(SceneObject& panel, std::string key);
    // A localized button that pushes its target screen, or pops the current one.
    static platform::ui::Button* AddNavigation(SceneObject& parent, std::string name, WidgetKit::Rect rect,
                                               std::string key, SceneNameRefs target, bool bPush);
    // Back to the screen below, at the bottom left.
    static void AddBackButton(SceneObject& panel);

    // The panel's enter and exit events reach the screen class while it lives.
    template <typename Screen>
    static void BindEnterExit(SceneObject& panel, Screen& screen)
    {
        auto* menu = panel.GetComponent<shell::RegisterMenu>();
        menu->m_OnEnterMenu.Add([self = platform::scene::Handle<Screen>(&screen)] {
            if (Screen* alive = self.Get())
                alive->OnEnterMenu();
        });
        menu->m_OnExitMenu.Add([self = platform::scene::Handle<Screen>(&screen)](bool bUnderPopup) {
            if (Screen* alive = self.Get())
                alive->OnExitMenu(bUnderPopup);
        });
    }
};

}
