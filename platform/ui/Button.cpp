/*
 * Turns clicks and submits into OnClick calls; a click returns true even when ignored, a submit
 * only when the button is interactable.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

bool Button::OnPointerClick(PointerEventData& data)
{
    if (data.button == input::EMouseButton::Left && IsInteractable())
        OnClick.Invoke();
    return true;
}

bool Button::OnSubmit()
{
    if (!IsInteractable())
        return false;
    OnClick.Invoke();
    return true;
}

}
