#include "server/Outbox.h"

#include <chrono>
#include <fstream>
#include <system_error>

namespace server {

Outbox::Outbox(std::filesystem::path folder) : m_Folder(std::move(folder))
{
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
}

bool Outbox::Send(const std::string& to, const std::string& subject, const std::string& body)
{
    const auto stamp = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    // Fixed-width numbers, so the names sort in sending order.
    std::string sequence = std::to_string(m_Sequence++);
    sequence.insert(0, sequence.size() < 8 ? 8 - sequence.size() : 0, '0');
    const std::string name = "mail-" + std::to_string(stamp) + "-" + sequence;
    const std::filesystem::path temporary = m_Folder / (name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "To: " << to << "\r\nSubject: " << subject << "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
            << body << "\r\n";
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, m_Folder / (name + ".eml"), error);
    return !error;
}

}
