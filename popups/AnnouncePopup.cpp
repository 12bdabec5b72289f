/*
 * Drives an announcement's steps from an animator and builds the banner that the animator scales.
 * Leaving the intro calls the popup's StartTimer, and entering the outro calls its EndAnnounce.
 * Both listeners look the popup up on the animator's own object, so popup, animator and listeners
 * must share one slot; AddFrame puts the last two there.
 */
#include "popups/AnnouncePopup.h"

#include "platform/ui/Image.h"

namespace popups {

using namespace platform;
using anim::AnimationTrack;
using anim::AnimatorController;

namespace {

// Names both the object the scale tracks move and the box AddFrame creates; with different names
// the tracks would miss the panel.
constexpr const char* k_Panel = PopupKit::k_PanelName;
constexpr float k_Thin = 0.05f;

// Finds both components afresh at each call, so nothing has to link listener and popup beforehand.
// The handle is set before the popup's null test, so a missing popup leaves it empty and skips the
// step.
template <typename Behaviour>
void CallOn(anim::Animator& animator, void (game::Popup_Base::*step)())
{
    scene::SceneObject* object = animator.GetObject();
    auto* behaviour = object->GetComponent<Behaviour>();
    auto* popup = object->GetComponent<game::Popup_Base>();
    if (behaviour == nullptr)
        return;
    behaviour->m_popupScript = popup;
    if (popup != nullptr)
        (popup->*step)();
}

}

std::shared_ptr<const AnimatorController> AnnounceStates::Controller()
{
    // Built on the first call and then shared by the animators of all announcements, hence const.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController::Desc desc;
        desc.parameters = { { "FadeIn", anim::EParameterType::Trigger },
                            { "FadeOut", anim::EParameterType::Trigger },
                            { "Exit", anim::EParameterType::Trigger } };
        const scene::Vector3 thin { 1, k_Thin, 1 };
        const scene::Vector3 whole { 1, 1, 1 };
        // Neighbouring clips meet at the same height: the intro grows from 0.05 to 1, the pause
        // holds 1 and the outro shrinks from 1 to 0.05. Changing one end alone makes the panel
        // jump.
        desc.states = {
            { "Closed", 0, false, 1, { AnimationTrack::OfScale({ { 0, thin } }, k_Panel) } },
            { k_Intro,
              k_IntroSeconds,
              false,
              1,
              { AnimationTrack::OfScale({ { 0, thin }, { k_IntroSeconds, whole } }, k_Panel) } },
            { k_Pause, 1, true, 1, { AnimationTrack::OfScale({ { 0, whole } }, k_Panel) } },
            { k_Outro,
              k_OutroSeconds,
              false,
              1,
              { AnimationTrack::OfScale({ { 0, whole }, { k_OutroSeconds, thin } }, k_Panel) } },
        };
        // Exit can also cut the intro short; that still counts as leaving it, so StartTimer runs
        // on this path as well.
        desc.transitions = {
            { {}, k_Intro, { { "FadeIn" } } },    { k_Intro, k_Pause, {}, true, 1 },
            { k_Intro, k_Outro, { { "Exit" } } }, { k_Pause, k_Outro, { { "FadeOut" } } },
            { k_Pause, k_Outro, { { "Exit" } } },
        };
        desc.defaultState = "Closed";
        return AnimatorController::Create(std::move(desc));
    }();
    return controller;
}

void UISM_AnnounceIntro::OnStateExit(anim::Animator& animator, const std::string& state)
{
    if (state == AnnounceStates::k_Intro)
        CallOn<UISM_AnnounceIntro>(animator, &game::Popup_Base::StartTimer);
}

void UISM_AnnounceOutro::OnStateEnter(anim::Animator& animator, const std::string& state)
{
    if (state == AnnounceStates::k_Outro)
        CallOn<UISM_AnnounceOutro>(animator, &game::Popup_Base::EndAnnounce);
}

AnnounceKit::Frame AnnounceKit::AddFrame(scene::SceneObject& slot, game::Popup_Base& popup, const std::string& title)
{
    Frame frame;
    frame.animator = slot.AddComponent<anim::Animator>();
    frame.animator->SetController(AnnounceStates::Controller());
    slot.AddComponent<UISM_AnnounceIntro>();
    slot.AddComponent<UISM_AnnounceOutro>();

    frame.panel = PopupKit::AddBox(slot, k_Panel, { 0, k_PanelTop, PopupKit::k_Width, k_PanelHeight });
    PopupKit::AddImage(*frame.panel, PopupKit::k_Panel, true);
    scene::SceneObject* band = PopupKit::AddBox(*frame.panel, "Band", { 0, 0, PopupKit::k_Width, 70 });
    PopupKit::AddImage(*band, PopupKit::k_Frame);
    PopupKit::AddText(*band, "Title", { 0, 0, PopupKit::k_Width, 70 }, title, 40, PopupKit::k_Panel);
    frame.button = PopupKit::AddActionButton(*frame.panel, popup, PopupKit::EAction::Generic, "Continue",
                                             { PopupKit::k_Width - PopupKit::k_ButtonWidth - 24,
                                               k_PanelHeight - PopupKit::k_ButtonHeight - 16, PopupKit::k_ButtonWidth,
                                               PopupKit::k_ButtonHeight },
                                             "Continue", PopupKit::k_CommitFace);
    // Hidden until ActivatePopup shows it, which it does for a manual announcement alone.
    frame.button->GetObject()->SetActive(false);
    return frame;
}

}
