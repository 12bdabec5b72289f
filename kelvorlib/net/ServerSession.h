#pragma once

#include "kelvorlib/net/NetSettings.h"
#include "kelvorlib/net/NetworkEventQueue.h"
#include "kelvorlib/net/SecretText.h"
#include "kelvorlib/net/SessionTokenFile.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorlib::net {

// Kept out of this header: asio's statics would otherwise join libKelvorLib.so's export table.
class TlsLink;

// The online client's session with the game server: the link, the version handshake, the login
// (by password, by session token or as a new account), the heartbeat and the matching of replies
// to requests. The areas of the client (lists, friends, chat...) send through Request and learn
// of logins, drops and pushes through the three callbacks their owner wires. After a login only
// the session token is kept: the password is wiped as soon as the login is answered, and a
// reconnect for the same e-mail resumes the session by token. Everything runs on the caller's
// thread.
class ServerSession
{
public:
    using EventType = NetworkEventQueue::EventType;
    using Clock = NetSettings::Clock;
    using ReplyHandler = std::function<void(const nlohmann::json& reply)>;

    explicit ServerSession(NetSettings settings);
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;
    // Closes the link without calling OnDrop: its owner is being torn down too.
    ~ServerSession();

    // After each login; otherUser when it is another account than the one before.
    std::function<void(bool otherUser)> OnLogin;
    // The link is gone; no reply still awaited will come.
    std::function<void()> OnDrop;
    // A message the server sent unasked, already checked against the schema.
    std::function<void(const nlohmann::json& body)> OnPush;

    // Keeps the session token of each login in file from now on, and takes up the one it holds,
    // so that a later run resumes by token for that e-mail without a password.
    void UseSessionFile(std::filesystem::path file);
    void SetLoginPassword(std::string_view email, std::string_view password);
    void SetCreateAccount(std::string_view email, std::string_view password, std::string_view username);
    void Connect();
    void Disconnect();
    // Runs what the network has made ready, drops a link gone silent and keeps the heartbeat.
    void Poll();
    // Hands out at most maxEvents of the queued events.
    int32_t Drain(std::span<std::byte> buffer, int32_t maxEvents) { return m_Events.Drain(buffer, maxEvents); }
    void Push(EventType type, int32_t data = 0) { m_Events.Push(type, data); }

    // Sends a request once logged in; false, and nothing sent, before that. onReply runs when the
    // answer arrives, and never when the link drops first.
    bool Request(std::string_view type, nlohmann::json body, ReplyHandler onReply = {});

    // Blocks until the link has handled something (a connect step, a write, a read) or bound has
    // passed; false when there is no open link or nothing came. For callers that must wait for the
    // server's answer; the bound is real time, since it limits how long the caller's thread blocks.
    bool AwaitNetwork(std::chrono::milliseconds bound);
    // Waits on the network until done() holds or the wait is over.
    void Await(const std::function<bool()>& done, std::chrono::milliseconds wait);

    bool IsConnected() const { return m_State == EState::LoggedIn; }
    bool IsCreatingAccount() const { return m_bCreateAccount; }
    uint32_t LocalId() const { return static_cast<uint32_t>(m_UserId); }
    const std::string& LocalName() const { return m_Name; }
    Clock::time_point Now() const { return m_Settings.m_Now(); }
    // When the server last sent anything on the current link; the epoch without a link.
    Clock::time_point LastHeard() const;

private:
    enum class EState
    {
        Offline,
        // Transport and version handshake.
        Connecting,
        // Login, session resume or account creation sent.
        Authenticating,
        LoggedIn,
    };

    // Like Request, in any state: the handshake, the login and the heartbeat go out before it.
    bool SendRequest(std::string_view type, nlohmann::json body, ReplyHandler onReply = {});
    void OnOpen();
    void OnBody(const nlohmann::json& body);
    void OnLinkClosed(const std::string& reason);
    void OnHello(const nlohmann::json& reply);
    void Authenticate();
    void OnLoginReply(const nlohmann::json& reply, bool resumed);
    void Drop();

    NetSettings m_Settings;
    std::unique_ptr<TlsLink> m_Link;
    // Links closed from inside their own poll; freed at the next Poll, outside it.
    std::vector<std::unique_ptr<TlsLink>> m_Retired;
    EState m_State { EState::Offline };
    NetworkEventQueue m_Events;
    std::map<int64_t, ReplyHandler> m_Pending;
    int64_t m_NextRequest { 0 };
    Clock::time_point m_LastSent;

    std::string m_Email;
    SecretText m_Password;
    std::string m_Username;
    bool m_bCreateAccount { false };
    SecretText m_Token;
    std::string m_TokenEmail;
    std::optional<SessionTokenFile> m_SessionFile;

    int32_t m_UserId { 0 };
    std::string m_Name;
};

}
