#pragma once

#include "game/IScreenManager.h"
#include "platform/ui/Color.h"
#include "scenes/WidgetKit.h"
#include "shell/RegisterMenu.h"

#include <string>

namespace platform::scene {
class Scene;
}
namespace platform::ui {
class Canvas;
class ScrollView;
class Text;
}

namespace scenes {

// The look shared by the front-end scenes: full-screen canvases on the 1920 x 1080 reference,
// localized labels, and screen panels that open and close with the animator bool "IsOpen".
class FrontEndKit
{
public:
    using SceneObject = platform::scene::SceneObject;
    using SceneNameRefs = game::IScreenManager::SceneNameRefs;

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

    // A screen panel under the canvas, full size, registered under its id and hidden until the
    // screen manager opens it.
    static SceneObject* AddScreen(SceneObject& canvas, std::string name, SceneNameRefs id);
    // Binds the panel's enter and exit events to the screen's OnEnterMenu and OnExitMenu.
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
    // A localized button that pushes the target screen (or pops the current one).
    static platform::ui::Button* AddNavigation(SceneObject& parent, std::string name, WidgetKit::Rect rect,
                                               std::string key, SceneNameRefs target, bool bPush);
    static void AddTitle(SceneObject& panel, std::string key);
    // A vertical scroll view on a panel face: a masked viewport inset from the edges and a content
    // that grows downwards with what it holds.
    static platform::ui::ScrollView* AddScrollView(SceneObject& parent, std::string name, WidgetKit::Rect rect,
                                                   const WidgetKit::Anchors& anchors, platform::scene::Vector2 inset);
    // The localized Back button in the lower left corner, which pops the screen.
    static platform::ui::Button* AddBackButton(SceneObject& panel);
};

}
