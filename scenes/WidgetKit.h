#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Color.h"
#include "scenes/TableLayout.h"

#include <string>

namespace platform::ui {
class Image;
class Text;
}

namespace scenes {

// The few interface pieces the scene builders make again and again, all drawn in plain colours:
// folders that fill their parent, boxes placed by a layout rect, flat images, labels and buttons.
// A rect is given in its parent's terms, left and top from the parent's top-left corner, on the
// parent's reference size; the box's anchors say which of the parent's edges it keeps its distance
// to when the parent is larger or smaller than that.
class WidgetKit {
public:
    using SceneObject = platform::scene::SceneObject;
    using Rect = TableLayout::Rect;
    using Vector2 = platform::scene::Vector2;

    // Fractions of the parent's rect, y up: both corners equal keep the box's size, a span along
    // an axis stretches the box with the parent.
    struct Anchors {
        Vector2 min;
        Vector2 max;
    };
    static constexpr Anchors k_TopLeft { { 0, 1 }, { 0, 1 } };
    static constexpr Anchors k_Top { { 0.5f, 1 }, { 0.5f, 1 } };
    static constexpr Anchors k_TopRight { { 1, 1 }, { 1, 1 } };
    static constexpr Anchors k_Centre { { 0.5f, 0.5f }, { 0.5f, 0.5f } };
    static constexpr Anchors k_BottomLeft { { 0, 0 }, { 0, 0 } };
    static constexpr Anchors k_Bottom { { 0.5f, 0 }, { 0.5f, 0 } };
    static constexpr Anchors k_BottomRight { { 1, 0 }, { 1, 0 } };
    static constexpr Anchors k_AcrossTop { { 0, 1 }, { 1, 1 } };
    static constexpr Anchors k_AcrossBottom { { 0, 0 }, { 1, 0 } };
    static constexpr Anchors k_Fill { { 0, 0 }, { 1, 1 } };
    static constexpr Vector2 k_Canvas { TableLayout::k_Width, TableLayout::k_Height };

    static constexpr platform::ui::Color k_Ink { 0.95f, 0.93f, 0.86f, 1 };
    static constexpr platform::ui::Color k_Panel { 0.06f, 0.08f, 0.12f, 0.86f };
    static constexpr platform::ui::Color k_ButtonFace { 0.2f, 0.24f, 0.3f, 1 };
    // The local side's tint of the bars and buttons that take it.
    static constexpr platform::ui::Color k_TintUSSR { 0.4f, 0.09f, 0.09f, 0.92f };
    static constexpr platform::ui::Color k_TintUSA { 0.09f, 0.16f, 0.4f, 0.92f };

    static SceneObject* AddFolder(SceneObject& parent, std::string name);
    static SceneObject* AddBox(SceneObject& parent, std::string name, Rect rect, const Anchors& anchors = k_TopLeft, Vector2 parentSize = k_Canvas);
    // Places a box made by AddBox (or anything built on it) anew by the rect and anchors.
    static void Anchor(SceneObject& box, Rect rect, const Anchors& anchors, Vector2 parentSize = k_Canvas);
    // The rect of a layout place relative to the place it is built under.
    static Rect Within(const Rect& rect, const Rect& parent);
    static platform::ui::Image* AddImage(SceneObject& object, platform::ui::Color color, bool bRaycastTarget = false);
    // A bold, unwrapped text that takes no pointer, on the object itself.
    static platform::ui::Text* AddText(SceneObject& object, std::string text, float size, platform::ui::Color color,
        platform::ui::EAlignment alignment = platform::ui::EAlignment::MiddleCenter);
    // A label filling its parent, inset by 2 units, in a child named "Text".
    static platform::ui::Text* AddLabel(SceneObject& parent, std::string text, float size, platform::ui::Color color,
        platform::ui::EAlignment alignment = platform::ui::EAlignment::MiddleCenter);
    // A box with a face and a label; the face is the button's target graphic.
    static platform::ui::Button* AddButton(SceneObject& parent, std::string name, Rect rect, std::string label, platform::ui::Color face);

    // A click calls the handler of the target while the target lives; a click after it is gone
    // does nothing.
    template <typename Target, typename... Args>
    static void Bind(platform::ui::Button& button, Target& target, void (Target::*handler)(Args...), Args... args)
    {
        button.OnClick.Add([self = platform::scene::Handle<Target>(&target), handler, args...] {
            if (Target* alive = self.Get())
                (alive->*handler)(args...);
        });
    }
};

}
