/*
 * Plays a popup's opening, parking and closing through one animator on its slot. Build wires the
 * animator, the park button and the bar; afterwards Animate and HidePopup set the animator's
 * parameters, and the state machine from Controller turns these into the panel's scale and
 * visibility. A press on either button goes through SetHideValue, which asks the popup manager
 * before HidePopup changes anything. LateCheck must keep running after a closing starts, because
 * it is what finally deactivates the object.
 */
#include "popups/PopupPark.h"

#include "game/PopupManager.h"
#include "game/Popup_Base.h"
#include "platform/ui/Image.h"

namespace popups {

using namespace platform;
using anim::AnimationTrack;
using anim::AnimatorController;
using anim::EConditionMode;

namespace {

constexpr const char* k_Panel = PopupKit::k_PanelName;
// A panel 1200 units wide starts its opening at 1032 (1200 * 0.86) and ends its closing there.
constexpr float k_Shrunk = 0.86f;

}

std::shared_ptr<const AnimatorController> PopupPark::Controller()
{
    // Built on the first call and then shared by all popups, so nothing in it may belong to a
    // single popup; the parameter values are set on each popup's own animator.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController::Desc desc;
        desc.parameters = { { "IsOpen", anim::EParameterType::Bool },
                            { "IsHidden", anim::EParameterType::Bool },
                            { "InTrans", anim::EParameterType::Trigger } };
        const scene::Vector3 shrunk { k_Shrunk, k_Shrunk, 1 };
        const scene::Vector3 whole { 1, 1, 1 };
        // "Hidden" switches the panel off, so "Open" and "Closing" both switch it on at time 0;
        // otherwise a popup coming back from parking would stay invisible.
        desc.states = {
            { "Closed", 0, false, 1, { AnimationTrack::OfScale({ { 0, shrunk } }, k_Panel) } },
            { "Open",
              k_OpenSeconds,
              false,
              1,
              { AnimationTrack::OfScale({ { 0, shrunk }, { k_OpenSeconds, whole } }, k_Panel),
                AnimationTrack::OfActive({ { 0, true } }, k_Panel) } },
            { "Hidden", 0, false, 1, { AnimationTrack::OfActive({ { 0, false } }, k_Panel) } },
            { "Closing",
              k_CloseSeconds,
              false,
              1,
              { AnimationTrack::OfScale({ { 0, whole }, { k_CloseSeconds, shrunk } }, k_Panel),
                AnimationTrack::OfActive({ { 0, true } }, k_Panel) } },
        };
        // The first two transitions name no source state and wait for the trigger, so a bool alone
        // starts neither. Parking needs no trigger: while "IsOpen" is set, flipping "IsHidden"
        // moves between "Open" and "Hidden", and coming back replays the growth.
        desc.transitions = {
            { {}, "Open", { { "IsOpen" }, { "IsHidden", EConditionMode::IfNot }, { "InTrans" } } },
            { {}, "Closing", { { "IsOpen", EConditionMode::IfNot }, { "InTrans" } } },
            { "Open", "Hidden", { { "IsHidden" } } },
            { "Hidden", "Open", { { "IsHidden", EConditionMode::IfNot }, { "IsOpen" } } },
        };
        desc.defaultState = "Closed";
        return AnimatorController::Create(std::move(desc));
    }();
    return controller;
}

void PopupPark::Build(scene::SceneObject& slot, scene::SceneObject& buttonRow, game::Popup_Base& popup)
{
    auto* animator = slot.AddComponent<anim::Animator>();
    animator->SetController(Controller());
    m_animator = animator;

    ui::Button* hide
        = PopupKit::AddButton(buttonRow, "Hide", { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight },
                              "View Map", PopupKit::k_ButtonFace);
    PopupKit::AddLayoutSize(*hide->GetObject(), PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight);
    m_hideButton = hide;

    // The bar hangs under the slot, not the panel, so it survives the panel being switched off. It
    // sits centred at x = (1200 - 420) / 2 = 390 and y = 620 - 64 - 8 = 548.
    scene::SceneObject* bar
        = PopupKit::AddBox(slot, "Parked",
                           { (PopupKit::k_Width - 420) / 2, PopupKit::k_Height - PopupKit::k_ButtonHeight - 8, 420,
                             PopupKit::k_ButtonHeight });
    ui::Button* show = PopupKit::AddButton(*bar, "Show", { 0, 0, 420, PopupKit::k_ButtonHeight }, "Back to Decision",
                                           PopupKit::k_RollFace);
    m_showButton = show;
    m_buttonSpacer = bar;
    bar->SetActive(false);

    // The handlers capture this object as a plain pointer and check only the popup's handle, so it
    // must live at a fixed address for as long as the popup does.
    const scene::Handle<game::Popup_Base> self(&popup);
    hide->OnClick.Add([this, self] {
        if (game::Popup_Base* alive = self.Get())
            SetHideValue(*alive, true);
    });
    show->OnClick.Add([this, self] {
        if (game::Popup_Base* alive = self.Get())
            SetHideValue(*alive, false);
    });
}

void PopupPark::Animate(scene::SceneObject& object, bool bActive)
{
    // A closing needs the object active too, as the shrinking plays on it.
    object.SetActive(true);
    if (anim::Animator* animator = m_animator.Get()) {
        animator->SetBool("IsOpen", bActive);
        animator->SetTrigger("InTrans");
    }
    if (!bActive)
        PopupKit::SetShown(m_buttonSpacer.Get(), false);
}

// Changes only the popup's own state and does not tell the popup manager; a player's press
// therefore comes in through SetHideValue.
void PopupPark::HidePopup(bool bIsHidden)
{
    if (anim::Animator* animator = m_animator.Get())
        animator->SetBool("IsHidden", bIsHidden);
    m_bIsHidden = bIsHidden;
    PopupKit::SetShown(m_buttonSpacer.Get(), bIsHidden);
}

bool PopupPark::SetHideValue(game::Popup_Base& popup, bool bIsHidden)
{
    game::PopupManager* manager = popup.GetPopupManager();
    if (!manager)
        return false;
    const bool bAccepted = bIsHidden ? manager->HideActivePopup(&popup) : manager->RestoreHiddenPopup(&popup);
    if (bAccepted)
        HidePopup(bIsHidden);
    return bAccepted;
}

// "IsOpen" is tested as well, so a popup reopened during its closing is left alone. "Closing"
// lasts 0.14 s, so 0.07 s into it the normalized time is 0.5, and the object goes once the value
// exceeds 1.
void PopupPark::LateCheck(scene::SceneObject& object) const
{
    const anim::Animator* animator = m_animator.Get();
    if (!animator || !object.IsActiveSelf())
        return;
    // The trigger is spent once the closing state is entered, so being there is "InTrans" unset.
    if (!animator->GetBool("IsOpen") && animator->GetCurrentStateName() == "Closing" && !animator->IsInTransition()
        && animator->GetNormalizedTime() > 1)
        object.SetActive(false);
}

}
