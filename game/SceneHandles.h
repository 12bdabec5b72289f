#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

// The controller's scene references may each be missing; these do nothing, or answer false,
// without one.
inline void SetActive(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bActive)
{
    if (auto* target = object.Get())
        target->SetActive(bActive);
}

inline bool IsActiveInHierarchy(const platform::scene::Handle<platform::scene::SceneObject>& object)
{
    const auto* target = object.Get();
    return target != nullptr && target->IsActiveInHierarchy();
}

inline void SetLabel(const platform::scene::Handle<platform::ui::Text>& label, std::string text)
{
    if (auto* target = label.Get())
        target->SetText(std::move(text));
}

}
