#pragma once

#include "server/Credentials.h"
#include "server/RateLimiter.h"
#include "server/ServerContext.h"

#include "engine/records/EServerError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

// Accounts and sessions: creation with activation by mail, login by e-mail and password, resume
// by session token, password reset by mail. A wrong e-mail and a wrong password get the same
// answer (and the same work, a hash check against a dummy), so the answer does not tell which
// addresses have accounts. Passwords are wiped from memory as soon as they are hashed or checked
// and never logged. Hashing runs on the workers; login and creation answer once it is done.
class AccountService
{
public:
    using EServerError = engine::records::EServerError;

    // Called on the loop with what makes the reply; it may throw, which its caller handles.
    using Answer = std::function<void(const std::function<nlohmann::json()>&)>;

    explicit AccountService(ServerContext& context);

    void Login(uint64_t connection, const nlohmann::json& body, Answer answer);
    nlohmann::json ResumeSession(uint64_t connection, const nlohmann::json& body);
    void CreateAccount(uint64_t connection, const nlohmann::json& body, Answer answer);
    nlohmann::json SetAvatars(int32_t user, const nlohmann::json& body);

    // Shared by the messages and the account web pages.
    EServerError Activate(const std::string& token);
    void RequestReset(const std::string& peer, const std::string& email, const std::string& lang);
    EServerError ResetPassword(const std::string& token, std::string& password);
    bool ConfirmNewsletter(const std::string& token);
    // The address of an account page next to the reset page.
    std::string PageUrl(std::string_view page) const;

private:
    nlohmann::json StartSession(uint64_t connection, const Storage::User& user, std::string token);
    // The duplicate code when the e-mail or the name is taken.
    std::optional<EServerError> Taken(const Storage::User& user);
    nlohmann::json FinishCreation(Storage::User user);

    ServerContext& m_Context;
    Credentials m_Credentials;
    std::string m_DummyHash;
    // Whether a login may go on to its password check: refused while the address has failed too
    // often, or the account has and the address is not one its owner logged in from.
    bool MayTry(const std::string& email, const std::string& peer, int64_t now);
    void CountFailure(const std::string& email, const std::string& peer, int64_t now);
    void RememberUsualPeer(const std::string& email, const std::string& peer);

    static constexpr std::size_t k_UsualPeersKept = 4;

    RateLimiter m_LoginByPeer { 20, 60'000 };
    // Failed logins per address, so one guesser cannot try many passwords on many accounts.
    RateLimiter m_FailuresByPeer { 10, 60'000 };
    // Failed logins per account, so guessers on many addresses cannot try many passwords on one.
    RateLimiter m_FailuresByEmail { 5, 60'000 };
    // The addresses each account last logged in from; they are not locked out by the account's
    // failures, so a guesser elsewhere cannot keep the owner out.
    std::unordered_map<std::string, std::vector<std::string>> m_UsualPeers;
    // Logins per account whose password is still being checked: each may yet be a failure, so
    // they count against the limit until their answer is known.
    std::unordered_map<std::string, std::size_t> m_CheckingByEmail;
    RateLimiter m_CreateByPeer { 5, 3'600'000 };
    RateLimiter m_ResetByPeer { 5, 3'600'000 };
};

}
