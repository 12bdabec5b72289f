/*
 * Takes one connection at a time through connecting, the version handshake, authentication and
 * logged-in use, driven by the caller's polling. Connect starts a link; its opening sends the
 * hello, OnHello leads to Authenticate, and a successful OnLoginReply opens Request to the other
 * parts. Each request gets a fresh id, by which OnBody finds the waiting handler in the pending
 * map. Drop is the shared way out: it retires the link, forgets the handlers and calls OnDrop.
 * Outcomes wait in the event queue until Drain.
 */
#include "kelvorlib/net/ServerSession.h"

#include "kelvorlib/net/MessageFields.h"
#include "kelvorlib/net/TlsLink.h"

#include "engine/records/EServerError.h"
#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"

#include <openssl/crypto.h>

namespace kelvorlib::net {

namespace msg = protocol::msg;
using engine::records::EServerError;

namespace {

void WipeField(nlohmann::json& body, const char* field)
{
    // The reference reaches the string inside the JSON body, so its own bytes are overwritten and
    // not those of a copy.
    auto& text = body[field].get_ref<std::string&>();
    OPENSSL_cleanse(text.data(), text.size());
}

}

// m_LastSent reads the clock held in m_Settings, which works because m_Settings is declared, and
// so built, first.
ServerSession::ServerSession(NetSettings settings) : m_Settings(std::move(settings)), m_LastSent(m_Settings.m_Now())
{
    if (!m_Settings.m_SessionFile.empty())
        UseSessionFile(m_Settings.m_SessionFile);
}

ServerSession::~ServerSession()
{
    // OnlineClient declares its session before its parts, so they are already destroyed when this
    // runs, and OnDrop would call into them.
    OnDrop = nullptr;
    Drop();
}

void ServerSession::UseSessionFile(std::filesystem::path file)
{
    m_SessionFile.emplace(std::move(file));
    if (std::optional<SessionTokenFile::Session> session = m_SessionFile->Load()) {
        m_Token.Assign(session->token);
        m_TokenEmail = std::move(session->email);
        // Assign copied the token, so the loaded string is overwritten before it is freed.
        OPENSSL_cleanse(session->token.data(), session->token.size());
    }
}

void ServerSession::SetLoginPassword(std::string_view email, std::string_view password)
{
    m_Email = email;
    m_Password.Assign(password);
    m_Username.clear();
    // Takes back an account creation set earlier; Authenticate reads this flag to choose between
    // creating and logging in.
    m_bCreateAccount = false;
}

void ServerSession::SetCreateAccount(std::string_view email, std::string_view password, std::string_view username)
{
    m_Email = email;
    m_Password.Assign(password);
    m_Username = username;
    m_bCreateAccount = true;
}

void ServerSession::Connect()
{
    if (m_State != EState::Offline)
        return;
    // Without a server nothing is attempted, so nothing is lost: the connecting screen times out.
    if (!m_Settings.HasServer()) {
        platform::log::Warning("KelvorLib: no online server is set (KELVOR_SERVER)");
        return;
    }
    m_Link = std::make_unique<TlsLink>(m_Settings);
    m_Link->OnOpen = [this] { OnOpen(); };
    m_Link->OnBody = [this](const nlohmann::json& body) { OnBody(body); };
    m_Link->OnClose = [this](const std::string& reason) { OnLinkClosed(reason); };
    if (!m_Link->Start()) {
        platform::log::Error("KelvorLib: cannot read the trust file {}", m_Settings.m_TrustFile);
        m_Link.reset();
        // The state is still Offline, so OnLinkClosed would push nothing; the loss is announced
        // directly.
        Push(EventType::Event_ConnectionLost);
        return;
    }
    m_State = EState::Connecting;
    m_LastSent = Now();
    if (!m_bCreateAccount)
        Push(EventType::Event_LoginInitiated);
}

void ServerSession::Disconnect()
{
    // The token and its e-mail stay, so a later Connect can still resume the session.
    Drop();
    m_Password.Clear();
}

void ServerSession::Drop()
{
    if (m_Link) {
        m_Link->Close();
        m_Retired.push_back(std::move(m_Link));
    }
    m_Pending.clear();
    // Set before the callback, so a Request made from within OnDrop is refused.
    m_State = EState::Offline;
    if (OnDrop)
        OnDrop();
}

void ServerSession::Poll()
{
    m_Retired.clear();
    if (m_Link)
        m_Link->Poll();
    // Looked at again because a handler run by the poll may have dropped the link.
    if (!m_Link)
        return;
    const auto now = Now();
    // With limits of 5 and 20 seconds, a heartbeat goes out once nothing was sent for 5 seconds,
    // and the link is dropped once nothing was heard for more than 20. Every request resets the
    // first count, so a busy link sends no heartbeats.
    if (now - m_Link->LastHeard() > m_Settings.m_IdleTimeout) {
        m_Link->Close();
        OnLinkClosed("the server went silent");
    } else if (m_Link->IsOpen() && now - m_LastSent >= m_Settings.m_HeartbeatInterval)
        SendRequest(msg::k_Heartbeat, nlohmann::json::object());
}

bool ServerSession::AwaitNetwork(std::chrono::milliseconds bound)
{
    // A handler may drop the link; it then waits in m_Retired, alive until the next Poll.
    return m_Link && !m_Link->IsClosed() && m_Link->PollFor(bound) > 0;
}

void ServerSession::Await(const std::function<bool()>& done, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Any network step ends a round, not just the awaited one, so done() is asked again each time
    // with what is left: after 200 of 500 ms, the next round blocks for at most 300.
    while (m_Link && !m_Link->IsClosed() && !done()) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero() || !AwaitNetwork(left))
            return;
    }
}

