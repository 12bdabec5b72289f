/*
 * Runs the wait dialog as a small state machine around one routine, ProcessDelayTime, which counts
 * game time and watches flags set by the other methods. Open resets the state and starts the
 * routine. Reply either passes the code on or leaves it for the routine to deliver at the minimum
 * time. Answered, which ShowReply calls for each code it knows, lets the routine end before the
 * time-out.
 */
#include "online/RequestWaitDialog.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <string>

namespace online {

namespace {

double GameTime(const platform::scene::Component& owner)
{
    const platform::scene::World* world = owner.GetWorld();
    return world != nullptr ? world->GetTime().GameTime() : 0.0;
}

}

void RequestWaitDialog::Open(platform::scene::Component& owner, std::string_view title, std::string_view text,
                             ProcessReply processReply, std::function<void()> onMinimumReached)
{
    // Clears the earlier request's count and held reply. Everything below must be set before
    // StartRoutine, whose first step already reads it.
    Stop(owner);
    Show(title, text, false);
    m_processReply = std::move(processReply);
    m_onMinimumReached = std::move(onMinimumReached);
    m_bAwaitingAnswer = true;
    m_bTimedOut = false;
    m_delayRoutine = owner.StartRoutine(ProcessDelayTime(owner));
}

RequestWaitDialog::EReply RequestWaitDialog::ShowReply(int32_t code, std::string_view pendingText,
                                                       std::span<const char* const> failureTexts)
{
    if (code == 0) {
        Answered();
        Hide();
        return EReply::Success;
    }
    if (code == -1) {
        Answered();
        Show(k_WaitTitle, pendingText, true);
        return EReply::Shown;
    }
    // Codes count from 1 and texts from 0: with three texts, code 3 shows the last and code 4 is
    // ignored, leaving the time-out running.
    if (code >= 1 && static_cast<std::size_t>(code) <= failureTexts.size()) {
        Answered();
        Show(k_ErrorTitle, failureTexts[static_cast<std::size_t>(code) - 1], true);
        return EReply::Shown;
    }
    return EReply::Ignored;
}

void RequestWaitDialog::Reply(int32_t code)
{
    // Passing a reply on does not by itself end the wait; the time-out stops only once Answered is
    // called.
    if (m_bMinDialogDisplayTimeReached) {
        if (m_processReply)
            m_processReply(code);
        return;
    }
    m_bHeldReply = true;
    m_heldReply = code;
}

void RequestWaitDialog::Show(std::string_view title, std::string_view text, bool bCancelButton)
{
    if (platform::ui::Text* label = m_messagePopupTitle.Get())
        label->SetText(std::string(title));
    if (platform::ui::Text* label = m_messagePopupText.Get())
        label->SetText(std::string(text));
    if (platform::scene::SceneObject* button = m_messagePopupCancelButton.Get())
        button->SetActive(bCancelButton);
    if (platform::scene::SceneObject* popup = m_messagePopup.Get())
        popup->SetActive(true);
}

void RequestWaitDialog::Hide()
{
    if (platform::scene::SceneObject* popup = m_messagePopup.Get())
        popup->SetActive(false);
}

bool RequestWaitDialog::IsShown() const
{
    const platform::scene::SceneObject* popup = m_messagePopup.Get();
    return popup != nullptr && popup->IsActiveSelf();
}

void RequestWaitDialog::Stop(platform::scene::Component& owner)
{
    // The dialog's visibility, the callbacks and the timed-out flag stay as they are.
    owner.StopRoutine(m_delayRoutine);
    m_delayRoutine = {};
    m_bMinDialogDisplayTimeReached = false;
    m_bAwaitingAnswer = false;
    m_bHeldReply = false;
}

platform::scene::Routine RequestWaitDialog::ProcessDelayTime(const platform::scene::Component& owner)
{
    double accumulated = 0;
    double previous = GameTime(owner);
    m_bMinDialogDisplayTimeReached = false;
    for (;;) {
        // Held replies are delivered before the time-out test, so one long frame that passes both
        // limits still shows the answer. With the defaults, a reply at 0.4 seconds waits for the
        // first pass that sees at least 1.0.
        if (!m_bMinDialogDisplayTimeReached && accumulated >= m_minDialogDisplayTime) {
            m_bMinDialogDisplayTimeReached = true;
            if (m_bHeldReply && m_processReply) {
                // Cleared before the call so that the reply is delivered once.
                m_bHeldReply = false;
                m_processReply(m_heldReply);
            }
            if (m_onMinimumReached)
                m_onMinimumReached();
        }
        // Tested after the callbacks, since they may have called Answered.
        if (m_bMinDialogDisplayTimeReached && !m_bAwaitingAnswer)
            co_return;
        if (accumulated >= m_requestTimeout) {
            m_bAwaitingAnswer = false;
            m_bTimedOut = true;
            Show(k_ErrorTitle, k_TimeoutText, true);
            co_return;
        }
        const double now = GameTime(owner);
        accumulated += now - previous;
        previous = now;
        co_await platform::scene::EndOfFrame {};
    }
}

}
