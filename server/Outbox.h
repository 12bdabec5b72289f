#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace server {

// Mail goes to a folder, one file per message, written atomically so a relay that picks files up
// never reads half a mail, and only readable by the server's own user. Handing the folder to a real
// relay is a deployment matter.
class Outbox
{
public:
    explicit Outbox(std::filesystem::path folder);

    // False when the file could not be written.
    bool Send(const std::string& to, const std::string& subject, const std::string& body);

private:
    std::filesystem::path m_Folder;
    uint64_t m_Sequence { 0 };
};

}