ServerSession::Clock::time_point ServerSession::LastHeard() const
{
    return m_Link ? m_Link->LastHeard() : Clock::time_point {};
}

bool ServerSession::SendRequest(std::string_view type, nlohmann::json body, ReplyHandler onReply)
{
    if (!m_Link || m_Link->IsClosed())
        return false;
    // The count goes on across links while Drop empties the map, so an id from an earlier
    // connection cannot match a newer handler.
    const int64_t id = ++m_NextRequest;
    body["type"] = type;
    body["id"] = id;
    m_Pending[id] = std::move(onReply);
    m_Link->Send(body);
    m_LastSent = Now();
    // Wiped only after Send, which needs the text. The body is this call's own copy, so m_Password
    // keeps its value for another attempt.
    if (body.contains("password"))
        WipeField(body, "password");
    return true;
}

bool ServerSession::Request(std::string_view type, nlohmann::json body, ReplyHandler onReply)
{
    return m_State == EState::LoggedIn && SendRequest(type, std::move(body), std::move(onReply));
}

void ServerSession::OnOpen()
{
    SendRequest(msg::k_Hello, { { "version", protocol::k_ProtocolVersion } },
                [this](const nlohmann::json& reply) { OnHello(reply); });
}

void ServerSession::OnBody(const nlohmann::json& body)
{
    // One invalid message ends the connection, so the handlers and OnPush get only bodies that
    // match the schema.
    if (const auto error = protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToClient)) {
        m_Link->Close();
        OnLinkClosed("invalid message from the server (" + *error + ")");
        return;
    }
    // "re" holds the id of the request being answered; a message without it is a push or an error
    // notice.
    const auto re = body.find("re");
    if (re == body.end()) {
        if (body["type"].get_ref<const std::string&>() == msg::k_Error)
            platform::log::Warning("KelvorLib: the server refused a request: {}", body["reason"].get<std::string>());
        else if (OnPush)
            OnPush(body);
        return;
    }
    const auto pending = m_Pending.find(re->get<int64_t>());
    if (pending == m_Pending.end())
        return;
    // Moved out and erased before the call, because the handler may Drop, which clears m_Pending
    // and would destroy the function while it runs.
    ReplyHandler handler = std::move(pending->second);
    m_Pending.erase(pending);
    if (handler)
        handler(body);
}

