#pragma once

#include "scenes/WidgetKit.h"

#include <string>

namespace platform::ui {
class Slider;
class Toggle;
class ToggleGroup;
}

namespace scenes {

// The controls of the settings screen and the pause panel: labelled volume sliders from 0 to 1
// and labelled toggles, their labels localized by key.
class SettingsKit
{
public:
    using SceneObject = platform::scene::SceneObject;
    using Rect = WidgetKit::Rect;

    static constexpr platform::ui::Color k_Track { 0.16f, 0.18f, 0.22f, 1 };
    static constexpr platform::ui::Color k_Fill { 0.72f, 0.12f, 0.1f, 1 };

    // A row: the label on the left third, the slider's track on the rest.
    static platform::ui::Slider* AddVolumeSlider(SceneObject& parent, std::string name, Rect rect, std::string key,
                                                 WidgetKit::Vector2 parentSize = WidgetKit::k_Canvas);
    // A box with a check mark and a label (the localized text of key, or the text itself when not
    // localized); in a group when one is given.
    static platform::ui::Toggle* AddToggle(SceneObject& parent, std::string name, Rect rect, std::string key,
                                           platform::ui::ToggleGroup* group,
                                           WidgetKit::Vector2 parentSize = WidgetKit::k_Canvas, bool bLocalized = true);
};

}
