/*
 * Turns a session into a three-line text (header, e-mail, token) and back. Saving and loading
 * share one validity check, so a session that would be refused on loading is never written. Both
 * wipe their text buffer once they are done with it.
 */
#include "kelvorlib/net/SessionTokenFile.h"

#include "protocol/MessageTypes.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <system_error>

namespace kelvorlib::net {

namespace {

constexpr std::string_view k_Header = "KelvorSession1";
constexpr mode_t k_OwnerOnly = 0600;
// An e-mail longer than this is not one the server accepts.
constexpr std::size_t k_MaxEmail = 254;

bool Printable(std::string_view text)
{
    // Refusing control characters keeps a newline out of both fields; one inside an e-mail would
    // add a fourth line and make the file unreadable.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c != 0x7f; });
}

bool Valid(std::string_view email, std::string_view token)
{
    return !email.empty() && email.size() <= k_MaxEmail && Printable(email)
        && token.size() == static_cast<std::size_t>(protocol::k_SessionTokenChars) && Printable(token);
}

// Splits "a\nb\nc\n" into its lines; nullopt unless it is exactly three lines.
std::optional<std::array<std::string_view, 3>> ThreeLines(std::string_view text)
{
    std::array<std::string_view, 3> lines;
    for (std::string_view& line : lines) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        line = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    // Text left after the third newline means a fourth line, complete or not: "a\nb\nc\nd" leaves
    // "d" and is refused.
    if (!text.empty())
        return std::nullopt;
    return lines;
}

}

std::optional<SessionTokenFile::Session> SessionTokenFile::Load() const
{
    std::optional<std::string> text = platform::store::AtomicFile::Read(m_File);
    if (!text)
        return std::nullopt;
    std::optional<Session> session;
    if (const auto lines = ThreeLines(*text); lines && (*lines)[0] == k_Header && Valid((*lines)[1], (*lines)[2]))
        session = Session { std::string((*lines)[1]), std::string((*lines)[2]) };
    else
        platform::log::Warning("KelvorLib: the saved online session in {} is not readable; ignored", m_File.string());
    // The lines are views into this buffer, so the wipe must follow their copying into the
    // session. It also covers text that was refused.
    OPENSSL_cleanse(text->data(), text->size());
    return session;
}

bool SessionTokenFile::Save(std::string_view email, std::string_view token) const
{
    // An invalid pair also drops the session saved before, so an older login cannot be resumed in
    // its place.
    if (!Valid(email, token)) {
        Remove();
        return false;
    }
    std::string text;
    text.append(k_Header).append("\n").append(email).append("\n").append(token).append("\n");
    const bool bWritten = platform::store::AtomicFile::Write(m_File, text, { .mode = k_OwnerOnly });
    OPENSSL_cleanse(text.data(), text.size());
    if (!bWritten)
        platform::log::Warning("KelvorLib: cannot keep the online session in {}", m_File.string());
    return bWritten;
}

void SessionTokenFile::Remove() const
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove(m_File, error);
}

}
