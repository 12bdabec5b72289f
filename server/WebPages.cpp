/*
 * Answers browser requests for the account pages: password reset, account activation and
 * newsletter confirmation. IsComplete tells when the bytes gathered so far can be answered;
 * Respond then merges the query and form body into one map of fields, picks the page by its file
 * name and returns a whole HTTP response as one string built by Page. Request text that goes into
 * a page passes through Escape first. Nothing is kept here between requests; changes to accounts
 * go through m_Accounts.
 */
#include "server/WebPages.h"

#include <cctype>

namespace server {

namespace {

constexpr std::string_view k_HeaderEnd = "\r\n\r\n";

// Makes text fit for both element content and quoted attributes, which is why both kinds of quote
// are replaced. Each input character is looked at once, so the ampersands it inserts are not
// escaped again.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// Keeps letters, digits, '-' and '_' and cuts the result to 8 characters, so "en-US" passes
// unchanged. The result may be empty, which Page turns into "en".
std::string Language(const std::string& lang)
{
    std::string clean;
    for (char c : lang)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            clean.push_back(c);
    return clean.substr(0, 8);
}

// Returns the body length the headers announce, or 0 without such a header. The search runs on a
// lowered copy because header names ignore case, and the leading line break keeps it from matching
// in the middle of another header's name.
std::size_t ContentLength(const std::string& headers)
{
    std::string lowered;
    for (char c : headers)
        lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const std::size_t at = lowered.find("\r\ncontent-length:");
    if (at == std::string::npos)
        return 0;
    std::size_t value = 0;
    // The searched text is 17 characters long, so this starts right after the colon. For " 42" the
    // space is skipped and the value goes 0, 4, 42. It is capped at one past the limit at each
    // digit, so a long number cannot overflow, and any other character gives that same too-large
    // value.
    for (std::size_t i = at + 17; i < lowered.size() && lowered[i] != '\r'; ++i) {
        if (std::isdigit(static_cast<unsigned char>(lowered[i])))
            value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(lowered[i] - '0'),
                                          WebPages::k_MaxRequestBytes + 1);
        else if (lowered[i] != ' ')
            return WebPages::k_MaxRequestBytes + 1;
    }
    return value;
}

}

bool WebPages::IsComplete(const std::string& request)
{
    // An oversized request counts as complete so that the caller stops gathering and Respond can
    // refuse it with a 400.
    if (request.size() > k_MaxRequestBytes)
        return true;
    const std::size_t end = request.find(k_HeaderEnd);
    if (end == std::string::npos)
        return false;
    // With the blank line found at offset 100 and an announced length of 20, the request is
    // complete from 124 bytes on. A length past the limit cannot be met, so such a request ends in
    // the size check above.
    return request.size() >= end + k_HeaderEnd.size() + ContentLength(request.substr(0, end));
}

// Splits at '&', then at the first '=', and only then decodes, so an encoded separator stays part
// of its value: "a=1%262" gives a the value "1&2". A pair without '=' is skipped, and a repeated
// key keeps its last value.
WebPages::Fields WebPages::ParseForm(const std::string& encoded)
{
    Fields fields;
    std::size_t start = 0;
    while (start <= encoded.size()) {
        // For the last pair find returns npos, which min turns into the text's end; start then
        // moves one past the end and the loop stops. Empty input takes one pass and adds nothing.
        const std::size_t end = std::min(encoded.find('&', start), encoded.size());
        const std::string pair = encoded.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        std::string key;
        std::string value;
        const auto decode = [](const std::string& text) {
            std::string out;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '+')
                    out.push_back(' ');
                else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                         && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                    out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                } else
                    out.push_back(text[i]);
            }
            return out;
        };
        if (equals != std::string::npos)
            fields[decode(pair.substr(0, equals))] = decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

// Builds the full response. Title and lang are escaped here, but body is inserted as markup, so
// callers must escape any request text they put in it. A status other than 200 or 404 is given the
// reason "Bad Request".
std::string WebPages::Page(int status, const std::string& title, const std::string& body, const std::string& lang)
{
    const std::string html = "<!DOCTYPE html><html lang=\"" + Escape(lang.empty() ? "en" : lang)
        + "\"><head><meta charset=\"utf-8\"><title>" + Escape(title) + "</title></head><body><h1>" + Escape(title)
        + "</h1>" + body + "</body></html>";
    const std::string reason = status == 200 ? "OK" : (status == 404 ? "Not Found" : "Bad Request");
    // The policy blocks scripts, styles and images, so a page that needs any must change it too;
    // forms may post only to this site. No-store and no-referrer matter because the reset and
    // activation links carry tokens in their address.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason
        + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
          "Content-Security-Policy: default-src 'none'; form-action 'self'\r\nX-Frame-Options: DENY\r\n"
          "Referrer-Policy: no-referrer\r\nConnection: close\r\nContent-Length: "
        + std::to_string(html.size()) + "\r\n\r\n" + html;
}

