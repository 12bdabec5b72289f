#pragma once

#include "engine/records/EServerError.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"

#include <optional>
#include <string_view>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Text;
}

namespace online {

// The screen between a login (or account creation, or a lost connection) and the lobby: it starts
// the connection, shows for at least a minimum time, gives up after a time-out, and shows the
// server's answer by its code. Its button leads back, or to the login screen after an account was
// made or the attempt failed.
class UI_Connecting : public UI_NetworkBase
{
public:
    using EServerError = engine::records::EServerError;
    static constexpr const char* k_ConnectingText = "Connecting to Server...";
    static constexpr const char* k_CreatingAccountText = "Creating Account...";
    static constexpr const char* k_UnableToConnectText = "Unable to connect to the server";
    // An account error for a login without a password: the client's saved session was refused.
    static constexpr const char* k_SessionExpiredText = "Your session has expired. Please log in with your password.";

    // The text shown for a server code, or none for a code without one.
    static std::optional<std::string_view> ServerMessage(EServerError code);

    platform::scene::Handle<platform::scene::SceneObject> m_connectingMessageNode;
    platform::scene::Handle<platform::ui::Text> m_connectingMessageText;
    platform::scene::Handle<platform::scene::SceneObject> m_networkMessageNode;
    platform::scene::Handle<platform::ui::Text> m_networkMessageText;
    float m_connectionTimeout { 15.0f };
    float m_minDisplayAmount { 1.0f };

    EServerError m_serverError { EServerError::E_NO_ERROR };
    bool m_bMinDisplayAmountReached { false };
    bool m_bGoToOnlineLobby { false };
    bool m_bCreatingAccount { false };
    bool m_bServerConnectionWasLost { false };
    bool m_bGoBackToLogin { false };
    bool m_bDisplayingServerMessage { false };
    // The login handed over has no password: the client resumes its saved session.
    bool m_bResumingSession { false };

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void OnSelect();
    void DisplayServerMessages(EServerError code);

    void NetworkEventCallback(EventType eventType, int32_t eventData) override;

protected:
    void Start() override;
    void NetworkStart() override { }
    void NetworkOnDestroy() override;

private:
    platform::scene::Routine AccumulateGameTime(float total);
    platform::scene::Routine ProcessDelayTime(float totalDelayTime);
    platform::scene::Routine ProcessConnection(float connectTimeout);
    void GoOn();
    void ShowViews(bool bConnecting, bool bResult);
    void StopRoutines();
    double GameTime() const;

    platform::scene::RoutineHandle m_delayRoutine;
    platform::scene::RoutineHandle m_connectRoutine;
};

}
