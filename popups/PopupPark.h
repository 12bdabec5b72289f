#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "popups/PopupKit.h"

#include <memory>

namespace game {
class Popup_Base;
}

namespace popups {

// The opening, closing and parking of an animated popup. The animator on the popup's object runs
// a small machine over the bools "IsOpen" and "IsHidden" and the trigger "InTrans": it grows the
// panel in as it opens, takes the panel away while parked (a "Show" bar stays at the bottom edge,
// so the player can look at the table and come back), and shrinks it as it closes; once the
// closing has played, the late-frame check hides the popup's object. A popup holds one and calls
// it from its ActivatePopup, DismissPopup, park buttons and LateUpdate.
class PopupPark
{
public:
    static constexpr float k_OpenSeconds = 0.18f;
    static constexpr float k_CloseSeconds = 0.14f;

    static std::shared_ptr<const platform::anim::AnimatorController> Controller();

    // The animator on the popup's object, the park button in the button row, and the bar with
    // the show button that stands in for the panel while parked (hidden at first).
    void Build(platform::scene::SceneObject& slot, platform::scene::SceneObject& buttonRow, game::Popup_Base& popup);

    // Shows the object and starts the opening (true) or the closing (false); closing also hides
    // the bar. Call HidePopup(false) first, as every opening and closing un-parks.
    void Animate(platform::scene::SceneObject& object, bool bActive);
    // "IsHidden" and the flag; the bar shows iff parked.
    void HidePopup(bool bIsHidden);
    // The park and show buttons: parks or shows again through the registry; a refused move
    // changes nothing. True when the registry accepted.
    bool SetHideValue(game::Popup_Base& popup, bool bIsHidden);
    // Hides the object once the closing has played to its end.
    void LateCheck(platform::scene::SceneObject& object) const;
    bool IsHidden() const { return m_bIsHidden; }

    platform::scene::Handle<platform::anim::Animator> m_animator;
    platform::scene::Handle<platform::scene::SceneObject> m_buttonSpacer;
    platform::scene::Handle<platform::ui::Button> m_hideButton;
    platform::scene::Handle<platform::ui::Button> m_showButton;

private:
    bool m_bIsHidden { false };
};

}
