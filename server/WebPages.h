#pragma once

#include "server/AccountService.h"

#include <map>
#include <optional>
#include <string>

namespace server {

// The account pages the mails link to, served over the same TLS port as the game protocol:
// "reset_password.php" (ask for a reset mail with "lang", then choose a new password from the
// mail's link), "activate.php" and "newsletter_confirm.php". Requests are small HTTP/1.1 messages
// read whole; every page is built from fixed text with the few values HTML-escaped.
class WebPages
{
public:
    static constexpr std::size_t k_MaxRequestBytes = 8 * 1024;

    explicit WebPages(AccountService& accounts) : m_Accounts(accounts) { }

    // Whether the bytes so far hold a whole request (or are already too long to be one).
    static bool IsComplete(const std::string& request);
    // The whole HTTP response to one request.
    std::string Respond(const std::string& request, const std::string& peer);

private:
    using Fields = std::map<std::string, std::string>;

    static Fields ParseForm(const std::string& encoded);
    static std::string Page(int status, const std::string& title, const std::string& body, const std::string& lang);
    std::string ResetPage(const std::string& method, const Fields& fields, const std::string& peer);

    AccountService& m_Accounts;
};

}
