/*
 * Takes the player from a login attempt to the lobby, back to the screen underneath, or to a
 * message with a button. Entering the screen starts two timed routines side by side: one enforces
 * the minimum display time, the other connects and reports a failure once the time-out has passed.
 * A login or an error that arrives before the minimum time is parked in m_bGoToOnlineLobby or
 * m_serverError, and the delay routine acts on it when it ends. The result also sets
 * m_bGoBackToLogin, which decides where OnSelect leads.
 */
#include "online/UI_Connecting.h"

#include "engine/KelvorLib.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "shell/ScreenManager.h"

namespace online {

using platform::scene::EndOfFrame;
using platform::scene::Routine;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;

std::optional<std::string_view> UI_Connecting::ServerMessage(EServerError code)
{
    switch (code) {
    case EServerError::E_NETWORK_VERSION_MISMATCH:
        return "This version is out of date. Please update your game before logging in.";
    case EServerError::E_NETWORK_DUPLICATE_EMAIL:
        return "E-mail already in use.";
    case EServerError::E_NETWORK_DUPLICATE_USERNAME:
        return "Username already in use.";
    case EServerError::E_NETWORK_ACCOUNT_CREATION_FAILED:
        return "Account creation failed.";
    case EServerError::E_NETWORK_ACCOUNT_ERROR:
        return "Account error.";
    case EServerError::E_NETWORK_ACCOUNT_NOT_ACTIVATED:
        return "Account is not yet activated. Please follow the account activation instructions that where sent to "
               "your e-mail.";
    case EServerError::E_NETWORK_INCORRECT_PASSWORD:
        return "Invalid Username or Password.";
    case EServerError::E_NETWORK_ACCOUNT_CREATION_SUCCESS:
        return "Account Creation Succeeded.";
    case EServerError::E_NETWORK_ACCOUNT_CREATION_PENDING:
        return "Please check your e-mail for your account information.";
    default:
        return std::nullopt;
    }
}

namespace {

std::string CodeName(UI_Connecting::EServerError code)
{
    switch (code) {
    case UI_Connecting::EServerError::E_NO_ERROR:
        return "E_NO_ERROR";
    default:
        return std::to_string(static_cast<int32_t>(code));
    }
}

void SetActive(const platform::scene::Handle<platform::scene::SceneObject>& node, bool bActive)
{
    if (platform::scene::SceneObject* object = node.Get())
        object->SetActive(bActive);
}

void SetText(const platform::scene::Handle<platform::ui::Text>& label, std::string_view text)
{
    if (platform::ui::Text* alive = label.Get())
        alive->SetText(std::string(text));
}

}

double UI_Connecting::GameTime() const
{
    // Without a world the time reads 0.0 on each call, so AccumulateGameTime adds nothing and
    // keeps waiting.
    const platform::scene::World* world = GetWorld();
    return world != nullptr ? world->GetTime().GameTime() : 0.0;
}

void UI_Connecting::ShowViews(bool bConnecting, bool bResult)
{
    SetActive(m_connectingMessageNode, bConnecting);
    SetActive(m_networkMessageNode, bResult);
}

void UI_Connecting::Start()
{
    ShowViews(false, false);
}

void UI_Connecting::OnEnterMenu()
{
    ShowViews(true, false);
    m_serverError = EServerError::E_NO_ERROR;
    m_bGoBackToLogin = m_bDisplayingServerMessage = false;
    m_bCreatingAccount = engine::KelvorLib::NetworkIsCreatingAccount() != 0;
    const Network* network = Network::Instance();
    // Copied on entry because GoOn needs it after the login: a lost connection returns to the
    // interrupted screen instead of opening the lobby.
    m_bServerConnectionWasLost = network != nullptr && network->m_bServerConnectionLost;
    // Account creation is ruled out first. A name with an empty password then marks a resumed
    // session, which lets DisplayServerMessages word an account error as an expired session.
    m_bResumingSession = !m_bCreatingAccount && !Network::m_loginName.empty() && Network::m_loginPassword.empty();
    SetText(m_connectingMessageText, m_bCreatingAccount ? k_CreatingAccountText : k_ConnectingText);
    if (m_bServerConnectionWasLost)
        Network::RetryLogin();
    // OnExitMenu leaves the routines alone, so ones from an earlier visit may still be running and
    // could put an old time-out message over the new attempt.
    StopRoutines();
    m_delayRoutine = StartRoutine(ProcessDelayTime(m_minDisplayAmount));
    m_connectRoutine = StartRoutine(ProcessConnection(m_connectionTimeout));
}

void UI_Connecting::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    ShowViews(false, false);
}

void UI_Connecting::NetworkOnDestroy()
{
    StopRoutines();
}

void UI_Connecting::StopRoutines()
{
    StopRoutine(m_delayRoutine);
    StopRoutine(m_connectRoutine);
    m_delayRoutine = {};
    m_connectRoutine = {};
}

