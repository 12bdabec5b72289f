#pragma once

#include "game/EPopups.h"
#include "game/PopupManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimatorListener.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBehaviour.h"
#include "popups/PopupKit.h"

#include <memory>
#include <string>

namespace popups {

// The announcement state machine: "FadeIn" starts the intro, which is followed by a pause that
// "FadeOut" or "Exit" ends in the outro. The intro's exit starts the pause routine, the outro's
// entry closes the announcement.
class AnnounceStates
{
public:
    static constexpr const char* k_Intro = "Intro";
    static constexpr const char* k_Pause = "Pause";
    static constexpr const char* k_Outro = "Outro";
    static constexpr float k_IntroSeconds = 0.35f;
    static constexpr float k_OutroSeconds = 0.3f;
    static std::shared_ptr<const platform::anim::AnimatorController> Controller();
};

// The state behaviours on the intro and the outro state: each finds the popup on the animator's
// object when its state is left (intro) or entered (outro) and calls the popup's step.
class UISM_AnnounceIntro : public platform::scene::Component, public platform::anim::IAnimatorListener
{
public:
    void OnStateExit(platform::anim::Animator& animator, const std::string& state) override;
    std::unique_ptr<platform::scene::Component> Clone() const override { return nullptr; }
    platform::scene::Handle<game::Popup_Base> m_popupScript;
};

class UISM_AnnounceOutro : public platform::scene::Component, public platform::anim::IAnimatorListener
{
public:
    void OnStateEnter(platform::anim::Animator& animator, const std::string& state) override;
    std::unique_ptr<platform::scene::Component> Clone() const override { return nullptr; }
    platform::scene::Handle<game::Popup_Base> m_popupScript;
};

// What every announcement does: it fades in over the table and stays for its pause (automatic) or
// until Continue (manual), fades out and closes itself. A double tap closes an automatic one at once.
template <typename Contract>
class AnnouncePopup : public Contract
{
public:
    void SetDisplayAutomatic(bool bAutomatic) override
    {
        m_bUseAnimator = !bAutomatic;
        if (platform::anim::Animator* animator = m_animator.Get())
            animator->SetEnabled(true);
    }

    void ActivatePopup() override
    {
        PopupKit::SetShown(m_announceBase.Get(), true);
        this->GetObject()->SetActive(true);
        m_bActive = true;
        OnActivated();
        Fire("FadeIn");
        if (m_bUseAnimator) {
            PopupKit::SetShown(m_animatorButton.Get(), true);
            PopupKit::SetText(m_animatorButtonText, "Continue");
        }
    }

    void DismissPopup() override
    {
        m_bActive = false;
        this->StopAllRoutines();
        PopupKit::SetShown(m_announceBase.Get(), false);
        PopupKit::SetShown(m_animatorButton.Get(), false);
        this->GetObject()->SetActive(false);
    }

    void StartTimer() override
    {
        if (!m_bUseAnimator && m_bActive)
            this->StartRoutine(Timer());
    }

    void OnActionButtonGeneric() override
    {
        BeforeFadeOut();
        if (m_bUseAnimator && m_bActive) {
            Fire("FadeOut");
            PopupKit::SetShown(m_animatorButton.Get(), false);
        }
    }

    void OnDoubleClick(const platform::ui::PointerEventData& data)
    {
        if (!m_bUseAnimator && m_bActive && data.clickCount == 2)
            Fire("Exit");
    }

    void EndAnnounce() override
    {
        if (!m_bActive)
            return;
        if (game::PopupManager* popups = this->GetPopupManager())
            popups->SetPopup(game::EPopups::NONE);
    }

    bool IsActive() const { return m_bActive; }
    bool IsManual() const { return m_bUseAnimator; }

    // Scene data.
    float m_PauseTime { 2.5f };
    platform::scene::Handle<platform::anim::Animator> m_animator;
    platform::scene::Handle<platform::scene::SceneObject> m_announceBase;
    platform::scene::Handle<platform::scene::SceneObject> m_animatorButton;
    platform::scene::Handle<platform::ui::Text> m_animatorButtonText;

protected:
    // The end-of-turn announcement's sound and flight.
    virtual void OnActivated() { }
    virtual void BeforeFadeOut() { }
    void UseAnimator(bool bManual) { m_bUseAnimator = bManual; }

private:
    void Fire(const char* trigger)
    {
        if (platform::anim::Animator* animator = m_animator.Get())
            animator->SetTrigger(trigger);
    }

    platform::scene::Routine Timer()
    {
        co_await platform::scene::WaitSeconds { m_PauseTime };
        BeforeFadeOut();
        Fire("FadeOut");
    }

    bool m_bActive { false };
    bool m_bUseAnimator { true };
};

// Hands a click on the announcement to its double-tap test.
template <typename Popup>
class AnnounceClickCatcher : public platform::ui::UIBehaviour
{
public:
    platform::scene::Handle<Popup> m_Popup;

protected:
    bool OnPointerClick(platform::ui::PointerEventData& data) override
    {
        if (Popup* popup = m_Popup.Get())
            popup->OnDoubleClick(data);
        return true;
    }
};

// The look every announcement shares: a banner across the popup area with its state machine, its
// two state behaviours, a Continue button and the double-tap catcher.
class AnnounceKit
{
public:
    struct Frame
    {
        platform::scene::SceneObject* panel { nullptr };
        platform::anim::Animator* animator { nullptr };
        platform::ui::Button* button { nullptr };
    };
    static constexpr float k_PanelTop = 110;
    static constexpr float k_PanelHeight = 400;
    // The banner under slot; the caller's popup lies on slot.
    static Frame AddFrame(platform::scene::SceneObject& slot, game::Popup_Base& popup, const std::string& title);

    // The popup on slot with its banner; the banner's panel is the popup's m_announceBase.
    template <typename Popup>
    static Popup* Build(platform::scene::SceneObject& slot, const std::string& title)
    {
        auto* popup = slot.AddComponent<Popup>();
        const Frame frame = AddFrame(slot, *popup, title);
        popup->m_animator = frame.animator;
        popup->m_announceBase = frame.panel;
        popup->m_animatorButton = frame.button->GetObject();
        popup->m_animatorButtonText = PopupKit::ButtonLabel(*frame.button);
        frame.panel->AddComponent<AnnounceClickCatcher<Popup>>()->m_Popup = popup;
        return popup;
    }
};

}
