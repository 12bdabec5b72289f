/*
 * Forwards to the platform kit's functions of the same names and fills in what the table's scenes
 * share. Callers pass plain size, colour and alignment, which Bold packs into the kit's text
 * style. These functions hide the inherited ones of the same name, so the bodies must name Kit
 * explicitly or they would call themselves.
 */
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/WidgetKit.h"
#include "scenes/TableLayout.h"

#include <string>

namespace scenes {

// The interface kit as the scene builders use it: boxes placed on the table's reference canvas
// unless a parent's size is given, bold unwrapped texts, and the table's plain colours.
class WidgetKit : public platform::ui::WidgetKit
{
public:
    using Kit = platform::ui::WidgetKit;
    using Rect = TableLayout::Rect;

    static constexpr Vector2 k_Canvas { TableLayout::k_Width, TableLayout::k_Height };

    // Colour components run from 0 to 1 with opacity last, so the panel at 0.86 lets a little of
    // what lies behind it show through.
    static constexpr platform::ui::Color k_Ink { 0.95f, 0.93f, 0.86f, 1 };
    static constexpr platform::ui::Color k_Panel { 0.06f, 0.08f, 0.12f, 0.86f };
    static constexpr platform::ui::Color k_ButtonFace { 0.2f, 0.24f, 0.3f, 1 };
    // The local side's tint of the bars and buttons that take it.
    static constexpr platform::ui::Color k_TintUSSR { 0.4f, 0.09f, 0.09f, 0.92f };
    static constexpr platform::ui::Color k_TintUSA { 0.09f, 0.16f, 0.4f, 0.92f };

    // The rect is measured within the parent, so a parent that is not as large as the canvas needs
    // its own size passed here.
    static SceneObject* AddBox(SceneObject& parent, std::string name, Rect rect, const Anchors& anchors = k_TopLeft,
                               Vector2 parentSize = k_Canvas)
    {
        return Kit::AddBox(parent, std::move(name), rect, anchors, parentSize);
    }
    // Unlike AddBox, this has no default anchors: the caller must choose them.
    static void Anchor(SceneObject& box, Rect rect, const Anchors& anchors, Vector2 parentSize = k_Canvas)
    {
        Kit::Anchor(box, rect, anchors, parentSize);
    }
    static platform::ui::Text* AddText(SceneObject& object, std::string text, float size, platform::ui::Color color,
                                       platform::ui::EAlignment alignment = platform::ui::EAlignment::MiddleCenter)
    {
        return Kit::AddText(object, std::move(text), Bold(size, color, alignment));
    }
    static platform::ui::Text* AddLabel(SceneObject& parent, std::string text, float size, platform::ui::Color color,
                                        platform::ui::EAlignment alignment = platform::ui::EAlignment::MiddleCenter)
    {
        return Kit::AddLabel(parent, std::move(text), Bold(size, color, alignment));
    }
    // The rect is placed against the full canvas size, as there is no parameter for another parent
    // size. The label is drawn in k_Ink whatever the face colour.
    static platform::ui::Button* AddButton(SceneObject& parent, std::string name, Rect rect, std::string label,
                                           platform::ui::Color face)
    {
        return Kit::AddButton(parent, std::move(name), rect, std::move(label), face, k_Ink, k_Canvas);
    }

private:
    // Fields of the style that are not named here keep the defaults of TextStyle.
    static TextStyle Bold(float size, platform::ui::Color color, platform::ui::EAlignment alignment)
    {
        return { .size = size, .color = color, .alignment = alignment, .bBold = true };
    }
};

}
