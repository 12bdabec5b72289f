/*
 * Checks requests against limits and stored accounts, then issues or redeems the tokens behind
 * sessions and mailed links. Login and CreateAccount have two halves: the first validates and
 * queues the slow hash work, the second runs when that is done and looks again at whatever may
 * have changed meanwhile. Login and ResumeSession both end in StartSession, which ties the
 * connection to the user. Storage receives the hash of a token, while the client or the mail gets
 * the token itself.
 */
#include "server/AccountService.h"

#include "server/Reply.h"
#include "server/TextRules.h"

#include <algorithm>
#include <memory>

namespace server {

namespace {

// The user id of 0 stands for nobody, so a failed login or resume has the same shape whatever its
// code.
nlohmann::json LoginFailure(engine::records::EServerError code)
{
    return { { "code", static_cast<int32_t>(code) }, { "user_id", 0 } };
}

}

AccountService::AccountService(ServerContext& context)
    : m_Context(context), m_Credentials(context.m_Config.m_PasswordCost)
{
    // The dummy is hashed with the same cost setting as new passwords, so checking against it
    // takes comparable work. Its text is random and is not kept.
    std::string dummy = Credentials::NewToken();
    m_DummyHash = m_Credentials.Hash(dummy);
}

std::string AccountService::PageUrl(std::string_view page) const
{
    const std::string& reset = m_Context.m_Config.m_ResetUrl;
    // Keeps the reset address up to and including its last slash: "base/reset.php" with page
    // "activate.php" gives "base/activate.php". Without a slash, rfind returns npos, adding 1
    // wraps it to 0, and the page name stands alone.
    return reset.substr(0, reset.rfind('/') + 1) + std::string(page);
}

void AccountService::Login(uint64_t connection, const nlohmann::json& body, Answer answer)
{
    const ConnectionRegistry::Connection* link = m_Context.m_Connections.Find(connection);
    const std::string email = TextRules::LoweredEmail(body["email"].get<std::string>());
    // Shared so that copying the worker's job copies a pointer and not the password text.
    auto password = std::make_shared<std::string>(body["password"].get<std::string>());
    const int64_t now = m_Context.m_Now();
    const std::string peer = link ? link->m_Peer : std::string();
    // With address limits off, the limiter is not consulted at all. With them on, a connection
    // that is already gone is refused before its empty peer could reach the limiter.
    const bool peerAllowed = !m_Context.m_Config.m_bAddressLimits || (link && m_LoginByPeer.Allow(peer, now));
    // These refusals share one code and come before any hash work, so a client over its limit
    // costs the workers nothing.
    if (!link || !peerAllowed || !MayTry(email, peer, now)) {
        Credentials::Wipe(*password);
        answer([] { return LoginFailure(EServerError::E_NETWORK_ACCOUNT_ERROR); });
        return;
    }
    const auto user = m_Context.m_Storage.UserByEmail(email);
    auto hash = std::make_shared<std::string>(user ? user->m_PasswordHash : m_DummyHash);
    auto match = std::make_shared<bool>(false);
    // Raised before the job is queued, so that MayTry already sees this login when others for the
    // same e-mail arrive during the check.
    ++m_CheckingByEmail[email];
    m_Context.m_Workers->Run([hash, password, match] { *match = Credentials::Verify(*hash, *password); },
                             [this, connection, email, peer, user, match, answer] {
                                 // The pending mark goes first, then a failure is counted in the
                                 // same step, so the attempt is not counted twice. Erasing at zero
                                 // keeps the map to the accounts being checked right now.
                                 if (const auto it = m_CheckingByEmail.find(email);
                                     it != m_CheckingByEmail.end() && --it->second == 0)
                                     m_CheckingByEmail.erase(it);
                                 // The function refers to this callback's own variables, so the
                                 // answer has to run it before returning and must not store it.
                                 answer([&]() -> nlohmann::json {
                                     if (!user || !*match) {
                                         CountFailure(email, peer, m_Context.m_Now());
                                         return LoginFailure(EServerError::E_NETWORK_INCORRECT_PASSWORD);
                                     }
                                     // The right password is enough to make the address a usual
                                     // one, even when the account still awaits activation.
                                     RememberUsualPeer(email, peer);
                                     if (!user->m_bActivated)
                                         return LoginFailure(EServerError::E_NETWORK_ACCOUNT_NOT_ACTIVATED);
                                     // The connection may have gone while the hash was checked.
                                     if (!m_Context.m_Connections.Find(connection))
                                         return LoginFailure(EServerError::E_NETWORK_ACCOUNT_ERROR);
                                     return StartSession(connection, *user, Credentials::NewToken());
                                 });
                             });
}

// The order matters: a blocked address is refused even if the account knows it, a usual address
// then skips the account's own limit, and only the remaining ones are measured against that limit
// with the pending checks added.
bool AccountService::MayTry(const std::string& email, const std::string& peer, int64_t now)
{
    const auto checking = m_CheckingByEmail.find(email);
    const std::size_t pending = checking == m_CheckingByEmail.end() ? 0 : checking->second;
    if (m_Context.m_Config.m_bAddressLimits && m_FailuresByPeer.IsBlocked(peer, now))
        return false;
    const auto usual = m_UsualPeers.find(email);
    if (usual != m_UsualPeers.end()
        && std::find(usual->second.begin(), usual->second.end(), peer) != usual->second.end())
        return true;
    return !m_FailuresByEmail.IsBlocked(email, now, pending);
}

void AccountService::CountFailure(const std::string& email, const std::string& peer, int64_t now)
{
    // Failures count against the e-mail even when no such account exists, and whether or not
    // address limits are on.
    m_FailuresByEmail.Count(email, now);
    if (m_Context.m_Config.m_bAddressLimits)
        m_FailuresByPeer.Count(peer, now);
}

void AccountService::RememberUsualPeer(const std::string& email, const std::string& peer)
{
    std::vector<std::string>& peers = m_UsualPeers[email];
    // Removing the address before putting it in front keeps the list free of duplicates, newest
    // first. With a, b, c, d kept, a login from c gives c, a, b, d, and one from e gives e, a, b,
    // c. One insertion adds at most one entry, so one pop is enough.
    std::erase(peers, peer);
    peers.insert(peers.begin(), peer);
    if (peers.size() > k_UsualPeersKept)
        peers.pop_back();
}

nlohmann::json AccountService::ResumeSession(uint64_t connection, const nlohmann::json& body)
{
    const std::string token = body["token"].get<std::string>();
    // Passes false where the links that work once pass true, as a session token is meant to be
    // presented again.
    const auto owner = m_Context.m_Storage.UseToken(Credentials::TokenHash(token), Storage::ETokenKind::Session,
                                                    m_Context.m_Now(), false);
    const auto user = owner ? m_Context.m_Storage.UserById(*owner) : std::nullopt;
    if (!user)
        return LoginFailure(EServerError::E_NETWORK_ACCOUNT_ERROR);
    // The client keeps its token; StartSession stores the same one again with a lifetime counted
    // from now.
    return StartSession(connection, *user, token);
}

nlohmann::json AccountService::StartSession(uint64_t connection, const Storage::User& user, std::string token)
{
    m_Context.m_Storage.AddToken(Credentials::TokenHash(token), user.m_Id, Storage::ETokenKind::Session,
                                 m_Context.m_Now() + m_Context.m_Config.m_SessionLifetimeMs);
    // Setting the user also ends any game watching on this connection, so the client has to ask
    // for it again after a login or resume.
    m_Context.m_Connections.SetUser(connection, user.m_Id);
    return { { "code", static_cast<int32_t>(EServerError::E_NO_ERROR) },
             { "user_id", user.m_Id },
             { "token", token },
             { "name", user.m_Name } };
}

// The e-mail is looked up first, so its code is the one reported when both are in use.
std::optional<AccountService::EServerError> AccountService::Taken(const Storage::User& user)
{
    if (m_Context.m_Storage.UserByEmail(user.m_Email))
        return EServerError::E_NETWORK_DUPLICATE_EMAIL;
    if (m_Context.m_Storage.UserByName(user.m_Name))
        return EServerError::E_NETWORK_DUPLICATE_USERNAME;
    return std::nullopt;
}

void AccountService::CreateAccount(uint64_t connection, const nlohmann::json& body, Answer answer)
{
    const ConnectionRegistry::Connection* link = m_Context.m_Connections.Find(connection);
    Storage::User user;
    user.m_Email = TextRules::LoweredEmail(body["email"].get<std::string>());
    user.m_Name = body["username"].get<std::string>();
    auto password = std::make_shared<std::string>(body["password"].get<std::string>());
    // The early refusals all leave through here, so none of them can skip wiping the password.
    const auto fail = [&](EServerError code) {
        Credentials::Wipe(*password);
        answer([code] { return CodeReply(code); });
    };
    // The limiter is asked before the fields are validated, so malformed requests use up the
    // allowance too.
    if (!link || (m_Context.m_Config.m_bAddressLimits && !m_CreateByPeer.Allow(link->m_Peer, m_Context.m_Now())))
        return fail(EServerError::E_NETWORK_ACCOUNT_CREATION_FAILED);
    if (!TextRules::IsValidEmail(user.m_Email) || !TextRules::IsValidUserName(user.m_Name)
        || password->size() < TextRules::k_MinPasswordBytes)
        return fail(EServerError::E_NETWORK_ACCOUNT_CREATION_FAILED);
    // A first look that spares the workers a hash for a request bound to fail; it reserves
    // nothing.
    if (const auto taken = Taken(user))
        return fail(*taken);
    auto hash = std::make_shared<std::string>();
    // The worker only fills in the hash. Storage is used in the callback, and an empty hash there
    // means that hashing failed.
    m_Context.m_Workers->Run([this, password, hash] { *hash = m_Credentials.Hash(*password); },
                             [this, user, hash, answer]() mutable {
                                 answer([&]() -> nlohmann::json {
                                     if (hash->empty())
                                         return CodeReply(EServerError::E_NETWORK_ACCOUNT_CREATION_FAILED);
                                     // Another creation may have taken the address or the name meanwhile.
                                     if (const auto taken = Taken(user))
                                         return CodeReply(*taken);
                                     user.m_PasswordHash = *hash;
                                     return FinishCreation(user);
                                 });
                             });
}

nlohmann::json AccountService::FinishCreation(Storage::User user)
{
    user.m_Id = m_Context.m_Storage.CreateUser(user);
    // An id of 0 means the user was not stored, so no token is made and no mail is sent.
    if (user.m_Id == 0)
        return CodeReply(EServerError::E_NETWORK_ACCOUNT_CREATION_FAILED);
    const std::string token = Credentials::NewToken();
    m_Context.m_Storage.AddToken(Credentials::TokenHash(token), user.m_Id, Storage::ETokenKind::Activation,
                                 m_Context.m_Now() + m_Context.m_Config.m_ActivationLifetimeMs);
    m_Context.m_Outbox.Send(user.m_Email, "Activate your account",
                            "Welcome, " + user.m_Name + ".\r\nTo activate your account open:\r\n"
                                + PageUrl("activate.php") + "?token=" + token
                                + "\r\nThe link works once within 48 hours.");
    // Pending is the successful outcome here: the account exists, but Login refuses it until
    // Activate has redeemed the mailed token.
    return CodeReply(EServerError::E_NETWORK_ACCOUNT_CREATION_PENDING);
}

nlohmann::json AccountService::SetAvatars(int32_t user, const nlohmann::json& body)
{
    m_Context.m_Storage.SetAvatars(user, body["avatar0"].get<uint16_t>(), body["avatar1"].get<uint16_t>());
    return CodeReply(EServerError::E_NO_ERROR);
}

AccountService::EServerError AccountService::Activate(const std::string& token)
{
    const auto user = m_Context.m_Storage.UseToken(Credentials::TokenHash(token), Storage::ETokenKind::Activation,
                                                   m_Context.m_Now(), true);
    if (!user)
        return EServerError::E_NETWORK_ACCOUNT_ERROR;
    m_Context.m_Storage.SetActivated(*user);
    return EServerError::E_NO_ERROR;
}

// Returns nothing and stays silent when limited or when the e-mail is unknown, so the caller
// cannot tell these cases from a mail sent.
void AccountService::RequestReset(const std::string& peer, const std::string& email, const std::string& lang)
{
    if (m_Context.m_Config.m_bAddressLimits && !m_ResetByPeer.Allow(peer, m_Context.m_Now()))
        return;
    const auto user = m_Context.m_Storage.UserByEmail(TextRules::LoweredEmail(email));
    if (!user)
        return;
    const std::string token = Credentials::NewToken();
    m_Context.m_Storage.AddToken(Credentials::TokenHash(token), user->m_Id, Storage::ETokenKind::Reset,
                                 m_Context.m_Now() + m_Context.m_Config.m_ResetLifetimeMs);
    std::string language;
    // The language goes into the link unescaped, so only letters, hyphens and underscores are
    // kept: "en-US&x=1" becomes "en-USx". If nothing remains, the parameter is left out.
    for (char c : lang)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')
            language.push_back(c);
    m_Context.m_Outbox.Send(
        user->m_Email, "Reset your password",
        "To choose a new password open:\r\n" + m_Context.m_Config.m_ResetUrl + "?token=" + token
            + (language.empty() ? "" : "&lang=" + language)
            + "\r\nThe link works once within an hour. If you did not ask for it, ignore this mail.");
}

// The password is taken by reference so that wiping clears the caller's own string. Its length is
// checked before the token is used, so a password that is too short does not spend the link.
AccountService::EServerError AccountService::ResetPassword(const std::string& token, std::string& password)
{
    if (password.size() < TextRules::k_MinPasswordBytes) {
        Credentials::Wipe(password);
        return EServerError::E_NETWORK_ACCOUNT_ERROR;
    }
    const auto user = m_Context.m_Storage.UseToken(Credentials::TokenHash(token), Storage::ETokenKind::Reset,
                                                   m_Context.m_Now(), true);
    if (!user) {
        Credentials::Wipe(password);
        return EServerError::E_NETWORK_ACCOUNT_ERROR;
    }
    const std::string hash = m_Credentials.Hash(password);
    // If hashing fails, the old password and the open sessions stay as they were.
    if (hash.empty())
        return EServerError::E_NETWORK_ACCOUNT_ERROR;
    m_Context.m_Storage.SetPasswordHash(*user, hash);
    // A reset ends every session, in case the old password was stolen.
    m_Context.m_Storage.DropTokens(*user, Storage::ETokenKind::Session);
    return EServerError::E_NO_ERROR;
}

bool AccountService::ConfirmNewsletter(const std::string& token)
{
    return m_Context.m_Storage.ConfirmNewsletter(Credentials::TokenHash(token));
}

}