std::string WebPages::Respond(const std::string& request, const std::string& peer)
{
    const std::size_t headerEnd = request.find(k_HeaderEnd);
    if (request.size() > k_MaxRequestBytes || headerEnd == std::string::npos)
        return Page(400, "Bad request", "", "");
    const std::size_t lineEnd = request.find("\r\n");
    const std::string line = request.substr(0, lineEnd);
    const std::size_t space1 = line.find(' ');
    // Without a first space, space1 + 1 wraps to 0 and this search fails as well; the check below
    // refuses both cases.
    const std::size_t space2 = line.find(' ', space1 + 1);
    if (space1 == std::string::npos || space2 == std::string::npos)
        return Page(400, "Bad request", "", "");
    const std::string method = line.substr(0, space1);
    const std::string target = line.substr(space1 + 1, space2 - space1 - 1);
    const std::size_t question = target.find('?');
    const std::string path = target.substr(0, question);
    Fields fields = question == std::string::npos ? Fields {} : ParseForm(target.substr(question + 1));
    // Form fields are laid over the query's, so a name sent in both takes the body's value.
    if (method == "POST")
        for (auto& [key, value] : ParseForm(request.substr(headerEnd + k_HeaderEnd.size())))
            fields[key] = value;
    // Only the last path segment counts, so the pages answer under any directory. Without a slash
    // rfind gives npos, which plus one is 0, and the whole path is used.
    const std::string page = path.substr(path.rfind('/') + 1);
    const std::string lang = Language(fields["lang"]);
    if (page == "reset_password.php")
        return ResetPage(method, fields, peer);
    if (page == "activate.php") {
        const bool done = m_Accounts.Activate(fields["token"]) == AccountService::EServerError::E_NO_ERROR;
        return Page(done ? 200 : 400, done ? "Account activated" : "Link not valid",
                    done ? "<p>You can now log in from the game.</p>" : "<p>The link is used up or has expired.</p>",
                    lang);
    }
    if (page == "newsletter_confirm.php") {
        const bool done = m_Accounts.ConfirmNewsletter(fields["token"]);
        return Page(done ? 200 : 400, done ? "Newsletter confirmed" : "Link not valid", "", lang);
    }
    return Page(404, "Not found", "", lang);
}

// Serves the steps of a reset by method and token: a plain visit shows the e-mail form, its post
// requests a link, a visit with a token shows the password form, and its post changes the
// password.
std::string WebPages::ResetPage(const std::string& method, const Fields& fields, const std::string& peer)
{
    const auto field = [&](const char* key) {
        const auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    };
    const std::string lang = Language(field("lang"));
    const std::string token = field("token");
    const std::string hiddenLang = "<input type=\"hidden\" name=\"lang\" value=\"" + Escape(lang) + "\">";
    // The password changes only on a POST, so merely opening the mailed link, as a mail scanner
    // might, does not use it here.
    if (method == "POST" && !token.empty()) {
        std::string password = field("password");
        const bool done = m_Accounts.ResetPassword(token, password) == AccountService::EServerError::E_NO_ERROR;
        return Page(done ? 200 : 400, done ? "Password changed" : "Password not changed",
                    done ? "<p>Log in from the game with your new password.</p>"
                         : "<p>The link is used up or has expired, or the password is shorter than 8 characters.</p>",
                    lang);
    }
    // The answer is worded the same whether or not the address has an account, so the page does
    // not reveal who is registered.
    if (method == "POST") {
        m_Accounts.RequestReset(peer, field("email"), lang);
        return Page(200, "Check your mail",
                    "<p>If an account uses this address, a link to reset its password is on its way.</p>", lang);
    }
    // The token travels on in a hidden field, so the form's post arrives with both token and
    // password and takes the first branch. The minlength is only a hint to the browser;
    // ResetPassword's result decides.
    if (!token.empty())
        return Page(
            200, "Choose a new password",
            "<form method=\"post\" action=\"reset_password.php\"><input type=\"hidden\" name=\"token\" value=\""
                + Escape(token) + "\">" + hiddenLang
                + "<label>New password <input type=\"password\" name=\"password\" minlength=\"8\" required></label>"
                  "<button type=\"submit\">Change password</button></form>",
            lang);
    return Page(200, "Reset your password",
                "<form method=\"post\" action=\"reset_password.php\">" + hiddenLang
                    + "<label>E-mail <input type=\"email\" name=\"email\" required></label>"
                      "<button type=\"submit\">Send reset link</button></form>",
                lang);
}

}