void ServerSession::OnLinkClosed(const std::string& reason)
{
    platform::log::Warning("KelvorLib: online connection lost: {}", reason);
    // Read before Drop, which sets the state to Offline. The event is pushed last, behind whatever
    // OnDrop queues.
    const bool wasActive = m_State != EState::Offline;
    Drop();
    if (wasActive)
        Push(EventType::Event_ConnectionLost);
}

void ServerSession::OnHello(const nlohmann::json& reply)
{
    if (const int32_t code = ReplyCode(reply); code != 0) {
        Push(m_bCreateAccount ? EventType::Event_CreateAccountReply : EventType::Event_LoginError, code);
        m_Password.Clear();
        Drop();
        return;
    }
    Authenticate();
}

void ServerSession::Authenticate()
{
    m_State = EState::Authenticating;
    if (m_bCreateAccount) {
        SendRequest(msg::k_CreateAccount,
                    { { "email", m_Email }, { "password", m_Password.View() }, { "username", m_Username } },
                    [this](const nlohmann::json& reply) {
                        // Creating an account does not log in. The flag is reset and the link
                        // dropped, so a login takes another Connect, with the password set again
                        // unless a held token fits.
                        m_Password.Clear();
                        m_bCreateAccount = false;
                        Push(EventType::Event_CreateAccountReply, ReplyCode(reply));
                        Drop();
                    });
        return;
    }
    // A token is preferred to a password. With no e-mail set, as after loading a session file in a
    // new run, the token is enough; an e-mail other than the token's leads to the password login
    // below.
    if (!m_Token.Empty() && (m_Email.empty() || m_Email == m_TokenEmail)) {
        SendRequest(msg::k_ResumeSession, { { "token", m_Token.View() } },
                    [this](const nlohmann::json& reply) { OnLoginReply(reply, true); });
        return;
    }
    if (m_Email.empty() || m_Password.Empty()) {
        // Nothing to log in with, so the error is raised locally and no login request is sent.
        Push(EventType::Event_LoginError, static_cast<int32_t>(EServerError::E_NETWORK_ACCOUNT_ERROR));
        Drop();
        return;
    }
    SendRequest(msg::k_Login, { { "email", m_Email }, { "password", m_Password.View() } },
                [this](const nlohmann::json& reply) { OnLoginReply(reply, false); });
}

void ServerSession::OnLoginReply(const nlohmann::json& reply, bool resumed)
{
    const int32_t code = ReplyCode(reply);
    if (code != 0) {
        if (resumed) {
            // The refused token is forgotten in memory and on disk before Authenticate runs again,
            // so that call cannot choose it and goes on to the password; a second refusal arrives
            // with resumed false and ends here.
            m_Token.Clear();
            if (m_SessionFile)
                m_SessionFile->Remove();
            if (!m_Password.Empty() && !m_Email.empty())
                return Authenticate();
        }
        m_Password.Clear();
        Push(EventType::Event_LoginError, code);
        Drop();
        return;
    }
    m_Password.Clear();
    if (const auto token = reply.find("token"); token != reply.end()) {
        m_Token.Assign(token->get_ref<const std::string&>());
        // On a resume m_Email may be empty, so the e-mail already tied to the token is kept and
        // saved with the new one.
        if (!resumed)
            m_TokenEmail = m_Email;
        if (m_SessionFile)
            m_SessionFile->Save(m_TokenEmail, m_Token.View());
    }
    const auto user = reply["user_id"].get<int32_t>();
    // m_UserId starts at 0 and outlives a drop: the first login of user 7 counts as another user,
    // a reconnect as 7 does not.
    const bool otherUser = user != m_UserId;
    m_UserId = user;
    m_Name = reply.value("name", std::string());
    // Set before OnLogin, since the parts send their first requests from it and Request refuses
    // them in any other state. The login event is queued first, ahead of any that those parts
    // push.
    m_State = EState::LoggedIn;
    Push(EventType::Event_LoginComplete, m_UserId);
    if (OnLogin)
        OnLogin(otherUser);
}

}
