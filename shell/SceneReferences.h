#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace shell {

// The screens' references to scene objects are optional scene data: an empty one is skipped.
inline void ShowObject(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bShown)
{
    if (platform::scene::SceneObject* found = object.Get())
        found->SetActive(bShown);
}

// Shows the text with its value, or hides it (keeping whatever it held).
inline void ShowLabel(const platform::scene::Handle<platform::ui::Text>& text, bool bShown,
                      const std::string& value = {})
{
    platform::ui::Text* found = text.Get();
    if (!found)
        return;
    if (bShown)
        found->SetText(value);
    found->GetObject()->SetActive(bShown);
}

inline void SetLabel(const platform::scene::Handle<platform::ui::Text>& text, const std::string& value)
{
    if (platform::ui::Text* found = text.Get())
        found->SetText(value);
}

}
