/*
 * Lays out front-end widgets in code: an Area wraps a scene object with its size, and its methods
 * hang child boxes with labels, buttons, toggles and inputs on that object. Positions are resolved
 * against the size the Area carries, so a nested Area lets parts be placed relative to their own
 * row or panel. AddPopup hands back such an Area for its panel, while AddList hands back the
 * object to parent entries to. The widgets come back unbound, and On, OnToggle or Push then
 * connects them to a screen. The closing using-directive makes these names visible throughout
 * scenes, so a new name here can clash there.
 */
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/FrontEndKit.h"
#include "shell/NavigationButton.h"

#include <string>

// The builders' shared pieces of a front-end screen: an area of a known size to place widgets in,
// its popups and lists, and the bindings of buttons and toggles to a screen's handlers.
namespace scenes::screen_area {

using platform::scene::SceneObject;
using platform::scene::Vector2;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;
using Rect = WidgetKit::Rect;
using Color = platform::ui::Color;
namespace ui = platform::ui;
namespace scene = platform::scene;

constexpr Color k_Red { 0.62f, 0.12f, 0.1f, 1 };
constexpr Color k_Blue { 0.12f, 0.22f, 0.55f, 1 };
constexpr Color k_Blank { 0.3f, 0.3f, 0.32f, 1 };
constexpr Color k_Muted { 0.72f, 0.72f, 0.74f, 1 };
// Black at 70 percent opacity, so the screen under an open popup still shows through faintly.
constexpr Color k_Dim { 0, 0, 0, 0.7f };
constexpr float k_Label = 30;
constexpr float k_Header = 34;

// Builders inside a box of a known size, so rects are given in the box's own terms.
struct Area
{
    // Held by reference and not owned: the object has to outlive the Area and every copy of it.
    SceneObject& object;
    // Must match the object's real size, since rects are resolved against it; the default suits
    // only an object that fills the canvas.
    Vector2 size { WidgetKit::k_Canvas };

