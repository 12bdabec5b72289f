#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

#include <memory>
#include <string>

namespace platform::ui {

class Bitmap;
class Image;
class Text;

// The interface pieces that builders of scenes and widgets make again and again: folders that fill
// their parent, boxes placed by a rect or centred in their parent, images, texts, labels and
// buttons. A rect is given in its parent's terms, left and top from the parent's top-left corner,
// on the parent's reference size; the box's anchors say which of the parent's edges it keeps its
// distance to when the parent is larger or smaller than that.
class WidgetKit
{
public:
    using SceneObject = scene::SceneObject;
    using Vector2 = scene::Vector2;

    // Fractions of the parent's rect, y up: both corners equal keep the box's size, a span along
    // an axis stretches the box with the parent.
    struct Anchors
    {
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

    // How a text looks; an empty font is the default face. Texts made here take no pointer.
    struct TextStyle
    {
        float size { 14 };
        Color color { Color::White() };
        EAlignment alignment { EAlignment::MiddleCenter };
        bool bBold { false };
        bool bWrap { false };
        bool bRichText { true };
        std::string font {};
    };

    static SceneObject* AddFolder(SceneObject& parent, std::string name);
    // The parent's reference size matters only to anchors off its top-left corner.
    static SceneObject* AddBox(SceneObject& parent, std::string name, Rect rect, const Anchors& anchors = k_TopLeft,
                               Vector2 parentSize = {});
    // Places a box made by AddBox (or anything built on it) anew by the rect and anchors.
    static void Anchor(SceneObject& box, Rect rect, const Anchors& anchors, Vector2 parentSize);
    // A child of the given size whose centre lies offset from its parent's centre.
    static SceneObject* AddCentred(SceneObject& parent, std::string name, Vector2 size, Vector2 offset = {});
    // The rect of a place relative to the place it is built under.
    static Rect Within(const Rect& rect, const Rect& parent);
    static Image* AddImage(SceneObject& object, Color color, bool bRaycastTarget = false);
    // Without a bitmap the image is a flat colour.
    static Image* AddImage(SceneObject& object, std::shared_ptr<const Bitmap> bitmap, Color color,
                           bool bRaycastTarget = false);
    static Text* AddText(SceneObject& object, std::string text, const TextStyle& style);
    // A text filling its parent, inset by 2 units, in a child named "Text".
    static Text* AddLabel(SceneObject& parent, std::string text, const TextStyle& style);
    // A box with a face and a label; the face is the button's target graphic.
    static Button* AddButton(SceneObject& parent, std::string name, Rect rect, std::string label, Color face, Color ink,
                             Vector2 parentSize = {});

    // A click calls the handler of the target while the target lives; a click after it is gone
    // does nothing.
    template <typename Target, typename... Args>
    static void Bind(Button& button, Target& target, void (Target::*handler)(Args...), Args... args)
    {
        button.OnClick.Add([self = scene::Handle<Target>(&target), handler, args...] {
            if (Target* alive = self.Get())
                (alive->*handler)(args...);
        });
    }
};

}
