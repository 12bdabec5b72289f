#pragma once

#include "server/Credentials.h"
#include "server/RateLimiter.h"
#include "server/ServerContext.h"

#include "engine/records/EServerError.h"

#include <nlohmann/json.hpp>

#include <string>

namespace server {

// Accounts and sessions: creation with activation by mail, login by e-mail and password, resume
// by session token, password reset by mail. A wrong e-mail and a wrong password get the same
// answer (and the same work, a hash check against a dummy), so the answer does not tell which
// addresses have accounts. Passwords are wiped from memory as soon as they are hashed or checked
// and never logged.
class AccountService
{
public:
    using EServerError = engine::records::EServerError;

    explicit AccountService(ServerContext& context);

    nlohmann::json Login(uint64_t connection, const nlohmann::json& body);
    nlohmann::json ResumeSession(uint64_t connection, const nlohmann::json& body);
    nlohmann::json CreateAccount(uint64_t connection, const nlohmann::json& body);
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

    ServerContext& m_Context;
    Credentials m_Credentials;
    std::string m_DummyHash;
    RateLimiter m_LoginByPeer { 20, 60'000 };
    // Failed logins per account, so a guesser cannot try many passwords on one address.
    RateLimiter m_FailuresByEmail { 5, 60'000 };
    RateLimiter m_CreateByPeer { 5, 3'600'000 };
    RateLimiter m_ResetByPeer { 5, 3'600'000 };
};

}
