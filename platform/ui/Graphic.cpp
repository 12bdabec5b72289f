/*
 * Gives a waking graphic the RectTransform it needs and derives visibility from the drawn alpha
 * faded by canvas groups; without an object the alpha is 0.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Graphic::Awake()
{
    if (!GetObject()->GetComponent<RectTransform>())
        GetObject()->AddComponent<RectTransform>();
}

float Graphic::GetEffectiveAlpha() const
{
    return GetObject() ? GetDrawColor().a * CanvasGroup::EffectiveAlpha(*GetObject()) : 0.0f;
}

bool Graphic::IsVisible() const
{
    return IsActiveAndEnabled() && GetEffectiveAlpha() > 0;
}

}
