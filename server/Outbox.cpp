/*
 * Stores each mail as its own file in one folder. Send writes it under a .tmp name and renames it
 * to .eml only after every byte is written and the file is closed, so a reader that takes only
 * .eml files finds whole mails.
 */
#include "server/Outbox.h"

#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {

namespace {

// A write may take only part of the bytes, or be interrupted by a signal before taking any; the
// loop goes on with what is left.
bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}

Outbox::Outbox(std::filesystem::path folder) : m_Folder(std::move(folder))
{
    // Mails carry live activation and reset links: the folder and its files are the owner's only,
    // including those an earlier run left readable.
    std::error_code error;
    // A folder that cannot be created is not reported here; Send then returns false when it fails
    // to open its file.
    std::filesystem::create_directories(m_Folder, error);
    ::chmod(m_Folder.c_str(), 0700);
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder, error))
        if (entry.is_regular_file(error))
            ::chmod(entry.path().c_str(), 0600);
}

bool Outbox::Send(const std::string& to, const std::string& subject, const std::string& body)
{
    const auto stamp
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    // Fixed-width numbers, so the names sort in sending order.
    std::string sequence = std::to_string(m_Sequence++);
    // 42 becomes 00000042. The size check keeps the unsigned subtraction from wrapping once a
    // number has more than eight digits.
    sequence.insert(0, sequence.size() < 8 ? 8 - sequence.size() : 0, '0');
    const std::string name = "mail-" + std::to_string(stamp) + "-" + sequence;
    const std::filesystem::path temporary = m_Folder / (name + ".tmp");
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    const std::string mail = "To: " + to + "\r\nSubject: " + subject
        + "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + body + "\r\n";
    const bool written = WriteAll(file, mail);
    // The close comes first in the condition so that it also runs after a failed write.
    if (::close(file) != 0 || !written)
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, m_Folder / (name + ".eml"), error);
    return !error;
}

}
