#pragma once

#include "platform/ui/Color.h"
#include "scenes/WidgetKit.h"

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
};

}