// Adds up the game time of the frames until it reaches total; the first step runs at once.
Routine UI_Connecting::AccumulateGameTime(float total)
{
    double accumulated = 0;
    double previous = GameTime();
    for (;;) {
        const double now = GameTime();
        accumulated += now - previous;
        previous = now;
        // The wait ends on the first frame at or past the total, so it can overshoot: with frames
        // of 0.4 seconds and a total of 1.0 the sums are 0, 0.4, 0.8 and 1.2, and it ends at 1.2.
        if (accumulated >= total)
            co_return;
        co_await EndOfFrame {};
    }
}

Routine UI_Connecting::ProcessDelayTime(float totalDelayTime)
{
    m_bMinDisplayAmountReached = m_bGoToOnlineLobby = false;
    co_await AccumulateGameTime(totalDelayTime);
    // Has to be set before the calls below, because DisplayServerMessages would otherwise just
    // store the code again and show nothing.
    m_bMinDisplayAmountReached = true;
    if (m_bGoToOnlineLobby)
        GoOn();
    else if (m_serverError != EServerError::E_NO_ERROR)
        DisplayServerMessages(m_serverError);
}

Routine UI_Connecting::ProcessConnection(float connectTimeout)
{
    Network::Connect();
    co_await AccumulateGameTime(connectTimeout);
    // Reached only if no login or server message has stopped this routine in the meantime.
    ShowViews(false, true);
    SetText(m_networkMessageText, k_UnableToConnectText);
    m_bGoBackToLogin = true;
    co_await EndOfFrame {};
}

// This screen's own handler: a connection lost while it is up is left to the time-out.
void UI_Connecting::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    switch (eventType) {
    case EventType::Event_LoginComplete:
        if (Network* network = Network::Instance())
            network->m_bLoggedInToServer = true;
        m_localUserID = static_cast<uint32_t>(eventData);
        m_bRequestingLocalPlayerProfile = false;
        RequestLocalPlayerProfile();
        // Ends the time-out, which would otherwise replace the view with the failure text after a
        // successful login.
        StopRoutine(m_connectRoutine);
        // With the default minimum of 1 second, a login after 0.4 seconds sets the flag and the
        // delay routine moves on at about 1 second; a login after 3 seconds moves on here.
        if (m_bMinDisplayAmountReached)
            GoOn();
        else
            m_bGoToOnlineLobby = true;
        break;
    case EventType::Event_LoginError:
    case EventType::Event_CreateAccountReply:
        DisplayServerMessages(static_cast<EServerError>(eventData));
        break;
    case EventType::Event_UpdatedPlayerProfile:
        HandleUpdatedPlayerProfileEvent(eventData);
        break;
    default:
        break;
    }
}

void UI_Connecting::GoOn()
{
    shell::ScreenManager* screens = shell::ScreenManager::Instance();
    if (screens == nullptr)
        return;
    if (m_bServerConnectionWasLost)
        screens->PopScene("Connecting_Back");
    else
        screens->GoToScene(SceneNameRefs::OnlineLobby, "Connecting_OnlineLobby");
}

void UI_Connecting::DisplayServerMessages(EServerError code)
{
    // The first message shown stays until the screen is entered again; later codes are dropped.
    if (m_bDisplayingServerMessage)
        return;
    StopRoutine(m_connectRoutine);
    // Too early to show: the code is kept and ProcessDelayTime calls this method again with it. A
    // second early code replaces the first.
    if (!m_bMinDisplayAmountReached) {
        m_serverError = code;
        return;
    }
    ShowViews(false, true);
    // Tested before the general table, which would give the plain "Account error." text and leave
    // the button leading back rather than to the login screen.
    if (code == EServerError::E_NETWORK_ACCOUNT_ERROR && m_bResumingSession) {
        SetText(m_networkMessageText, k_SessionExpiredText);
        m_bGoBackToLogin = true;
    } else if (const std::optional<std::string_view> text = ServerMessage(code)) {
        SetText(m_networkMessageText, *text);
        // Both codes end the account creation, so the player goes on to log in. Other codes leave
        // the flag unset, and a wrong password, for example, leads back to the screen underneath.
        if (code == EServerError::E_NETWORK_ACCOUNT_CREATION_SUCCESS
            || code == EServerError::E_NETWORK_ACCOUNT_CREATION_PENDING)
            m_bGoBackToLogin = true;
    } else {
        platform::log::Warning("ERROR: Unknown server error {}", CodeName(code));
    }
    m_bDisplayingServerMessage = true;
}

void UI_Connecting::OnSelect()
{
    shell::ScreenManager* screens = shell::ScreenManager::Instance();
    if (screens == nullptr)
        return;
    if (m_bGoBackToLogin)
        screens->GoToScene(SceneNameRefs::Login, "Connecting_Login");
    else
        screens->PopScene("Connecting_Back");
}

}
