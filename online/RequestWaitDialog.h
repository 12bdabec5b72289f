#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace platform::scene {
class Component;
class SceneObject;
}
namespace platform::ui {
class Text;
}

namespace online {

// The "Please Wait" dialog of the screens that send a request and wait for the server's answer: it
// stays up for at least a minimum time (an answer that comes earlier is held by the screen until
// then), and a request the server never answers gives up after a time-out with a message and the
// cancel button, so the screen is never locked. Times are game time, counted frame by frame.
class RequestWaitDialog
{
public:
    static constexpr float k_RequestTimeout = 10.0f;
    static constexpr const char* k_WaitTitle = "Please Wait";
    static constexpr const char* k_ErrorTitle = "ERROR";
    static constexpr const char* k_TimeoutText = "The server did not answer.\nPlease try again later.";

    platform::scene::Handle<platform::scene::SceneObject> m_messagePopup;
    platform::scene::Handle<platform::ui::Text> m_messagePopupTitle;
    platform::scene::Handle<platform::ui::Text> m_messagePopupText;
    platform::scene::Handle<platform::scene::SceneObject> m_messagePopupCancelButton;
    float m_minDialogDisplayTime { 1.0f };
    float m_requestTimeout { k_RequestTimeout };

    bool m_bMinDialogDisplayTimeReached { false };

    using ProcessReply = std::function<void(int32_t)>;

    // Shows the dialog without its cancel button and starts counting on the owner's routines; the
    // first step runs inside this call, so a minimum of 0 is reached at once. processReply shows a
    // reply code; onMinimumReached runs once the minimum time has passed, after a held reply.
    void Open(platform::scene::Component& owner, std::string_view title, std::string_view text,
              ProcessReply processReply, std::function<void()> onMinimumReached = {});
    // A reply that came: processed at once when the minimum time has passed, otherwise held until
    // then (a later reply replaces a held one).
    void Reply(int32_t code);
    bool HasHeldReply() const { return m_bHeldReply; }
    // What a reply code showed: 0 is success (the dialog hides, the screen goes on), -1 pending,
    // 1 to n the failures whose texts are given in that order; any other code changes nothing.
    enum class EReply
    {
        Success,
        Shown,
        Ignored,
    };
    EReply ShowReply(int32_t code, std::string_view pendingText, std::span<const char* const> failureTexts);
    // The answer came: the time-out no longer runs.
    void Answered() { m_bAwaitingAnswer = false; }
    void Show(std::string_view title, std::string_view text, bool bCancelButton);
    void Hide();
    // Stops the count (cancel, or the screen is left), clears the reached flag and drops a held reply.
    void Stop(platform::scene::Component& owner);
    bool IsWaiting() const { return m_delayRoutine.IsRunning(); }
    bool IsShown() const;
    bool TimedOut() const { return m_bTimedOut; }

private:
    platform::scene::Routine ProcessDelayTime(const platform::scene::Component& owner);

    platform::scene::RoutineHandle m_delayRoutine;
    ProcessReply m_processReply;
    std::function<void()> m_onMinimumReached;
    bool m_bHeldReply { false };
    int32_t m_heldReply { 0 };
    bool m_bAwaitingAnswer { false };
    bool m_bTimedOut { false };
};

}
