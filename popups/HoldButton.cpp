/*
 * Fires OnPress only while interactable but OnRelease on each pointer-up, so a button disabled
 * mid-press can still report its release.
 */
#include "popups/HoldButton.h"

namespace popups {

bool HoldButton::OnPointerDown(platform::ui::PointerEventData& data)
{
    const bool bTaken = Selectable::OnPointerDown(data);
    if (IsInteractable())
        OnPress.Invoke();
    return bTaken || IsInteractable();
}

void HoldButton::OnPointerUp(platform::ui::PointerEventData& data)
{
    Selectable::OnPointerUp(data);
    OnRelease.Invoke();
}

}
