/*
 * Builds interface objects under a given parent: a helper makes or takes a scene object, puts
 * components on it and returns a pointer for further setup. Rectangles are given with y down from
 * the parent's top left; Anchor turns them into offsets measured with y up, so it needs the
 * parent's size. AddButton combines the other helpers into a face, a label and a button component.
 */
#include "scenes/WidgetKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenes {

using namespace platform;

WidgetKit::SceneObject* WidgetKit::AddFolder(SceneObject& parent, std::string name)
{
    SceneObject* folder = parent.CreateChild(std::move(name));
    folder->AddComponent<ui::RectTransform>()->Stretch();
    return folder;
}

WidgetKit::SceneObject* WidgetKit::AddBox(SceneObject& parent, std::string name, Rect rect, const Anchors& anchors, Vector2 parentSize)
{
    SceneObject* box = parent.CreateChild(std::move(name));
    box->AddComponent<ui::RectTransform>();
    Anchor(*box, rect, anchors, parentSize);
    return box;
}

// The box must already have its RectTransform; AddBox adds one just before it calls this.
void WidgetKit::Anchor(SceneObject& box, Rect rect, const Anchors& anchors, Vector2 parentSize)
{
    auto* transform = box.GetComponent<ui::RectTransform>();
    transform->SetAnchors(anchors.min, anchors.max);
    transform->SetPivot({ 0, 1 });
    // The corners on the reference parent, y up from its bottom, measured from their anchors.
    const Vector2 low { rect.x, parentSize.y - rect.y - rect.height };
    const Vector2 high { rect.x + rect.width, parentSize.y - rect.y };
    // With both anchors at (0, 1) on a 200 by 100 parent, a 20 by 10 rect at (10, 5) has corners
    // (10, 85) and (30, 95), so its offsets are (10, -15) and (30, -5).
    transform->SetOffsetMin(low - anchors.min * parentSize);
    transform->SetOffsetMax(high - anchors.max * parentSize);
}

// Both rectangles must be measured from the same origin; the size stays as it is. A rect at (110,
// 60) in a parent at (100, 50) comes out at (10, 10).
WidgetKit::Rect WidgetKit::Within(const Rect& rect, const Rect& parent)
{
    return { rect.x - parent.x, rect.y - parent.y, rect.width, rect.height };
}

ui::Image* WidgetKit::AddImage(SceneObject& object, ui::Color color, bool bRaycastTarget)
{
    auto* image = object.AddComponent<ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(bRaycastTarget);
    return image;
}

ui::Text* WidgetKit::AddText(SceneObject& object, std::string text, float size, ui::Color color, ui::EAlignment alignment)
{
    auto* label = object.AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetWrapping(false);
    label->SetRaycastTarget(false);
    return label;
}

ui::Text* WidgetKit::AddLabel(SceneObject& parent, std::string text, float size, ui::Color color, ui::EAlignment alignment)
{
    SceneObject* object = parent.CreateChild("Text");
    object->AddComponent<ui::RectTransform>()->Stretch(2);
    return AddText(*object, std::move(text), size, color, alignment);
}

ui::Button* WidgetKit::AddButton(SceneObject& parent, std::string name, Rect rect, std::string label, ui::Color face)
{
    SceneObject* object = AddBox(parent, std::move(name), rect);
    ui::Image* image = AddImage(*object, face, true);
    // The text follows the button's height, so a height of 50 gives size 21. AddText turns
    // raycasts off for it, which leaves the face image to take the pointer.
    AddLabel(*object, std::move(label), rect.height * 0.42f, k_Ink);
    auto* button = object->AddComponent<ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

}