    SceneObject* Box(std::string name, Rect rect) const
    {
        return WidgetKit::AddBox(object, std::move(name), rect, WidgetKit::k_TopLeft, size);
    }
    ui::Text* Label(std::string name, Rect rect, std::string text, float fontSize = k_Label,
                    Color color = WidgetKit::k_Ink, ui::EAlignment alignment = ui::EAlignment::MiddleLeft) const
    {
        return WidgetKit::AddLabel(*Box(std::move(name), rect), std::move(text), fontSize, color, alignment);
    }
    ui::Button* Button(std::string name, Rect rect, std::string label) const
    {
        ui::Button* button = Kit::AddButton(object, std::move(name), rect, std::move(label), WidgetKit::k_ButtonFace,
                                            WidgetKit::k_Ink, size);
        return button;
    }
    // A box with a coloured face and a centred label: a marker or a badge.
    SceneObject* Marker(std::string name, Rect rect, std::string text, Color face, float fontSize = 24) const
    {
        SceneObject* box = Box(std::move(name), rect);
        WidgetKit::AddImage(*box, face);
        WidgetKit::AddLabel(*box, std::move(text), fontSize, WidgetKit::k_Ink);
        return box;
    }
    // The face covers the whole row and the mark is centred by height: in a row 60 high it starts
    // at 60 / 2 - 12 = 18 and leaves 18 below its 24.
    ui::Toggle* Check(std::string name, Rect rect, std::string label, ui::ToggleGroup* group) const
    {
        SceneObject* box = Box(std::move(name), rect);
        ui::Image* face = WidgetKit::AddImage(*box, WidgetKit::k_ButtonFace, true);
        const Area inside { *box, { rect.width, rect.height } };
        SceneObject* mark = inside.Box("Mark", { 12, rect.height / 2 - 12, 24, 24 });
        ui::Image* markImage = WidgetKit::AddImage(*mark, FrontEndKit::k_Accent);
        inside.Label("Label", { 50, 0, rect.width - 60, rect.height }, std::move(label), 28);
        auto* toggle = box->AddComponent<ui::Toggle>();
        toggle->SetTargetGraphic(face);
        toggle->SetCheckGraphic(markImage);
        // Without a group the toggle switches independently of the others.
        if (group)
            toggle->SetGroup(group);
        return toggle;
    }
    ui::InputField* Input(std::string name, Rect rect) const
    {
        SceneObject* box = Box(std::move(name), rect);
        ui::Image* face = WidgetKit::AddImage(*box, { 0.14f, 0.16f, 0.2f, 1 }, true);
        ui::Text* text = WidgetKit::AddLabel(*box, "", 30, WidgetKit::k_Ink, ui::EAlignment::MiddleLeft);
        auto* input = box->AddComponent<ui::InputField>();
        input->SetTargetGraphic(face);
        input->SetTextComponent(text);
        input->SetCharacterLimit(31);
        return input;
    }

private:
    using Kit = platform::ui::WidgetKit;
};

// Args is deduced from both the handler and the values, so the types must match exactly: a string
// literal for a std::string parameter, or a handler taking a reference, does not compile. Target
// is deduced twice as well, so a handler inherited from a base class needs the target passed as
// that base.
template <typename Target, typename... Args>
void On(ui::Button& button, Target& target, void (Target::*handler)(Args...), Args... args)
{
    WidgetKit::Bind(button, target, handler, args...);
}

// The new state is dropped, so the handler runs for switching on and off alike and has to read the
// toggle itself if it needs to know which.
template <typename Target>
void OnToggle(ui::Toggle& toggle, Target& target, void (Target::*handler)())
{
    // The handle is captured instead of the reference because the toggle may outlive the target;
    // once the target is gone the change is ignored.
    toggle.OnValueChanged.Add([self = scene::Handle<Target>(&target), handler](bool) {
        if (Target* alive = self.Get())
            (alive->*handler)();
    });
}

inline void Push(ui::Button& button, SceneNameRefs target)
{
    auto* navigation = button.GetObject()->AddComponent<shell::NavigationButton>(target, button.GetObject()->GetName());
    WidgetKit::Bind(button, *navigation, &shell::NavigationButton::PushScene);
}

// A dimmed cover over the whole screen holding a centred panel; hidden until opened.
inline Area AddPopup(SceneObject& panel, std::string name, Vector2 size)
{
    SceneObject* cover = WidgetKit::AddFolder(panel, std::move(name));
    WidgetKit::AddImage(*cover, k_Dim, true);
    // Centred by halving the space left over: on a canvas 1920 wide, a panel 800 wide starts at
    // 560. This counts on the cover filling the canvas.
    SceneObject* box = WidgetKit::AddBox(
        *cover, "Panel", { (WidgetKit::k_Canvas.x - size.x) / 2, (WidgetKit::k_Canvas.y - size.y) / 2, size.x, size.y },
        WidgetKit::k_Centre);
    WidgetKit::AddImage(*box, FrontEndKit::k_Panel, true);
    // The cover is what gets hidden, not the returned panel, so opening the popup means activating
    // the panel's parent.
    cover->SetActive(false);
    return { *box, size };
}

// A vertical list whose entries stack in its content; the content is returned.
inline SceneObject* AddList(SceneObject& panel, std::string name, Rect rect, float spacing, ui::ScrollView** scroll)
{
    ui::ScrollView* view = FrontEndKit::AddScrollView(panel, std::move(name), rect, WidgetKit::k_TopLeft, { 16, 16 });
    SceneObject* content = view->GetContent()->GetObject();
    auto* layout = content->AddComponent<ui::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    // Entries keep the size they were built with, so each needs its own width and height before it
    // goes in the list.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    // The scroll view is an optional extra result; pass null when only the content is needed.
    if (scroll)
        *scroll = view;
    return content;
}

}

namespace scenes {
using namespace screen_area;
}
