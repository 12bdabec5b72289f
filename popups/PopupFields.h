/*
 * Helpers that let popup code use scene references without checking each one first.
 */
#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>
#include <type_traits>

namespace popups {

// Writes to a popup's scene references, each of which may be missing: a missing one is skipped.
template <typename T>
void ShowField(const platform::scene::Handle<T>& handle, bool bShown)
{
    if (T* target = handle.Get()) {
        // A scene object is switched directly, any other T through the object that carries it. The
        // untaken branch is discarded at compile time, so SceneObject needs no GetObject.
        if constexpr (std::is_same_v<T, platform::scene::SceneObject>)
            target->SetActive(bShown);
        else
            target->GetObject()->SetActive(bShown);
    }
}

inline void WriteField(const platform::scene::Handle<platform::ui::Text>& text, std::string value)
{
    if (platform::ui::Text* label = text.Get())
        label->SetText(std::move(value));
}

inline bool IsFieldShown(const platform::scene::Handle<platform::scene::SceneObject>& handle)
{
    const platform::scene::SceneObject* object = handle.Get();
    // A missing object counts as hidden.
    return object != nullptr && object->IsActiveSelf();
}

}
