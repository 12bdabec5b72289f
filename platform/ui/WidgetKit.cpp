/*
 * Builds interface objects by creating a child, giving it a RectTransform and then adding graphics
 * to it. AddBox hands its rect to Anchor, which turns the y-down rect into the y-up offsets of the
 * transform. AddButton combines AddBox, AddImage and AddLabel before it ties the Button to its
 * face. Nothing is kept between calls.
 */
#include "platform/ui/WidgetKit.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform::ui {

WidgetKit::SceneObject* WidgetKit::AddFolder(SceneObject& parent, std::string name)
{
    SceneObject* folder = parent.CreateChild(std::move(name));
    folder->AddComponent<RectTransform>()->Stretch();
    return folder;
}

WidgetKit::SceneObject* WidgetKit::AddBox(SceneObject& parent, std::string name, Rect rect, const Anchors& anchors,
                                          Vector2 parentSize)
{
    SceneObject* box = parent.CreateChild(std::move(name));
    box->AddComponent<RectTransform>();
    Anchor(*box, rect, anchors, parentSize);
    return box;
}

void WidgetKit::Anchor(SceneObject& box, Rect rect, const Anchors& anchors, Vector2 parentSize)
{
    // The box must already have a RectTransform, because it is used here without a check.
    auto* transform = box.GetComponent<RectTransform>();
    transform->SetAnchors(anchors.min, anchors.max);
    transform->SetPivot({ 0, 1 });
    // The corners on the reference parent, y up from its bottom, measured from their anchors.
    const Vector2 low { rect.x, parentSize.y - rect.y - rect.height };
    const Vector2 high { rect.x + rect.width, parentSize.y - rect.y };
    // A 200 by 50 rect at (10, 20) on a 1000 by 800 parent has low (10, 730) and high (210, 780).
    // Anchored top right, the offsets become (-990, -70) and (-790, -20). Anchored top left, the
    // parent's height cancels out, so an empty parent size gives the same result.
    transform->SetOffsetMin(low - anchors.min * parentSize);
    transform->SetOffsetMax(high - anchors.max * parentSize);
}

// Sets neither anchors nor pivot, so the centring rests on the defaults of a new RectTransform.
WidgetKit::SceneObject* WidgetKit::AddCentred(SceneObject& parent, std::string name, Vector2 size, Vector2 offset)
{
    SceneObject* child = parent.CreateChild(std::move(name));
    auto* transform = child->AddComponent<RectTransform>();
    transform->SetSizeDelta(size);
    transform->SetAnchoredPosition(offset);
    return child;
}

// Only the position shifts: a rect at (110, 70) within a parent at (100, 50) ends up at (10, 20).
Rect WidgetKit::Within(const Rect& rect, const Rect& parent)
{
    return { rect.x - parent.x, rect.y - parent.y, rect.width, rect.height };
}

Image* WidgetKit::AddImage(SceneObject& object, Color color, bool bRaycastTarget)
{
    return AddImage(object, nullptr, color, bRaycastTarget);
}

Image* WidgetKit::AddImage(SceneObject& object, std::shared_ptr<const Bitmap> bitmap, Color color, bool bRaycastTarget)
{
    auto* image = object.AddComponent<Image>();
    if (bitmap)
        image->SetSprite(Sprite::Whole(std::move(bitmap)));
    image->SetColor(color);
    image->SetRaycastTarget(bRaycastTarget);
    return image;
}

Text* WidgetKit::AddText(SceneObject& object, std::string text, const TextStyle& style)
{
    auto* label = object.AddComponent<Text>();
    label->SetRichText(style.bRichText);
    label->SetText(std::move(text));
    label->SetFont(style.font);
    label->SetFontSize(style.size);
    label->SetBold(style.bBold);
    label->SetColor(style.color);
    label->SetAlignment(style.alignment);
    label->SetWrapping(style.bWrap);
    // A label lies over its button's face and would otherwise compete with it for the pointer.
    label->SetRaycastTarget(false);
    return label;
}

Text* WidgetKit::AddLabel(SceneObject& parent, std::string text, const TextStyle& style)
{
    SceneObject* object = parent.CreateChild("Text");
    object->AddComponent<RectTransform>()->Stretch(2);
    return AddText(*object, std::move(text), style);
}

Button* WidgetKit::AddButton(SceneObject& parent, std::string name, Rect rect, std::string label, Color face, Color ink,
                             Vector2 parentSize)
{
    SceneObject* object = AddBox(parent, std::move(name), rect, k_TopLeft, parentSize);
    Image* image = AddImage(*object, face, true);
    // The text grows with the button: a height of 50 gives a size of 21.
    AddLabel(*object, std::move(label), { .size = rect.height * 0.42f, .color = ink, .bBold = true });
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

}
