#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace support {

// A child with a rect of the given size whose bottom-left corner sits at (x, y) of its parent,
// the way the tests lay out their pieces by hand.
inline platform::scene::SceneObject* AddRectAt(platform::scene::SceneObject* parent, const std::string& name,
                                               platform::ui::Rect rect)
{
    platform::scene::SceneObject* object = parent->CreateChild(name);
    auto* transform = object->AddComponent<platform::ui::RectTransform>();
    transform->SetAnchors({ 0, 0 }, { 0, 0 });
    transform->SetPivot({ 0, 0 });
    transform->SetSizeDelta(rect.Size());
    transform->SetAnchoredPosition(rect.Min());
    return object;
}

}
